#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace orva {

// The TIFF field types the blocks written here use.
namespace TiffType {
inline constexpr std::uint16_t Short = 3;
inline constexpr std::uint16_t Long = 4;
inline constexpr std::uint16_t Rational = 5;
inline constexpr std::uint16_t Undefined = 7;
inline constexpr std::uint16_t SignedRational = 10;
} // namespace TiffType

// The fields of a TIFF-structured block (an EXIF block, an MP index), read in
// the byte order its first two bytes name; nothing past its end is read.
class TiffFields {
public:
    // Empty when the block does not start with "II" or "MM".
    static std::optional<TiffFields> Open(std::span<const std::uint8_t> block)
    {
        if (block.size() < 8)
            return std::nullopt;
        if (block[0] == 'M' && block[1] == 'M')
            return TiffFields(block, true);
        if (block[0] == 'I' && block[1] == 'I')
            return TiffFields(block, false);
        return std::nullopt;
    }

    std::optional<std::uint32_t> Read(std::size_t offset, int size) const
    {
        if (offset > bytes_.size() || bytes_.size() - offset < std::size_t(size))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | bytes_[offset + (bigEndian_ ? i : size - 1 - i)];
        return value;
    }

    bool BigEndian() const { return bigEndian_; }

    // Where the first IFD starts.
    std::optional<std::uint32_t> FirstIfd() const { return Read(4, 4); }

    // Calls visit(tag, type, entryOffset) for each entry of the first IFD;
    // stops when visit returns true or an entry lies past the end.
    template <typename Visit> void ForEachEntry(Visit visit) const
    {
        if (const auto ifd = FirstIfd())
            ForEachEntryIn(*ifd, visit);
    }

    // As ForEachEntry, for the IFD that starts at offset ifd.
    template <typename Visit> void ForEachEntryIn(std::size_t ifd, Visit visit) const
    {
        const auto count = Read(ifd, 2);
        if (!count)
            return;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const std::size_t entry = ifd + 2 + 12 * std::size_t{i};
            const auto tag = Read(entry, 2);
            const auto type = Read(entry + 2, 2);
            if (!tag || !type || visit(*tag, *type, entry))
                return;
        }
    }

private:
    TiffFields(std::span<const std::uint8_t> bytes, bool bigEndian)
        : bytes_(bytes), bigEndian_(bigEndian)
    {
    }

    std::span<const std::uint8_t> bytes_;
    bool bigEndian_;
};

} // namespace orva
