#include "formats/metadata/ResultMetadata.h"

#include "formats/HeaderClaims.h"
#include "formats/exif/TiffFields.h"

#include <cstring>
#include <span>

namespace orva {
namespace {

constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ExifIfdTag = 0x8769;
constexpr std::uint16_t PixelXDimensionTag = 0xA002;
constexpr std::uint16_t PixelYDimensionTag = 0xA003;
constexpr std::uint32_t Upright = 1;

// The ICC header is 128 bytes, followed by the tag count.
constexpr std::size_t SmallestIccProfile = 132;
constexpr std::size_t IccSignatureOffset = 36;

// Puts value into size bytes at offset, in the block's byte order.
void put(std::vector<std::uint8_t>& block, bool bigEndian, std::size_t offset, int size,
         std::uint32_t value)
{
    for (int i = 0; i < size; ++i)
        block[offset + std::size_t(i)] =
            static_cast<std::uint8_t>(value >> (8 * (bigEndian ? size - 1 - i : i)));
}

// Makes the IFD entry at offset entry hold the one value given, of a type
// that fits the entry's own four value bytes.
void setEntry(std::vector<std::uint8_t>& block, bool bigEndian, std::size_t entry,
              std::uint16_t type, std::uint32_t value)
{
    put(block, bigEndian, entry + 2, 2, type);
    put(block, bigEndian, entry + 4, 4, 1);
    put(block, bigEndian, entry + 8, 4, 0);
    put(block, bigEndian, entry + 8, type == TiffType::Short ? 2 : 4, value);
}

std::vector<std::uint8_t> resultExif(std::vector<std::uint8_t> block, int width, int height)
{
    const std::optional<TiffFields> fields = TiffFields::Open(block);
    const auto ifd = fields ? fields->FirstIfd() : std::nullopt;
    const auto count = ifd ? fields->Read(*ifd, 2) : std::nullopt;
    const std::size_t nextIfd = count ? *ifd + 2 + 12 * std::size_t{*count} : 0;
    if (!count || !fields->Read(nextIfd, 4))
        return {};
    const bool bigEndian = fields->BigEndian();
    std::optional<std::uint32_t> exifIfd;
    fields->ForEachEntry([&](std::uint32_t tag, std::uint32_t, std::size_t entry) {
        if (tag == OrientationTag)
            setEntry(block, bigEndian, entry, TiffType::Short, Upright);
        if (tag == ExifIfdTag)
            exifIfd = fields->Read(entry + 8, 4);
        return false;
    });
    put(block, bigEndian, nextIfd, 4, 0);
    if (exifIfd)
        fields->ForEachEntryIn(*exifIfd, [&](std::uint32_t tag, std::uint32_t, std::size_t entry) {
            if (!fields->Read(entry + 8, 4))
                return true;
            if (tag == PixelXDimensionTag)
                setEntry(block, bigEndian, entry, TiffType::Long,
                         static_cast<std::uint32_t>(width));
            if (tag == PixelYDimensionTag)
                setEntry(block, bigEndian, entry, TiffType::Long,
                         static_cast<std::uint32_t>(height));
            return false;
        });
    return block;
}

bool isWholeIccProfile(std::span<const std::uint8_t> profile)
{
    return profile.size() >= SmallestIccProfile && BigEndian(profile.first(4)) == profile.size() &&
           std::memcmp(profile.data() + IccSignatureOffset, "acsp", 4) == 0;
}

} // namespace

PictureMetadata MetadataForResult(const PictureMetadata& source, int width, int height)
{
    PictureMetadata result;
    result.exif = resultExif(source.exif, width, height);
    if (isWholeIccProfile(source.icc))
        result.icc = source.icc;
    return result;
}

} // namespace orva
