#include "formats/stereo/MpoFile.h"

#include "formats/FormatError.h"
#include "formats/PictureInput.h"
#include "formats/exif/TiffFields.h"
#include "formats/jpeg/JpegFile.h"
#include "formats/jpeg/JpegSegments.h"
#include "formats/stereo/MpIndex.h"

#include <cstring>
#include <optional>

namespace orva {
namespace {

constexpr std::uint8_t App2 = 0xE2;

bool startsAnImage(std::span<const std::uint8_t> file, std::size_t at)
{
    return at < file.size() && IsJpegHead(file.subspan(at));
}

// Room for two views as large as the first: a stereo camera's two pictures
// have one size.
std::uint64_t mpoFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size)
{
    if (!IsJpegHead(head))
        throw FormatError("not a stereo MPO file: it holds no JPEG picture");
    return 2 * JpegFileBound(head, size);
}

// Both views, each with its claim checked against the bytes it can have.
StereoRows openViews(PictureInput first, PictureInput second)
{
    Naming(second.path, [&] { return JpegFileBound(second.head, second.size); });
    return {OpenJpegRows(std::move(first)), OpenJpegRows(std::move(second))};
}

} // namespace

// The second entry's offset, counted from the start of the MP header (the
// byte after "MPF\0"), turned into a file offset.
std::optional<std::size_t> IndexedSecondImage(std::span<const std::uint8_t> file)
{
    for (const JpegSegment& segment : JpegHeaderSegments(file)) {
        if (segment.marker != App2 || segment.payload.size() < MpHeaderOffset ||
            std::memcmp(segment.payload.data(), "MPF", MpHeaderOffset) != 0)
            continue;
        const std::optional<TiffFields> fields =
            TiffFields::Open(segment.payload.subspan(MpHeaderOffset));
        if (!fields)
            return std::nullopt;
        std::optional<std::size_t> offset;
        fields->ForEachEntry([&](std::uint32_t tag, std::uint32_t, std::size_t entry) {
            if (tag != MpEntriesTag)
                return false;
            const auto count = fields->Read(entry + 4, 4);
            const auto entries = fields->Read(entry + 8, 4);
            if (count && entries && *count >= 2 * MpEntryBytes)
                if (const auto second = fields->Read(*entries + MpEntryBytes + MpEntryOffsetAt, 4))
                    if (*second > 0)
                        offset = segment.payloadOffset + MpHeaderOffset + std::size_t{*second};
            return true;
        });
        return offset;
    }
    return std::nullopt;
}

bool IsMpoHead(std::span<const std::uint8_t> head)
{
    return IsJpegHead(head) && IndexedSecondImage(head).has_value();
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

StereoRows OpenMpoRows(const std::string& path)
{
    PictureInput file = OpenPictureInput(path, mpoFileBound);
    if (file.file) {
        if (const auto offset = IndexedSecondImage(file.head)) {
            PictureInput second = PictureInputAt(file, *offset);
            if (IsJpegHead(second.head))
                return openViews(std::move(file), std::move(second));
        }
        file = ReadPictureInput(path, mpoFileBound);
    }
    const std::size_t second = Naming(path, [&] { return SecondImageOffset(file.head); });
    return openViews(PictureInputAt(file, 0, second), PictureInputAt(file, second));
}

} // namespace orva
