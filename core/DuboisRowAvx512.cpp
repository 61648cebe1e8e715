#include "DuboisRowAvx512.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cstddef>

namespace orva {
namespace {

// The inputs two 16-bit lanes of a 32-bit lane hold, so that one multiply-add
// takes two inputs: left blue and green, left red and right blue, right green
// and red.
constexpr int Pairs = 3;
constexpr int PairInputs[Pairs][2] = {{0, 1}, {2, 3}, {4, 5}};

std::uint32_t twoLanes(std::int32_t first, std::int32_t second)
{
    return static_cast<std::uint16_t>(first) |
           std::uint32_t{static_cast<std::uint16_t>(second)} << 16;
}

} // namespace

DuboisRowAvx512::DuboisRowAvx512(const DuboisFixedPoint& fixed)
{
    for (int v = 0; v < 256; ++v) {
        linearLow_[v] = static_cast<std::uint8_t>(fixed.linear[v]);
        linearHigh_[v] = static_cast<std::uint8_t>((fixed.linear[v] >> 8) ^ 0x80);
    }
    for (int out = 0; out < 3; ++out) {
        const auto& weights = fixed.weights[out];
        for (int pair = 0; pair < Pairs; ++pair) {
            const std::int32_t first = weights[PairInputs[pair][0]];
            const std::int32_t second = weights[PairInputs[pair][1]];
            weightHighPairs_[out][pair] = twoLanes(first >> 8, second >> 8);
            weightLowPairs_[out][pair] = twoLanes(first & 255, second & 255);
        }
        std::int32_t sum = 0;
        for (std::int32_t weight : weights)
            sum += weight;
        offset_[out] = 128 * sum;
    }
}

#if defined(__x86_64__)

bool CanRunDuboisRowAvx512()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

namespace {

#define ORVA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

constexpr int StepPixels = 16;

using ByteIndex = std::array<std::uint8_t, 64>;

// Picks, for each of the 16 pixels, the 16-bit values of two of its bytes out
// of a register of low bytes (index 0..63) and one of high bytes (64..127).
constexpr ByteIndex pairIndex(int first, int second)
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p) {
        index[4 * p] = static_cast<std::uint8_t>(3 * p + first);
        index[4 * p + 1] = static_cast<std::uint8_t>(64 + 3 * p + first);
        index[4 * p + 2] = static_cast<std::uint8_t>(3 * p + second);
        index[4 * p + 3] = static_cast<std::uint8_t>(64 + 3 * p + second);
    }
    return index;
}

// Interleaves the low bytes of two registers of 32-bit lanes as a pixel's
// first two bytes, then those of a third as its last byte.
constexpr ByteIndex firstTwoBytesIndex()
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p) {
        index[3 * p] = static_cast<std::uint8_t>(4 * p);
        index[3 * p + 1] = static_cast<std::uint8_t>(64 + 4 * p);
    }
    return index;
}

constexpr ByteIndex lastByteIndex()
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p) {
        index[3 * p] = static_cast<std::uint8_t>(3 * p);
        index[3 * p + 1] = static_cast<std::uint8_t>(3 * p + 1);
        index[3 * p + 2] = static_cast<std::uint8_t>(64 + 4 * p);
    }
    return index;
}

constexpr ByteIndex BlueGreenIndex = pairIndex(0, 1);
// Red with blue: the left picture gives the red lane, the right one the blue.
constexpr ByteIndex RedBlueIndex = pairIndex(2, 0);
constexpr ByteIndex GreenRedIndex = pairIndex(1, 2);
constexpr ByteIndex FirstTwoBytes = firstTwoBytesIndex();
constexpr ByteIndex LastByte = lastByteIndex();
// The upper 16-bit lane of every 32-bit lane.
constexpr __mmask64 UpperLanes = 0xCCCC'CCCC'CCCC'CCCCull;

ORVA_AVX512 __m512i loadIndex(const ByteIndex& index)
{
    return _mm512_loadu_si512(index.data());
}

// A 256-byte table in four registers.
struct ByteTable {
    __m512i quarter[4];
};

ORVA_AVX512 ByteTable loadTable(const std::array<std::uint8_t, 256>& table)
{
    return {{_mm512_loadu_si512(table.data()), _mm512_loadu_si512(table.data() + 64),
             _mm512_loadu_si512(table.data() + 128), _mm512_loadu_si512(table.data() + 192)}};
}

// table[bytes] for 64 bytes: a two-register permute covers 128 entries by the
// low seven bits of each byte, and the top bit picks which half.
ORVA_AVX512 __m512i lookUp(const ByteTable& table, __m512i bytes)
{
    const __m512i lower = _mm512_permutex2var_epi8(table.quarter[0], bytes, table.quarter[1]);
    const __m512i upper = _mm512_permutex2var_epi8(table.quarter[2], bytes, table.quarter[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), lower, upper);
}

// The linear light of the 48 bytes of 16 pixels, as low and high bytes.
struct LinearBytes {
    __m512i low, high;
};

// One output channel's weights, each split into a high and a low part, for
// the three pairs of inputs.
struct ChannelWeights {
    __m512i high[Pairs], low[Pairs];
    __m512i offset;
};

// Everything a step needs, loaded into registers once a row.
struct Constants {
    ByteTable linearLow, linearHigh;
    ChannelWeights channel[3];
    __m512i blueGreen, redBlue, greenRed, firstTwoBytes, lastByte;
};

ORVA_AVX512 LinearBytes decode(const Constants& c, const std::uint8_t* pixels, __mmask64 bytes)
{
    const __m512i values = _mm512_maskz_loadu_epi8(bytes, pixels);
    return {lookUp(c.linearLow, values), lookUp(c.linearHigh, values)};
}

// The bucket of one output channel: S = 256 × high + low, so that the sum
// S / 2^16 rounds down to is (high + low / 2^8 rounded down) / 2^8 rounded
// down, with no 32-bit lane overflowing.
ORVA_AVX512 __m512i bucket(const ChannelWeights& weights, const __m512i (&pairs)[Pairs])
{
    __m512i high = weights.offset;
    __m512i low = _mm512_setzero_si512();
    for (int pair = 0; pair < Pairs; ++pair) {
        high = _mm512_add_epi32(high, _mm512_madd_epi16(pairs[pair], weights.high[pair]));
        low = _mm512_add_epi32(low, _mm512_madd_epi16(pairs[pair], weights.low[pair]));
    }
    const __m512i sum = _mm512_srai_epi32(_mm512_add_epi32(high, _mm512_srai_epi32(low, 8)), 8);
    return _mm512_min_epi32(_mm512_max_epi32(sum, _mm512_setzero_si512()),
                            _mm512_set1_epi32(DuboisFixedPoint::LinearOne));
}

ORVA_AVX512 void mixStep(const Constants& c, const std::uint8_t* encoded,
                         const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                         __mmask64 bytes)
{
    const LinearBytes l = decode(c, left, bytes);
    const LinearBytes r = decode(c, right, bytes);
    const __m512i pairs[Pairs] = {
        _mm512_permutex2var_epi8(l.low, c.blueGreen, l.high),
        _mm512_mask_blend_epi8(UpperLanes, _mm512_permutex2var_epi8(l.low, c.redBlue, l.high),
                               _mm512_permutex2var_epi8(r.low, c.redBlue, r.high)),
        _mm512_permutex2var_epi8(r.low, c.greenRed, r.high)};
    __m512i encodedBytes[3];
    for (int channel = 0; channel < 3; ++channel)
        encodedBytes[channel] =
            _mm512_i32gather_epi32(bucket(c.channel[channel], pairs), encoded, 1);
    const __m512i firstTwo =
        _mm512_permutex2var_epi8(encodedBytes[0], c.firstTwoBytes, encodedBytes[1]);
    _mm512_mask_storeu_epi8(
        out, bytes, _mm512_permutex2var_epi8(firstTwo, c.lastByte, encodedBytes[2]));
}

} // namespace

ORVA_AVX512 void DuboisRowAvx512::MixRow(const DuboisFixedPoint& fixed, const std::uint8_t* left,
                                         const std::uint8_t* right, std::uint8_t* out,
                                         int count) const
{
    Constants c;
    c.linearLow = loadTable(linearLow_);
    c.linearHigh = loadTable(linearHigh_);
    for (int channel = 0; channel < 3; ++channel) {
        for (int pair = 0; pair < Pairs; ++pair) {
            c.channel[channel].high[pair] =
                _mm512_set1_epi32(static_cast<int>(weightHighPairs_[channel][pair]));
            c.channel[channel].low[pair] =
                _mm512_set1_epi32(static_cast<int>(weightLowPairs_[channel][pair]));
        }
        c.channel[channel].offset = _mm512_set1_epi32(offset_[channel]);
    }
    c.blueGreen = loadIndex(BlueGreenIndex);
    c.redBlue = loadIndex(RedBlueIndex);
    c.greenRed = loadIndex(GreenRedIndex);
    c.firstTwoBytes = loadIndex(FirstTwoBytes);
    c.lastByte = loadIndex(LastByte);

    // Masked loads and stores: the last, shorter step touches no byte beyond the rows.
    for (int done = 0; done < count; done += StepPixels) {
        const int pixels = std::min(StepPixels, count - done);
        const std::ptrdiff_t offset = 3 * static_cast<std::ptrdiff_t>(done);
        mixStep(c, fixed.encoded.data(), left + offset, right + offset, out + offset,
                (__mmask64{1} << 3 * pixels) - 1);
    }
}

#undef ORVA_AVX512

#else

bool CanRunDuboisRowAvx512()
{
    return false;
}

// Never called, as no DuboisProjection picks a kernel the processor cannot
// run, but the portable code that would call it has to link.
void DuboisRowAvx512::MixRow(const DuboisFixedPoint&, const std::uint8_t*, const std::uint8_t*,
                             std::uint8_t*, int) const
{
}

#endif

} // namespace orva
