/*
 * Reads little-endian values from a byte span while moving a position forward. Each read checks
 * the remaining length before touching the data, so the position never passes the end and a failed
 * read leaves it unchanged. Pieces handed out are views of the same bytes, which must outlive
 * them.
 */
#include "core/bmp/detail/ByteCursor.h"

#include "core/files/LoadError.h"

namespace orva {

void ByteCursor::require(std::size_t count, const std::string& part) const
{
    if (!has(count))
        throw LoadError(LoadErrorKind::Truncated, part);
}

std::uint8_t ByteCursor::u8()
{
    require(1, part_);
    return bytes_[position_++];
}

std::uint16_t ByteCursor::u16()
{
    require(2, part_);
    const std::uint16_t value = bytes_[position_] | bytes_[position_ + 1] << 8;
    position_ += 2;
    return value;
}

std::uint32_t ByteCursor::u32()
{
    require(4, part_);
    const std::uint32_t value =
        std::uint32_t(bytes_[position_]) | std::uint32_t(bytes_[position_ + 1]) << 8 |
        std::uint32_t(bytes_[position_ + 2]) << 16 | std::uint32_t(bytes_[position_ + 3]) << 24;
    position_ += 4;
    return value;
}

std::int32_t ByteCursor::i32()
{
    // The bit pattern is kept, so 0xFFFFFFFF becomes -1; top-down heights arrive this way.
    return static_cast<std::int32_t>(u32());
}

void ByteCursor::skip(std::size_t count)
{
    require(count, part_);
    position_ += count;
}

ByteCursor ByteCursor::take(std::size_t count, std::string part)
{
    // Checked against the new piece's name, so the error names what was being taken, not the
    // enclosing part.
    require(count, part);
    ByteCursor piece(bytes_.subspan(position_, count), std::move(part));
    position_ += count;
    return piece;
}

std::span<const std::uint8_t> ByteCursor::bytes(std::size_t count)
{
    require(count, part_);
    const auto piece = bytes_.subspan(position_, count);
    position_ += count;
    return piece;
}

} // namespace orva
