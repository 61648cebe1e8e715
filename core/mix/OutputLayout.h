#pragma once

#include "core/mix/Composer.h"
#include "core/mix/MixSettings.h"
#include "core/picture/RowSink.h"

#include <memory>
#include <span>
#include <string_view>

namespace orva {

// How the result holds the two views: mixed into one anaglyph, placed
// beside or above each other as they are, at full size or squeezed to the
// size of one view as 3-D televisions take them, shown in turn, or woven
// into one picture as 3-D monitors and projectors take them.
enum class OutputLayout {
    Anaglyph,
    SideBySide,
    CrossEyed,
    OverUnder,
    HalfSideBySide,
    HalfOverUnder,
    Wiggle,
    RowInterleaved,
    ColumnInterleaved,
    Checkerboard,
};

// One layout, with everything that differs from one layout to the next.
struct OutputLayoutRow {
    OutputLayout layout;
    // What --output-layout takes for it, and what --help says of it.
    std::string_view word;
    std::string_view help;
    // What makes each result row. Only an anaglyph mixes by the settings;
    // every other layout takes the views' pixels as they are.
    std::unique_ptr<Composer> (*composer)(const MixSettings& settings);
    // What the composer's rows go through on their way to the file, or null:
    // a stacking takes rows of both views side by side, and gives the file
    // one view above the other.
    std::unique_ptr<RowSink> (*wrapSink)(RowSink& file) = nullptr;
    // The smallest views that leave the result a pixel.
    int leastViewWidth = 1;
    int leastViewHeight = 1;
    // How many views of full size one result picture holds across and down.
    int viewsAcross = 1;
    int viewsDown = 1;
    // Whether only the format that holds nothing else can write it (a
    // wiggle, a GIF): asking for it then asks for that format.
    bool ownFormat = false;
};

// Every layout, in the order --help lists them, the anaglyph first.
std::span<const OutputLayoutRow> OutputLayouts();

const OutputLayoutRow& OutputLayoutOf(OutputLayout layout);

} // namespace orva
