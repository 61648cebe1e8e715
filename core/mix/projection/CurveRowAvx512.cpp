#include "core/mix/projection/CurveRowAvx512.h"

#if defined(__x86_64__)

#include "core/mix/projection/Avx512Encoding.h"

namespace orva {

ORVA_AVX512_WARNINGS_OFF

namespace {

using namespace avx512;

// Byte `byte` of each of the 16 pixels into the low byte of its 32-bit
// lane, the other bytes zeroed by the permute's mask.
constexpr ByteIndex planeIndex(int byte)
{
    ByteIndex index{};
    for (int p = 0; p < StepPixels; ++p)
        index[4 * p] = static_cast<std::uint8_t>(3 * p + byte);
    return index;
}

constexpr __mmask64 LowByteOfLanes = 0x1111'1111'1111'1111ull;

// Everything a step needs, set up once a row: each curve as sixteen lanes
// of start (lower 16 bits) and slope (upper 16 bits), by output byte and
// input byte (left blue, green, red, then right).
struct Constants {
    __m512i curve[3][6];
    __m512i plane[3];
    EncodingRegisters encoding;
};

ORVA_AVX512 __m512i lanesOf(const SegmentCurve& curve)
{
    alignas(64) std::uint32_t lanes[16];
    for (int k = 0; k < 16; ++k)
        lanes[k] = static_cast<std::uint16_t>(curve.start[k]) |
                   std::uint32_t{static_cast<std::uint16_t>(curve.slope[k])} << 16;
    return _mm512_load_si512(lanes);
}

ORVA_AVX512 Constants constants(const CurveProjectionSet& curves, const BucketEncoding& encoding)
{
    Constants c;
    // Memory holds a pixel's channels blue, green, red: byte b is channel 2 − b.
    for (int outByte = 0; outByte < 3; ++outByte)
        for (int inByte = 0; inByte < 6; ++inByte)
            c.curve[outByte][inByte] =
                lanesOf(curves[2 - outByte][inByte < 3 ? 2 - inByte : 8 - inByte]);
    for (int byte = 0; byte < 3; ++byte)
        c.plane[byte] = load(planeIndex(byte));
    c.encoding = registersOf(encoding);
    return c;
}

// Adds the curves of one view's three bytes to the sums of the three output bytes.
ORVA_AVX512 void addView(const Constants& c, int firstInput, __m512i values, __m512i (&sums)[3])
{
    for (int byte = 0; byte < 3; ++byte) {
        const __m512i plane = _mm512_maskz_permutexvar_epi8(LowByteOfLanes, c.plane[byte], values);
        const __m512i segment = _mm512_srli_epi32(plane, 4);
        // (1, v % 16) as two 16-bit lanes: start × 1 + slope × (v % 16).
        const __m512i weights =
            _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(plane, _mm512_set1_epi32(15)), 16),
                            _mm512_set1_epi32(1));
        for (int out = 0; out < 3; ++out)
            sums[out] = _mm512_add_epi32(
                sums[out],
                _mm512_madd_epi16(
                    _mm512_permutexvar_epi32(segment, c.curve[out][firstInput + byte]), weights));
    }
}

// Pixels whose bytes are not in the mask read as zeros and are not stored.
ORVA_AVX512 void mixStep(const Constants& c, const std::uint8_t* left, const std::uint8_t* right,
                         std::uint8_t* out, __mmask64 bytes)
{
    __m512i sums[3] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
    addView(c, 0, _mm512_maskz_loadu_epi8(bytes, left), sums);
    addView(c, 3, _mm512_maskz_loadu_epi8(bytes, right), sums);
    __m512i roots[3];
    for (int byte = 0; byte < 3; ++byte) {
        // Clipped to 0..1, four buckets to a curve unit, the last bucket LinearOne.
        const __m512i bucket = _mm512_min_epi32(
            _mm512_slli_epi32(_mm512_max_epi32(sums[byte], _mm512_setzero_si512()), 2),
            _mm512_set1_epi32(BucketEncoding::LinearOne));
        roots[byte] = rootOf(bucket);
    }
    _mm512_mask_storeu_epi8(out, bytes, encode(c.encoding, roots));
}

} // namespace

ORVA_AVX512 void MixCurveRowAvx512(const CurveProjectionSet& curves, const BucketEncoding& encoding,
                                   const std::uint8_t* left, const std::uint8_t* right,
                                   std::uint8_t* out, int count)
{
    mixSteps<Constants, mixStep>(constants(curves, encoding), left, right, out, count);
}

ORVA_AVX512_WARNINGS_ON

} // namespace orva

#endif
