#include "BmpReader.h"

#include "LoadError.h"

namespace orva {

DecodedBmp DecodeBmp(std::span<const std::uint8_t> file)
{
    // Minimal 24-bit bottom-up reader, to be replaced by the full one.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(file[at]) | std::uint32_t(file[at + 1]) << 8 |
               std::uint32_t(file[at + 2]) << 16 | std::uint32_t(file[at + 3]) << 24;
    };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        throw LoadError(LoadErrorKind::NotBitmap, "no BM signature");
    DecodedBmp out;
    out.width = static_cast<int>(u32(18));
    out.height = static_cast<int>(u32(22));
    const std::size_t offset = u32(10);
    const std::size_t stride = (std::size_t(out.width) * 3 + 3) / 4 * 4;
    out.pixels.resize(std::size_t(out.width) * 3 * out.height);
    for (int r = 0; r < out.height; ++r) {
        const std::size_t at = offset + stride * (out.height - 1 - r);
        for (int b = 0; b < out.width * 3; ++b)
            out.pixels[std::size_t(r) * out.width * 3 + b] = at + b < file.size() ? file[at + b] : 0;
    }
    return out;
}

} // namespace orva
