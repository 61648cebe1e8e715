#include "core/bmp/BmpReader.h"

#include "core/bmp/detail/BmpHeaders.h"
#include "core/bmp/detail/BmpRle.h"
#include "core/bmp/detail/BmpRows.h"
#include "core/files/LoadError.h"

#include <algorithm>
#include <string>

namespace orva {
namespace {

// A file must hold at least half the plain pixel data it claims, so a small
// file cannot make us allocate a huge picture; above that the rows it holds
// are read and the missing pixels stay black.
void checkPixelDataPresent(std::span<const std::uint8_t> data, const BmpLayout& layout)
{
    const std::uint64_t needed = std::uint64_t(layout.rowStride) * std::uint64_t(layout.height);
    if (std::uint64_t(data.size()) * 2 < needed)
        throw LoadError(LoadErrorKind::Truncated, "pixel data: the file holds only " +
                                                      std::to_string(data.size()) + " of " +
                                                      std::to_string(needed) + " bytes");
}

void decodePlainRows(std::span<const std::uint8_t> data, const BmpHeaders& headers,
                     std::vector<std::uint8_t>& pixels)
{
    const BmpLayout& layout = headers.layout;
    const std::size_t outStride = std::size_t(layout.width) * 3;
    for (int r = 0; r < layout.height; ++r) {
        const std::size_t start = std::size_t(r) * layout.rowStride;
        if (start >= data.size())
            break;
        const auto stored = data.subspan(start, std::min(layout.rowStride, data.size() - start));
        const int outRow = layout.topDown ? r : layout.height - 1 - r;
        ConvertBmpRow(headers, stored, pixels.data() + std::size_t(outRow) * outStride);
    }
}

} // namespace

DecodedBmp DecodeBmp(std::span<const std::uint8_t> file)
{
    const BmpHeaders headers = ParseBmpHeaders(file);
    const BmpLayout& layout = headers.layout;
    const auto data = file.subspan(std::min<std::size_t>(layout.pixelDataOffset, file.size()));
    if (!IsRunLength(layout.compression))
        checkPixelDataPresent(data, layout);
    DecodedBmp decoded;
    decoded.width = layout.width;
    decoded.height = layout.height;
    // Zero-filled: every pixel the data does not set is black.
    decoded.pixels.resize(std::size_t(layout.width) * std::size_t(layout.height) * 3);
    if (IsRunLength(layout.compression))
        DecodeBmpRle(data, headers, decoded.pixels);
    else
        decodePlainRows(data, headers, decoded.pixels);
    return decoded;
}

BmpLayout ReadBmpLayout(std::span<const std::uint8_t> headerBytes)
{
    return ParseBmpHeaders(headerBytes).layout;
}

} // namespace orva
