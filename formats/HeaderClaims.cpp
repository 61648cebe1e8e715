#include "formats/HeaderClaims.h"

#include "core/picture/Bitmap24.h"
#include "formats/FormatError.h"

#include <algorithm>
#include <array>
#include <string>

namespace orva {
namespace {

// Room for what a file may carry besides its pixels (text, colour profiles,
// EXIF, thumbnails).
constexpr std::uint64_t MetadataAllowance = std::uint64_t(64) << 20;

// Deflate turns at best 258 bytes into 2 bits, so no PNG stream holds more
// than 1032 bytes of rows per byte.
constexpr std::uint64_t DeflateBestRatio = 1032;
// Signature, IHDR, one IDAT chunk with the zlib stream's frame, and IEND.
constexpr std::uint64_t SmallestPngOverhead = 8 + 25 + 12 + 6 + 12;

// Huffman-coded JPEG data spends at least one bit on every 8 × 8 block of
// every component (the code of its DC difference). At most it spends a code
// and a value on each of 64 coefficients, doubled by byte stuffing.
constexpr std::uint64_t BlocksPerSmallestByte = 8;
// An arithmetic coder may spend far less than a bit on a block of a flat
// area, so its files get eight times that room: a byte per 64 blocks. A
// photograph spends hundreds of times more; only a picture that is flat
// nearly all over could be refused.
constexpr std::uint64_t ArithmeticBlocksPerSmallestByte = 64;
constexpr std::uint64_t LargestBytesPerBlock = 512;

std::uint64_t bigEndian(std::span<const std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    for (const std::uint8_t b : bytes)
        value = value << 8 | b;
    return value;
}

std::string dimensions(std::uint64_t width, std::uint64_t height)
{
    return std::to_string(width) + " × " + std::to_string(height) + " pixels";
}

void refuseBeyondThePixelLimit(std::uint64_t width, std::uint64_t height)
{
    if (width * height > LargestPicturePixels)
        throw FormatError("picture too large: " + dimensions(width, height));
}

void refuseTooShort(const char* format, std::uint64_t width, std::uint64_t height,
                    std::optional<std::uint64_t> size, std::uint64_t smallest)
{
    if (size && *size < smallest)
        throw FormatError(std::string("not a valid ") + format + " file: its " +
                          std::to_string(*size) + " bytes cannot hold the " +
                          dimensions(width, height) + " its header claims");
}

bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isArithmeticCoded(std::uint8_t marker)
{
    return marker >= 0xC9;
}

// The payload of the frame header libjpeg will take, found the way libjpeg
// reads markers: bytes between segments that are not a marker are skipped,
// as are fill bytes and markers without a length; nothing when the head
// ends first or a scan comes before a frame.
struct FrameHeader {
    std::uint8_t marker;
    std::span<const std::uint8_t> payload;
};

std::optional<FrameHeader> frameHeader(std::span<const std::uint8_t> head)
{
    if (head.size() < 2 || head[0] != 0xFF || head[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        const std::uint8_t marker = head[at + 1];
        if (head[at] != 0xFF || marker == 0xFF) {
            ++at;
            continue;
        }
        const bool withoutLength = marker == 0x00 || marker == 0x01 || (marker & 0xF8) == 0xD0;
        if (withoutLength) {
            at += 2;
            continue;
        }
        const std::size_t length = std::size_t{head[at + 2]} << 8 | head[at + 3];
        if (marker == 0xDA || marker == 0xD8 || marker == 0xD9)
            return std::nullopt;
        // libjpeg skips nothing more after a length below 2.
        if (length < 2) {
            at += 4;
            continue;
        }
        if (at + 2 + length > head.size())
            return std::nullopt;
        if (isStartOfFrame(marker))
            return FrameHeader{marker, head.subspan(at + 4, length - 2)};
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::uint64_t PngFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size)
{
    // The IHDR chunk comes first: length, "IHDR", width, height, bit depth,
    // colour type, compression, filter, interlace.
    constexpr std::array<std::uint8_t, 4> Ihdr{'I', 'H', 'D', 'R'};
    if (head.size() < 33 || !std::equal(Ihdr.begin(), Ihdr.end(), head.begin() + 12))
        return head.size();
    const std::uint64_t width = bigEndian(head.subspan(16, 4));
    const std::uint64_t height = bigEndian(head.subspan(20, 4));
    const std::uint64_t depth = head[24];
    constexpr std::array<std::uint64_t, 7> ChannelsOfColourType{1, 0, 3, 1, 2, 0, 4};
    const std::uint64_t channels = head[25] < 7 ? ChannelsOfColourType[head[25]] : 0;
    if (width == 0 || height == 0 || channels == 0 || depth == 0 || depth > 16)
        return head.size();
    refuseBeyondThePixelLimit(width, height);
    // Each row is a filter byte and its packed samples; interlacing adds at
    // most one row per pass and row of the picture.
    const std::uint64_t rows = height * (1 + (width * channels * depth + 7) / 8);
    refuseTooShort("PNG", width, height, size, SmallestPngOverhead + rows / DeflateBestRatio);
    return 2 * rows + 16 * height + MetadataAllowance;
}

std::uint64_t JpegFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size)
{
    const std::optional<FrameHeader> frame = frameHeader(head);
    // A header longer than the head leaves the claim unknown.
    if (!frame)
        return size.value_or(MetadataAllowance) > head.size() ? MetadataAllowance : head.size();
    // Frame header: precision, height, width, component count, then per
    // component its id, sampling factors (horizontal << 4 | vertical) and table.
    const std::span<const std::uint8_t> payload = frame->payload;
    if (payload.size() < 6 || payload.size() < 6 + 3 * std::size_t{payload[5]})
        return head.size();
    const std::uint64_t height = bigEndian(payload.subspan(1, 2));
    const std::uint64_t width = bigEndian(payload.subspan(3, 2));
    const std::size_t components = payload[5];
    std::uint64_t mostAcross = 0, mostDown = 0;
    for (std::size_t c = 0; c < components; ++c) {
        mostAcross = std::max<std::uint64_t>(mostAcross, payload[7 + 3 * c] >> 4);
        mostDown = std::max<std::uint64_t>(mostDown, payload[7 + 3 * c] & 15);
    }
    if (width == 0 || height == 0 || components == 0 || mostAcross == 0 || mostDown == 0)
        return head.size();
    refuseBeyondThePixelLimit(width, height);
    std::uint64_t blocks = 0;
    for (std::size_t c = 0; c < components; ++c) {
        const std::uint64_t across = payload[7 + 3 * c] >> 4, down = payload[7 + 3 * c] & 15;
        const std::uint64_t componentWidth = (width * across + mostAcross - 1) / mostAcross;
        const std::uint64_t componentHeight = (height * down + mostDown - 1) / mostDown;
        blocks += ((componentWidth + 7) / 8) * ((componentHeight + 7) / 8);
    }
    refuseTooShort("JPEG", width, height, size,
                   blocks / (isArithmeticCoded(frame->marker) ? ArithmeticBlocksPerSmallestByte
                                                              : BlocksPerSmallestByte));
    return LargestBytesPerBlock * blocks + MetadataAllowance;
}

} // namespace orva
