#include "formats/MpoDecoder.h"

#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/JpegSegments.h"
#include "formats/TiffReader.h"

#include <cstring>
#include <optional>

namespace orva {
namespace {

constexpr std::uint8_t App2 = 0xE2;
constexpr std::uint16_t MpEntryTag = 0xB002;
constexpr std::size_t MpEntrySize = 16;

bool startsAnImage(std::span<const std::uint8_t> file, std::size_t at)
{
    return at + 2 < file.size() && file[at] == 0xFF && file[at + 1] == 0xD8 && file[at + 2] == 0xFF;
}

} // namespace

// The second entry's offset, counted from the start of the MP header (the
// byte after "MPF\0"), turned into a file offset.
std::optional<std::size_t> IndexedSecondImage(std::span<const std::uint8_t> file)
{
    for (const JpegSegment& segment : JpegHeaderSegments(file)) {
        if (segment.marker != App2 || segment.payload.size() < 4 ||
            std::memcmp(segment.payload.data(), "MPF", 4) != 0)
            continue;
        const std::optional<TiffReader> reader = TiffReader::Open(segment.payload.subspan(4));
        if (!reader)
            return std::nullopt;
        std::optional<std::size_t> offset;
        reader->ForEachEntry([&](std::uint32_t tag, std::uint32_t, std::size_t entry) {
            if (tag != MpEntryTag)
                return false;
            const auto count = reader->Read(entry + 4, 4);
            const auto entries = reader->Read(entry + 8, 4);
            if (count && entries && *count >= 2 * MpEntrySize)
                if (const auto second = reader->Read(*entries + MpEntrySize + 8, 4))
                    if (*second > 0)
                        offset = segment.payloadOffset + 4 + std::size_t{*second};
            return true;
        });
        return offset;
    }
    return std::nullopt;
}

std::size_t SecondImageOffset(std::span<const std::uint8_t> file)
{
    if (const auto offset = IndexedSecondImage(file); offset && startsAnImage(file, *offset))
        return *offset;
    // Cameras may pad between the images, so search on from the first one's end.
    for (std::size_t at = JpegImageEnd(file); at + 2 < file.size(); ++at)
        if (startsAnImage(file, at))
            return at;
    throw FormatError("not a stereo MPO file: it holds only one picture");
}

StereoViews DecodeMpo(std::span<const std::uint8_t> file)
{
    const std::size_t second = SecondImageOffset(file);
    return {DecodeJpeg(file.first(second)), DecodeJpeg(file.subspan(second))};
}

} // namespace orva
