#include "formats/stereo/MpIndex.h"

#include "formats/exif/TiffFields.h"

#include <utility>

namespace orva {
namespace {

constexpr std::uint32_t Version0100 = 0x30313030; // "0100"
// An MP entry's attribute: flags in bits 27..31, the data format in bits
// 24..26 (0: JPEG), the type in bits 0..23.
constexpr std::uint32_t RepresentativePicture = 1u << 29;
constexpr std::uint32_t MultiFrameDisparity = 0x020002;
// The numerator and denominator of a rational the camera does not know.
constexpr std::uint32_t Unknown = 0xFFFFFFFF;

constexpr std::uint32_t IfdBytes(std::uint32_t entries)
{
    return 2 + 12 * entries + 4;
}

// A big-endian TIFF-structured block, offsets counted from its header.
class TiffBlock {
public:
    TiffBlock() : bytes_{'M', 'P', 'F', 0, 'M', 'M'}
    {
        Put(42, 2);
        Put(8, 4); // the first IFD right after the header
    }

    std::uint32_t Offset() const
    {
        return static_cast<std::uint32_t>(bytes_.size() - MpHeaderOffset);
    }

    void Put(std::uint32_t value, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    // An IFD entry whose value, or the offset of its values, is value.
    void Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
    {
        Put(tag, 2);
        Put(type, 2);
        Put(count, 4);
        Put(value, 4);
    }

    std::vector<std::uint8_t> Payload() && { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

void putEntry(TiffBlock& block, std::uint32_t attribute, std::uint32_t size, std::uint32_t offset)
{
    block.Put(attribute, 4);
    block.Put(size, 4);
    block.Put(offset, 4);
    block.Put(0, 2); // no dependent pictures
    block.Put(0, 2);
}

// The MP attribute IFD of picture number (1 for the left view), its two
// rationals after it.
void putAttributes(TiffBlock& block, std::uint32_t number)
{
    constexpr std::uint32_t Entries = 5;
    const std::uint32_t values = block.Offset() + IfdBytes(Entries);
    block.Put(Entries, 2);
    block.Entry(0xB000, TiffType::Undefined, 4, Version0100);
    block.Entry(0xB101, TiffType::Long, 1, number);           // MP individual picture number
    block.Entry(0xB204, TiffType::Long, 1, 1);                // the base viewpoint: the left view's
    block.Entry(0xB205, TiffType::SignedRational, 1, values); // convergence angle
    block.Entry(0xB206, TiffType::Rational, 1, values + 8);   // baseline length
    block.Put(0, 4);                                          // no next IFD
    for (int i = 0; i < 4; ++i)
        block.Put(Unknown, 4);
}

} // namespace

std::vector<std::uint8_t> MpIndexPayload(const MpoPictures& pictures)
{
    constexpr std::uint32_t Entries = 3, Pictures = 2;
    TiffBlock block;
    const std::uint32_t entries = block.Offset() + IfdBytes(Entries);
    block.Put(Entries, 2);
    block.Entry(0xB000, TiffType::Undefined, 4, Version0100);
    block.Entry(0xB001, TiffType::Long, 1, Pictures);
    block.Entry(MpEntriesTag, TiffType::Undefined, Pictures * MpEntryBytes, entries);
    block.Put(entries + Pictures * MpEntryBytes, 4); // the first picture's attributes next
    // The first picture's offset is 0 by definition: it holds the index.
    putEntry(block, RepresentativePicture | MultiFrameDisparity, pictures.firstSize, 0);
    putEntry(block, MultiFrameDisparity, pictures.secondSize, pictures.secondOffset);
    putAttributes(block, 1);
    return std::move(block).Payload();
}

std::vector<std::uint8_t> MpSecondPicturePayload()
{
    TiffBlock block;
    putAttributes(block, 2);
    return std::move(block).Payload();
}

} // namespace orva
