/*
 * Copies the incoming bands into one bitmap and writes nothing to the file until Finish, which
 * samples that bitmap for a palette and encodes its left and right halves as two frames. Begin has
 * to come first, since it sizes the bitmap that WriteRows fills and Finish reads.
 */
#include "formats/gif/WiggleGifSink.h"

#include "core/files/FileError.h"
#include "formats/gif/GifFile.h"
#include "formats/gif/GifLzw.h"
#include "formats/gif/GifPalette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace orva {
namespace {

// About this many pixels of the two views choose the palette.
constexpr double SamplePixels = 1 << 18;

std::vector<PaletteColour> sampleOf(const TBitmap24& views)
{
    const double pixels = double(views.Width()) * views.Height();
    // Both axes take the same step, so 4096 x 2048 gives sqrt(32), cut to 5, and 820 x 410
    // samples. The floor of 1 keeps the loops moving on small pictures.
    const int step = std::max(1, static_cast<int>(std::sqrt(pixels / SamplePixels)));
    std::vector<PaletteColour> sample;
    for (int y = 0; y < views.Height(); y += step) {
        const std::uint8_t* row = views.RowUnchecked(y);
        for (int x = 0; x < views.Width(); x += step)
            sample.push_back({row[3 * x], row[3 * x + 1], row[3 * x + 2]});
    }
    return sample;
}

} // namespace

void WiggleGifSink::Begin(int width, int height)
{
    viewWidth_ = width / 2;
    if (viewWidth_ > LargestGifSide || height > LargestGifSide)
        throw FileError(file_.Path(), "a GIF holds at most " + std::to_string(LargestGifSide) +
                                          " pixels a side, and the views are " +
                                          std::to_string(viewWidth_) + "x" +
                                          std::to_string(height) +
                                          ": make them smaller first, or write another layout");
    // An input width of 101 gives views of 50 and a bitmap of 100, whose width then limits what
    // WriteRows copies from each row.
    views_ = TBitmap24(2 * viewWidth_, height);
}

void WiggleGifSink::WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride)
{
    for (int i = 0; i < count; ++i, band += stride)
        std::memcpy(views_.Row(top + i), band, 3 * std::size_t(views_.Width()));
}

void WiggleGifSink::Finish()
{
    const std::vector<PaletteColour> palette = ChoosePalette(sampleOf(views_), 256);
    // Shared by both frames, so cells worked out for the left view serve the right one too.
    PaletteLookup lookup(palette);
    const auto write = [this](std::span<const std::uint8_t> bytes) { file_.Write(bytes); };
    const int height = views_.Height();
    write(GifStart(viewWidth_, height, palette));
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(viewWidth_));
    for (const int first : {0, viewWidth_}) {
        write(GifFrameStart(viewWidth_, height, WiggleFrameTime));
        // Each GIF frame is an LZW stream of its own, ended before the next frame's header is
        // written.
        GifLzwEncoder encoder(write);
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = views_.RowUnchecked(y) + 3 * std::size_t(first);
            for (int x = 0; x < viewWidth_; ++x, row += 3)
                indices[std::size_t(x)] = lookup.Nearest({row[0], row[1], row[2]});
            encoder.Add(indices);
        }
        encoder.Finish();
    }
    const std::uint8_t end = GifTrailer;
    write({&end, 1});
}

} // namespace orva
