#include "cli/job/GhostRange.h"

#include "cli/job/ViewFiles.h"
#include "cli/job/ViewSizes.h"
#include "core/mix/AnaglyphComposer.h"
#include "core/mix/StereoShift.h"
#include "core/mix/StreamedMix.h"
#include "core/mix/crosstalk/GhostHeadroom.h"
#include "core/picture/ScaledRows.h"
#include "formats/stereo/StereoInput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace orva {
namespace {

// Wide enough that every area of a few percent of the picture is seen.
constexpr int MeasuredWidth = 640;

// Measures each row rather than making it.
class HeadroomMeasure final : public Composer {
public:
    HeadroomMeasure(const AnaglyphComposer& anaglyph, GhostHeadroom& headroom)
        : anaglyph_(anaglyph), headroom_(headroom)
    {
    }
    std::int64_t ResultWidth(std::int64_t viewWidth) const override { return viewWidth; }
    void ComposeRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t*,
                    int viewWidth) const override
    {
        anaglyph_.MeasureRow(left, right, viewWidth, headroom_);
    }

private:
    const AnaglyphComposer& anaglyph_;
    GhostHeadroom& headroom_;
};

// Keeps no row.
class NoSink final : public RowSink {
public:
    void Begin(int, int) override {}
    void WriteRows(int, int, const std::uint8_t*, std::size_t) override {}
    void Finish() override {}
};

} // namespace

std::array<ShownRange, 2> MeasureGhostRanges(const MixJob& job)
{
    std::ostringstream alreadyNoted;
    StereoRows views =
        BringToOneSize(OpenStereoInput(job.input), ViewFilesOf(job.input), alreadyNoted);
    const int width = views.left->Width(), height = views.left->Height();
    const double scale = std::min(1.0, static_cast<double>(MeasuredWidth) / width);
    const int reducedWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int reducedHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    ScaledRows left(std::move(views.left), reducedWidth, reducedHeight);
    ScaledRows right(std::move(views.right), reducedWidth, reducedHeight);

    MixSettings reduced = job.composition;
    reduced.ghost->left = {};
    reduced.ghost->right = {};
    reduced.depth = static_cast<int>(std::lround(job.composition.depth * scale));
    reduced.upDown = static_cast<int>(std::lround(job.composition.upDown * scale));
    const AnaglyphComposer anaglyph(reduced);
    GhostHeadroom headroom;
    NoSink nowhere;
    if (!StreamedMixSize(left, right, reduced).empty())
        MixStreamed(left, right, SplitShift(reduced.depth, reduced.upDown),
                    HeadroomMeasure(anaglyph, headroom), nowhere);
    left.Finish();
    right.Finish();
    return {headroom.Left(), headroom.Right()};
}

} // namespace orva
