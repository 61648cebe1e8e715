#include "core/mix/OutputLayout.h"

#include "core/mix/AnaglyphComposer.h"
#include "core/mix/InterleavedComposer.h"
#include "core/mix/StackedSink.h"
#include "core/mix/ViewPairComposer.h"

#include <algorithm>
#include <array>

namespace orva {
namespace {

template <ViewPairComposer::Placement placement>
std::unique_ptr<Composer> viewPair(const MixSettings&)
{
    return std::make_unique<ViewPairComposer>(placement);
}

template <InterleavedComposer::Pattern pattern>
std::unique_ptr<Composer> interleaved(const MixSettings&)
{
    return std::make_unique<InterleavedComposer>(pattern);
}

template <bool halfHeight> std::unique_ptr<RowSink> stacked(RowSink& file)
{
    return std::make_unique<StackedSink>(file, halfHeight);
}

constexpr std::array Layouts{
    OutputLayoutRow{.layout = OutputLayout::Anaglyph,
                    .word = "anaglyph",
                    .help = "mixed into one picture by MODE, the default",
                    .composer = [](const MixSettings& settings) -> std::unique_ptr<Composer> {
                        return std::make_unique<AnaglyphComposer>(settings);
                    }},
    OutputLayoutRow{.layout = OutputLayout::SideBySide,
                    .word = "sbs",
                    .help = "side by side as they are, left view on the left",
                    .composer = viewPair<ViewPairComposer::Placement{}>,
                    .viewsAcross = 2},
    OutputLayoutRow{.layout = OutputLayout::CrossEyed,
                    .word = "cross",
                    .help = "side by side, right view on the left",
                    .composer = viewPair<ViewPairComposer::Placement{.rightFirst = true}>,
                    .viewsAcross = 2},
    OutputLayoutRow{.layout = OutputLayout::OverUnder,
                    .word = "over-under",
                    .help = "left view on top",
                    .composer = viewPair<ViewPairComposer::Placement{}>,
                    .wrapSink = stacked<false>,
                    .viewsDown = 2},
    OutputLayoutRow{.layout = OutputLayout::HalfSideBySide,
                    .word = "half-sbs",
                    .help = "side by side, each at half width",
                    .composer = viewPair<ViewPairComposer::Placement{.halfWidth = true}>,
                    .leastViewWidth = 2},
    OutputLayoutRow{.layout = OutputLayout::HalfOverUnder,
                    .word = "half-over-under",
                    .help = "over-under, each at half height",
                    .composer = viewPair<ViewPairComposer::Placement{}>,
                    .wrapSink = stacked<true>,
                    .leastViewHeight = 2},
    OutputLayoutRow{.layout = OutputLayout::Wiggle,
                    .word = "wiggle",
                    .help = "in turn, as an animated GIF",
                    .composer = viewPair<ViewPairComposer::Placement{}>,
                    .ownFormat = true},
    OutputLayoutRow{.layout = OutputLayout::RowInterleaved,
                    .word = "row-interleaved",
                    .help = "left view on the even rows (passive 3-D monitors)",
                    .composer = interleaved<InterleavedComposer::Pattern{.byRow = true}>},
    OutputLayoutRow{.layout = OutputLayout::ColumnInterleaved,
                    .word = "column-interleaved",
                    .help = "left view on the even columns",
                    .composer = interleaved<InterleavedComposer::Pattern{.byColumn = true}>},
    OutputLayoutRow{.layout = OutputLayout::Checkerboard,
                    .word = "checkerboard",
                    .help = "left view where x + y is even (DLP projectors)",
                    .composer =
                        interleaved<InterleavedComposer::Pattern{.byRow = true, .byColumn = true}>},
};

} // namespace

std::span<const OutputLayoutRow> OutputLayouts()
{
    return Layouts;
}

const OutputLayoutRow& OutputLayoutOf(OutputLayout layout)
{
    return *std::ranges::find(Layouts, layout, &OutputLayoutRow::layout);
}

} // namespace orva
