/*
 * Turns a 24-bit picture into an uncompressed BMP file. The header goes out first, then the pixel
 * rows from last to first, gathered in a block so that one write carries many of them. The row
 * stride sets both the image size in the header and the spacing of rows in the block, so the two
 * must agree.
 */
#include "core/bmp/BmpWriter.h"

#include "core/files/SafeFileWriter.h"

#include <algorithm>
#include <vector>

namespace orva {
namespace {

constexpr std::uint32_t PixelsPerMetre = 11811; // 300 dots per inch

void put16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value)
{
    put16(at, static_cast<std::uint16_t>(value));
    put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

std::size_t BmpRowStride(int width)
{
    // Width mod 4 is the exact padding because 3 × width + width is a multiple of 4: width 5 gives
    // 15 + 1 = 16 bytes.
    return static_cast<std::size_t>(width) * 3 + static_cast<std::size_t>(width) % 4;
}

std::array<std::uint8_t, BmpHeaderSize> BmpHeader(int width, int height)
{
    const auto imageSize = static_cast<std::uint32_t>(BmpRowStride(width) * height);
    // Fields not set below stay 0, among them the compression at offset 30, where 0 means
    // uncompressed.
    std::array<std::uint8_t, BmpHeaderSize> header{};
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[2], BmpHeaderSize + imageSize);
    put32(&header[10], BmpHeaderSize);
    put32(&header[14], 40);
    put32(&header[18], static_cast<std::uint32_t>(width));
    // A positive height declares bottom-up rows, which the writing loop must match.
    put32(&header[22], static_cast<std::uint32_t>(height));
    put16(&header[26], 1);
    put16(&header[28], 24);
    put32(&header[34], imageSize);
    put32(&header[38], PixelsPerMetre);
    put32(&header[42], PixelsPerMetre);
    return header;
}

void WriteBmpFile(const TBitmap24& picture, const std::string& path)
{
    const int width = picture.Width();
    const int height = picture.Height();
    SafeFileWriter file(path);
    file.Write(BmpHeader(width, height));
    const std::size_t stride = BmpRowStride(width);
    // Gather several rows per write; the padding bytes stay zero.
    // About 1 MB per write, but no more rows than the picture has.
    const std::size_t rowsPerBlock = std::clamp<std::size_t>(
        (1 << 20) / std::max<std::size_t>(stride, 1), 1, std::max(height, 1));
    std::vector<std::uint8_t> block(stride * rowsPerBlock, 0);
    std::size_t filled = 0;
    for (int r = height - 1; r >= 0; --r) {
        const std::uint8_t* row = picture.RowUnchecked(r);
        std::copy_n(row, static_cast<std::size_t>(width) * 3, block.data() + filled * stride);
        // Row 0 also flushes, since the last block may be only partly full.
        if (++filled == rowsPerBlock || r == 0) {
            file.Write({block.data(), filled * stride});
            filled = 0;
        }
    }
    file.Commit();
}

} // namespace orva
