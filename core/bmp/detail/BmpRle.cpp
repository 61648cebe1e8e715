#include "core/bmp/detail/BmpRle.h"

#include "core/bmp/detail/ByteCursor.h"

#include <algorithm>

namespace orva {
namespace {

// Where the next pixel goes. Rows are counted from the bottom, as RLE data
// stores them.
class RleCanvas {
public:
    RleCanvas(const BmpHeaders& headers, std::span<std::uint8_t> pixels)
        : palette_(headers.palette), width_(headers.layout.width), height_(headers.layout.height),
          pixels_(pixels)
    {
    }

    bool finished() const { return row_ >= height_; }

    // A run that reaches the right edge is clipped there; it does not wrap to the next row.
    void put(unsigned index)
    {
        if (column_ >= width_)
            return;
        PutPaletteColour(
            palette_, index,
            &pixels_[(std::size_t(height_ - 1 - row_) * width_ + std::size_t(column_)) * 3]);
        ++column_;
    }

    void endLine()
    {
        column_ = 0;
        ++row_;
    }

    // Skipped pixels stay black; a move beyond the last row ends the picture.
    void move(int right, int up)
    {
        column_ = std::min(column_ + right, width_);
        row_ = std::min(row_ + up, height_);
    }

    bool clippedRight() const { return column_ >= width_; }

private:
    const BmpPalette& palette_;
    int width_;
    int height_;
    std::span<std::uint8_t> pixels_;
    int column_ = 0;
    int row_ = 0;
};

// The pixel indices of an encoded run: RLE8 repeats one index, RLE4 alternates
// the two nibbles of its byte.
void putRun(RleCanvas& canvas, bool fourBit, unsigned count, std::uint8_t value)
{
    for (unsigned i = 0; i < count && !canvas.clippedRight(); ++i)
        canvas.put(fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
}

// An absolute run of count indices, stored in whole bytes padded to an even
// length. Data that ends inside it puts what is there.
void putAbsolute(RleCanvas& canvas, ByteCursor& in, bool fourBit, unsigned count)
{
    const std::size_t stored = fourBit ? (count + 1) / 2 : count;
    const auto bytes = in.bytes(std::min(stored + stored % 2, in.remaining()));
    const std::size_t present = std::min(stored, bytes.size());
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = fourBit ? i / 2 : i;
        if (at >= present)
            return;
        canvas.put(fourBit ? (i % 2 == 0 ? bytes[at] >> 4 : bytes[at] & 0x0F) : bytes[at]);
    }
}

} // namespace

void DecodeBmpRle(std::span<const std::uint8_t> data, const BmpHeaders& headers,
                  std::span<std::uint8_t> pixels)
{
    const bool fourBit = headers.layout.compression == BmpCompression::Rle4;
    RleCanvas canvas(headers, pixels);
    ByteCursor in(data, "RLE data");
    // Every step reads at least two bytes, so decoding ends with the data.
    // Data that ends before the end-of-picture code leaves the rest black.
    while (!canvas.finished() && in.has(2)) {
        const std::uint8_t count = in.u8();
        const std::uint8_t value = in.u8();
        if (count > 0) {
            putRun(canvas, fourBit, count, value);
            continue;
        }
        switch (value) {
        case 0: // end of line; what the line did not set stays black
            canvas.endLine();
            break;
        case 1: // end of picture
            return;
        case 2: { // delta: move right and up
            if (!in.has(2))
                return;
            const int right = in.u8();
            const int up = in.u8();
            canvas.move(right, up);
            break;
        }
        default:
            putAbsolute(canvas, in, fourBit, value);
            break;
        }
    }
}

} // namespace orva
