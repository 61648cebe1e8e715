#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orva {

// Compresses a GIF frame's colour indices (8 bits each) into its image data:
// the LZW minimum code size, then the LZW codes packed from the low bit up in
// sub-blocks of at most 255 bytes, then the empty block that ends them. The
// bytes go to output a sub-block at a time.
class GifLzwEncoder {
public:
    using Output = std::function<void(std::span<const std::uint8_t>)>;

    explicit GifLzwEncoder(Output output);

    void Add(std::span<const std::uint8_t> indices);
    // Ends the data; call once, after the last Add.
    void Finish();

private:
    static constexpr int SlotCount = 1 << 13;

    void reset();
    // The code for prefix followed by index, or -1 when the table has none.
    int find(int prefix, std::uint8_t index, std::size_t& slot) const;
    void emit(int code);
    // Counts the code the decoder adds after each one it reads but the first
    // after a clear, widening the codes when the next one would not fit.
    void countEntry();
    void putByte(std::uint8_t byte);

    Output output_;
    // The string table: (prefix << 8 | index) + 1 in keys_, 0 when free, and its code.
    std::array<std::int32_t, SlotCount> keys_{};
    std::array<std::uint16_t, SlotCount> codes_{};
    int nextCode_ = 0;
    int codeBits_ = 0;
    int prefix_ = -1; // the longest string found so far, -1 at the start
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::vector<std::uint8_t> block_;
};

} // namespace orva
