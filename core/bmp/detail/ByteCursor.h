#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Reads little-endian fields from a run of file bytes. Every read first checks
// that the bytes are there; a read past the end throws LoadError (Truncated)
// naming the part of the file the cursor walks over.
class ByteCursor {
public:
    ByteCursor(std::span<const std::uint8_t> bytes, std::string part)
        : bytes_(bytes), part_(std::move(part))
    {
    }

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool has(std::size_t count) const { return count <= remaining(); }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int32_t i32();
    void skip(std::size_t count);

    // The next count bytes as a cursor of their own; throws naming part when
    // the data ends first.
    ByteCursor take(std::size_t count, std::string part);
    // The next count bytes, read past.
    std::span<const std::uint8_t> bytes(std::size_t count);

private:
    void require(std::size_t count, const std::string& part) const;

    std::span<const std::uint8_t> bytes_;
    std::string part_;
    std::size_t position_ = 0;
};

} // namespace orva
