#include "formats/gif/GifLzw.h"

#include <utility>

namespace orva {
namespace {

// Indices of 8 bits: codes 0..255 are the indices themselves, then the
// clear and end codes, then the strings the table learns, up to 12 bits.
constexpr int MinimumCodeSize = 8;
constexpr int ClearCode = 1 << MinimumCodeSize;
constexpr int EndCode = ClearCode + 1;
constexpr int FirstStringCode = ClearCode + 2;
constexpr int MostCodes = 1 << 12;
constexpr std::size_t LongestSubBlock = 255;

} // namespace

GifLzwEncoder::GifLzwEncoder(Output output) : output_(std::move(output))
{
    const std::uint8_t codeSize = MinimumCodeSize;
    output_({&codeSize, 1});
    block_.reserve(1 + LongestSubBlock);
    block_.push_back(0); // the sub-block's length, set when it is full
    reset();
    emit(ClearCode);
}

void GifLzwEncoder::reset()
{
    keys_.fill(0);
    nextCode_ = FirstStringCode;
    codeBits_ = MinimumCodeSize + 1;
}

int GifLzwEncoder::find(int prefix, std::uint8_t index, std::size_t& slot) const
{
    const std::uint32_t key = (std::uint32_t(prefix) << 8 | index) + 1;
    slot = (key * 2654435761u) >> (32 - 13);
    for (; keys_[slot] != 0; slot = (slot + 1) % SlotCount)
        if (std::uint32_t(keys_[slot]) == key)
            return codes_[slot];
    return -1;
}

void GifLzwEncoder::Add(std::span<const std::uint8_t> indices)
{
    for (const std::uint8_t index : indices) {
        if (prefix_ < 0) {
            prefix_ = index;
            continue;
        }
        std::size_t slot = 0;
        if (const int code = find(prefix_, index, slot); code >= 0) {
            prefix_ = code;
            continue;
        }
        emit(prefix_);
        if (nextCode_ == MostCodes) {
            // The table is full: start a new one rather than go on with a stale one.
            emit(ClearCode);
            reset();
        } else {
            keys_[slot] = std::int32_t((std::uint32_t(prefix_) << 8 | index) + 1);
            codes_[slot] = static_cast<std::uint16_t>(nextCode_);
            countEntry();
        }
        prefix_ = index;
    }
}

// The decoder learns each string one code later than the encoder, so it
// widens its codes one code later too: the encoder widens once the next
// string's code no longer fits, which is when the decoder does after reading
// the code that follows.
void GifLzwEncoder::countEntry()
{
    ++nextCode_;
    if (nextCode_ > (1 << codeBits_))
        ++codeBits_;
}

void GifLzwEncoder::emit(int code)
{
    bitBuffer_ |= std::uint32_t(code) << bitCount_;
    bitCount_ += codeBits_;
    for (; bitCount_ >= 8; bitCount_ -= 8, bitBuffer_ >>= 8)
        putByte(static_cast<std::uint8_t>(bitBuffer_));
}

void GifLzwEncoder::putByte(std::uint8_t byte)
{
    block_.push_back(byte);
    if (block_.size() == 1 + LongestSubBlock) {
        block_[0] = static_cast<std::uint8_t>(LongestSubBlock);
        output_(block_);
        block_.resize(1);
    }
}

void GifLzwEncoder::Finish()
{
    if (prefix_ >= 0) {
        emit(prefix_);
        // The decoder learns a string after this code too, and may widen for the end code.
        if (nextCode_ < MostCodes)
            countEntry();
    }
    emit(EndCode);
    if (bitCount_ > 0)
        putByte(static_cast<std::uint8_t>(bitBuffer_));
    if (block_.size() > 1) {
        block_[0] = static_cast<std::uint8_t>(block_.size() - 1);
        output_(block_);
    }
    const std::uint8_t end = 0;
    output_({&end, 1});
}

} // namespace orva
