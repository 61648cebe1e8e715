#include "formats/PictureSize.h"

#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"
#include "formats/JpegSegments.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

namespace orva {
namespace {

// Enough for the headers of a camera's JPEG with its EXIF thumbnail and MP index.
constexpr std::size_t HeaderBytes = 256 * 1024;

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

std::uint16_t bigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// The start-of-frame markers: C0..CF except C4 (Huffman tables), C8
// (reserved) and CC (arithmetic coding conditions).
bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureSize> jpegSize(std::span<const std::uint8_t> bytes)
{
    for (const JpegSegment& segment : JpegHeaderSegments(bytes))
        if (isStartOfFrame(segment.marker) && segment.payload.size() >= 5)
            return PictureSize{bigEndian16(&segment.payload[3]), bigEndian16(&segment.payload[1])};
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> PeekPictureSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(HeaderBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));

    constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), PngSignature, 8) == 0)
        return PictureSize{bigEndian32(&bytes[16]), bigEndian32(&bytes[20])};
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return jpegSize(bytes);
    try {
        const BmpLayout layout = ReadBmpLayout(bytes);
        return PictureSize{layout.width, layout.height};
    } catch (const LoadError&) {
        return std::nullopt;
    }
}

} // namespace orva
