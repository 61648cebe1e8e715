#include "formats/stereo/SideBySide.h"

#include "core/files/FileNames.h"
#include "formats/FormatError.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orva {
namespace {

constexpr std::array<StereoLayoutWord, 11> Words{{
    {"sbs", StereoLayout::SideBySide, false, true},
    {"cross", StereoLayout::CrossEyed, false, true},
    {"over-under", StereoLayout::OverUnder, false, true},
    {"left-right", StereoLayout::SideBySide, false},
    {"right-left", StereoLayout::CrossEyed, false},
    {"top-bottom", StereoLayout::OverUnder, false},
    {"ou", StereoLayout::OverUnder, false},
    {"half-sbs", StereoLayout::SideBySide, true},
    {"hsbs", StereoLayout::SideBySide, true},
    {"half-ou", StereoLayout::OverUnder, true},
    {"hou", StereoLayout::OverUnder, true},
}};

constexpr std::string_view WordSeparators = "._- ";

// One channel of a pixel between two others, at a quarter of the way from a to b.
std::uint8_t quarterTowards(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>((3 * a + b + 2) / 4);
}

// The view at (x0, y0) of size width × height, copied as it is.
TBitmap24 cutView(const TBitmap24& picture, int x0, int y0, int width, int height)
{
    TBitmap24 view(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = picture.Row(y0 + y) + 3 * x0;
        std::copy(from, from + 3 * width, view.Row(y));
    }
    return view;
}

TBitmap24 stretchAcross(const TBitmap24& half)
{
    TBitmap24 view(2 * half.Width(), half.Height());
    for (int y = 0; y < half.Height(); ++y)
        StretchRowAcross(half.Row(y), half.Width(), view.Row(y));
    return view;
}

// Doubles the height the way StretchRowAcross doubles the width.
TBitmap24 stretchDown(const TBitmap24& half)
{
    const int height = half.Height();
    const int rowBytes = 3 * half.Width();
    TBitmap24 view(half.Width(), 2 * height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* above = half.Row(std::max(y - 1, 0));
        const std::uint8_t* here = half.Row(y);
        const std::uint8_t* below = half.Row(std::min(y + 1, height - 1));
        std::uint8_t* upper = view.Row(2 * y);
        std::uint8_t* lower = view.Row(2 * y + 1);
        for (int i = 0; i < rowBytes; ++i) {
            upper[i] = quarterTowards(here[i], above[i]);
            lower[i] = quarterTowards(here[i], below[i]);
        }
    }
    return view;
}

} // namespace

void StretchRowAcross(const std::uint8_t* half, int width, std::uint8_t* full)
{
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* before = half + 3 * std::max(x - 1, 0);
        const std::uint8_t* here = half + 3 * x;
        const std::uint8_t* after = half + 3 * std::min(x + 1, width - 1);
        for (int c = 0; c < 3; ++c) {
            full[6 * x + c] = quarterTowards(here[c], before[c]);
            full[6 * x + 3 + c] = quarterTowards(here[c], after[c]);
        }
    }
}

void CheckSplittable(int width, int height, StereoLayout layout)
{
    const bool across = layout != StereoLayout::OverUnder;
    const int extent = across ? width : height;
    if (extent >= 2 && extent % 2 == 0)
        return;
    throw FormatError("cannot split it into two views for --layout " + LayoutName(layout) +
                      ": its " + (across ? "width" : "height") + ", " + std::to_string(extent) +
                      (extent == 1 ? " pixel, is too small" : " pixels, is odd"));
}

std::span<const StereoLayoutWord> StereoLayoutWords()
{
    return Words;
}

const StereoLayoutWord* LayoutWordEnding(std::string_view stem)
{
    // The longest: x_half-sbs ends in "sbs" too.
    const StereoLayoutWord* longest = nullptr;
    for (const StereoLayoutWord& word : Words)
        if (stem.size() > word.word.size() + 1 && EndsWithIgnoringCase(stem, word.word) &&
            WordSeparators.find(stem[stem.size() - word.word.size() - 1]) !=
                std::string_view::npos &&
            (!longest || word.word.size() > longest->word.size()))
            longest = &word;
    return longest;
}

std::string LayoutName(StereoLayout layout)
{
    return std::string(std::ranges::find_if(Words, [&](const StereoLayoutWord& word) {
                           return word.listed && word.layout == layout;
                       })->word);
}

StereoViews SplitStereoPicture(const TBitmap24& picture, StereoLayout layout, bool squeezed)
{
    CheckSplittable(picture.Width(), picture.Height(), layout);
    if (layout == StereoLayout::OverUnder) {
        const int height = picture.Height() / 2;
        StereoViews views{cutView(picture, 0, 0, picture.Width(), height),
                          cutView(picture, 0, height, picture.Width(), height)};
        if (squeezed)
            views = {stretchDown(views.left), stretchDown(views.right)};
        return views;
    }
    const int width = picture.Width() / 2;
    TBitmap24 first = cutView(picture, 0, 0, width, picture.Height());
    TBitmap24 second = cutView(picture, width, 0, width, picture.Height());
    if (squeezed) {
        first = stretchAcross(first);
        second = stretchAcross(second);
    }
    if (layout == StereoLayout::CrossEyed)
        return {std::move(second), std::move(first)};
    return {std::move(first), std::move(second)};
}

} // namespace orva
