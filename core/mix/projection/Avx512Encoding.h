#pragma once

// What the AVX-512 row kernels share: 256-entry byte tables held in
// registers and looked up by byte permutes, and BucketEncoding's encoding of
// the buckets of three output channels of 16 pixels. For the kernels' own
// files only, which run their functions only where CanRunLinearRowAvx512().

#if defined(__x86_64__)

#include "core/mix/projection/BucketEncoding.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// GCC 12's AVX-512 header fills don't-care lanes from a variable initialised
// from itself, which the uninitialised-use warnings report wherever it
// inlines: the kernels' code goes between these two.
#if defined(__clang__)
#define ORVA_AVX512_WARNINGS_OFF                                                                   \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")
#else
#define ORVA_AVX512_WARNINGS_OFF                                                                   \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wuninitialized\"")           \
        _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#endif
#define ORVA_AVX512_WARNINGS_ON _Pragma("GCC diagnostic pop")

ORVA_AVX512_WARNINGS_OFF

#define ORVA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace orva::avx512 {

// Pixels a kernel mixes per step: their 48 bytes fill most of a register.
constexpr int StepPixels = 16;

using ByteIndex = std::array<std::uint8_t, 64>;

// Byte `byte` of each 32-bit lane of two registers as a pixel's first two
// bytes; a second permute adds the third register's as the last.
constexpr ByteIndex firstTwoIndex(int byte)
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p) {
        index[3 * p] = static_cast<std::uint8_t>(4 * p + byte);
        index[3 * p + 1] = static_cast<std::uint8_t>(64 + 4 * p + byte);
    }
    return index;
}

constexpr ByteIndex lastIndex(int byte)
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p) {
        index[3 * p] = static_cast<std::uint8_t>(3 * p);
        index[3 * p + 1] = static_cast<std::uint8_t>(3 * p + 1);
        index[3 * p + 2] = static_cast<std::uint8_t>(64 + 4 * p + byte);
    }
    return index;
}

inline constexpr ByteIndex FirstTwoHigh = firstTwoIndex(1), LastHigh = lastIndex(1);
inline constexpr ByteIndex FirstTwoLow = firstTwoIndex(0), LastLow = lastIndex(0);

ORVA_AVX512 inline __m512i load(const ByteIndex& index)
{
    return _mm512_loadu_si512(index.data());
}

// A 256-entry byte table in four registers.
struct ByteTable {
    __m512i quarter[4];
};

ORVA_AVX512 inline ByteTable load(const std::array<std::uint8_t, 256>& table)
{
    return {{_mm512_loadu_si512(table.data()), _mm512_loadu_si512(table.data() + 64),
             _mm512_loadu_si512(table.data() + 128), _mm512_loadu_si512(table.data() + 192)}};
}

// table[bytes] for 64 bytes: a two-register permute covers 128 entries by the
// low seven bits of each byte, and the top bit picks which half.
ORVA_AVX512 inline __m512i lookUp(const ByteTable& table, __m512i bytes)
{
    const __m512i lower = _mm512_permutex2var_epi8(table.quarter[0], bytes, table.quarter[1]);
    const __m512i upper = _mm512_permutex2var_epi8(table.quarter[2], bytes, table.quarter[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), lower, upper);
}

// BucketEncoding::RootOf to the bit: the conversions and the product by a
// power of two are exact, and the square root is correctly rounded.
ORVA_AVX512 inline __m512i rootOf(__m512i bucket)
{
    const __m512 root = _mm512_sqrt_ps(_mm512_cvtepi32_ps(bucket));
    return _mm512_cvttps_epi32(_mm512_mul_ps(root, _mm512_set1_ps(256.0f)));
}

// A BucketEncoding's tables in registers, set up once a row.
struct EncodingRegisters {
    ByteTable levelAt, firstStep, secondStep, gamma;
    __m512i firstTwoHigh, lastHigh, firstTwoLow, lastLow;
};

ORVA_AVX512 inline EncodingRegisters registersOf(const BucketEncoding& encoding)
{
    return {load(encoding.levelAt),    load(encoding.firstStep),
            load(encoding.secondStep), load(encoding.gamma),
            load(FirstTwoHigh),        load(LastHigh),
            load(FirstTwoLow),         load(LastLow)};
}

// BucketEncoding::EncodeBucket for the three channels of 16 pixels, given
// the roots of their buckets (0..LinearOne) in 32-bit lanes, one register per
// output byte, as the bytes are stored: the roots' high and low bytes are
// interleaved first, so that every look-up after serves all 48 at once.
ORVA_AVX512 inline __m512i encode(const EncodingRegisters& c, const __m512i (&roots)[3])
{
    const __m512i block = _mm512_permutex2var_epi8(
        _mm512_permutex2var_epi8(roots[0], c.firstTwoHigh, roots[1]), c.lastHigh, roots[2]);
    const __m512i within = _mm512_permutex2var_epi8(
        _mm512_permutex2var_epi8(roots[0], c.firstTwoLow, roots[1]), c.lastLow, roots[2]);
    const __m512i level = lookUp(c.levelAt, block);
    const __mmask64 pastFirst = _mm512_cmpgt_epu8_mask(within, lookUp(c.firstStep, block));
    const __mmask64 pastSecond = _mm512_cmpgt_epu8_mask(within, lookUp(c.secondStep, block));
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i stepped = _mm512_mask_add_epi8(level, pastFirst, level, one);
    return lookUp(c.gamma, _mm512_mask_add_epi8(stepped, pastSecond, stepped, one));
}

// A row of count pixels in steps of StepPixels: Step(constants, left, right,
// out, bytes) mixes the pixels whose bytes the mask holds, with masked loads
// and stores, so that the last, shorter step touches no byte beyond the rows.
template <typename Constants, void (*Step)(const Constants&, const std::uint8_t*,
                                           const std::uint8_t*, std::uint8_t*, __mmask64)>
ORVA_AVX512 inline void mixSteps(const Constants& c, const std::uint8_t* left,
                                 const std::uint8_t* right, std::uint8_t* out, int count)
{
    for (int done = 0; done < count; done += StepPixels) {
        const int pixels = std::min(StepPixels, count - done);
        const std::ptrdiff_t offset = 3 * static_cast<std::ptrdiff_t>(done);
        Step(c, left + offset, right + offset, out + offset, (__mmask64{1} << 3 * pixels) - 1);
    }
}

} // namespace orva::avx512

ORVA_AVX512_WARNINGS_ON

#endif
