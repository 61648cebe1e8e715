#include "core/mix/projection/LinearRowAvx512.h"

#if defined(__x86_64__)

#include "core/mix/projection/Avx512Encoding.h"

#include <array>

namespace orva {

bool CanRunLinearRowAvx512()
{
    // Needed only before the runtime's own start-up has run, harmless after.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
}

ORVA_AVX512_WARNINGS_OFF

namespace {

using namespace avx512;

// The three pairs of inputs whose linear light shares a 32-bit lane, as
// two 16-bit lanes, so that one multiply-add weighs both: left blue and
// green, left red and right blue, right green and red.
constexpr int Pairs = 3;
constexpr int PairInputs[Pairs][2] = {{0, 1}, {2, 3}, {4, 5}};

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

// Byte `byte` of each 16-bit lane of two registers.
constexpr ByteIndex wordByteIndex(int byte)
{
    ByteIndex index{};
    for (int i = 0; i < 64; ++i)
        index[i] = static_cast<std::uint8_t>(2 * i + byte);
    return index;
}

constexpr ByteIndex BlueGreenIndex = pairIndex(0, 1);
// The left picture gives the red lane, the right one the blue.
constexpr ByteIndex RedBlueIndex = pairIndex(2, 0);
constexpr ByteIndex GreenRedIndex = pairIndex(1, 2);
constexpr ByteIndex LowBytes = wordByteIndex(0), HighBytes = wordByteIndex(1);
// The upper 16-bit lane of every 32-bit lane.
constexpr __mmask64 UpperLanes = 0xCCCC'CCCC'CCCC'CCCCull;

// The low and the high bytes of linear light less 32768: the difference fits
// a signed 16-bit lane, as multiply-adds need, and permutes look up bytes.
ORVA_AVX512 std::array<ByteTable, 2> linearBytes(const std::array<std::uint16_t, 256>& linear)
{
    std::array<ByteTable, 2> bytes;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const __m512i first = _mm512_loadu_si512(linear.data() + 64 * quarter);
        const __m512i second = _mm512_loadu_si512(linear.data() + 64 * quarter + 32);
        bytes[0].quarter[quarter] = _mm512_permutex2var_epi8(first, load(LowBytes), second);
        bytes[1].quarter[quarter] = _mm512_xor_si512(
            _mm512_permutex2var_epi8(first, load(HighBytes), second), _mm512_set1_epi8(-128));
    }
    return bytes;
}

// Two 16-bit lanes of a 32-bit lane, first the lower.
ORVA_AVX512 __m512i twoLanes(std::int32_t first, std::int32_t second)
{
    const std::uint32_t lanes =
        static_cast<std::uint16_t>(first) | std::uint32_t{static_cast<std::uint16_t>(second)} << 16;
    return _mm512_set1_epi32(static_cast<int>(lanes));
}

// One output channel's weights for the three pairs of inputs, each weight
// w split as 256 × high + low with low in 0..255 so that both parts fit
// signed 16-bit lanes (w itself does not above 0.5), and what the 32768 taken
// off each input adds back with the channel's lift, in units of 256 × S.
struct ChannelWeights {
    __m512i high[Pairs], low[Pairs];
    __m512i offset;
};

ORVA_AVX512 ChannelWeights channelWeights(const std::array<std::int32_t, 6>& weights,
                                          std::int32_t lift)
{
    ChannelWeights c;
    std::int32_t sum = 0;
    for (int pair = 0; pair < Pairs; ++pair) {
        const std::int32_t first = weights[PairInputs[pair][0]];
        const std::int32_t second = weights[PairInputs[pair][1]];
        c.high[pair] = twoLanes(first >> 8, second >> 8);
        c.low[pair] = twoLanes(first & 255, second & 255);
        sum += first + second;
    }
    c.offset = _mm512_set1_epi32(128 * sum + 256 * lift);
    return c;
}

// Everything a step needs, set up once a row.
struct Constants {
    std::array<ByteTable, 2> linear;
    ChannelWeights channel[3];
    __m512i blueGreen, redBlue, greenRed;
    EncodingRegisters encoding;
};

ORVA_AVX512 Constants constants(const LinearFixedPoint& fixed)
{
    Constants c;
    c.linear = linearBytes(fixed.linear);
    for (int channel = 0; channel < 3; ++channel)
        c.channel[channel] = channelWeights(fixed.weights[channel], fixed.lift[channel]);
    c.blueGreen = load(BlueGreenIndex);
    c.redBlue = load(RedBlueIndex);
    c.greenRed = load(GreenRedIndex);
    c.encoding = registersOf(fixed);
    return c;
}

// The linear light of the 48 bytes of 16 pixels, as low and high bytes.
struct LinearBytes {
    __m512i low, high;
};

ORVA_AVX512 LinearBytes decode(const Constants& c, const std::uint8_t* pixels, __mmask64 bytes)
{
    const __m512i values = _mm512_maskz_loadu_epi8(bytes, pixels);
    return {lookUp(c.linear[0], values), lookUp(c.linear[1], values)};
}

// The bucket of one output channel, clipped to 0..LinearOne. The weights'
// split gives S = 256 × high + low, so that S / 2^16 rounded down is
// (high + low / 2^8 rounded down) / 2^8 rounded down, and no 32-bit lane
// overflows on the way.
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
                            _mm512_set1_epi32(LinearFixedPoint::LinearOne));
}

// Pixels whose bytes are not in the mask read as zeros and are not stored.
ORVA_AVX512 void mixStep(const Constants& c, const std::uint8_t* left, const std::uint8_t* right,
                         std::uint8_t* out, __mmask64 bytes)
{
    const LinearBytes l = decode(c, left, bytes);
    const LinearBytes r = decode(c, right, bytes);
    const __m512i pairs[Pairs] = {
        _mm512_permutex2var_epi8(l.low, c.blueGreen, l.high),
        _mm512_mask_blend_epi8(UpperLanes, _mm512_permutex2var_epi8(l.low, c.redBlue, l.high),
                               _mm512_permutex2var_epi8(r.low, c.redBlue, r.high)),
        _mm512_permutex2var_epi8(r.low, c.greenRed, r.high)};
    __m512i roots[3];
    for (int channel = 0; channel < 3; ++channel)
        roots[channel] = rootOf(bucket(c.channel[channel], pairs));
    _mm512_mask_storeu_epi8(out, bytes, encode(c.encoding, roots));
}

} // namespace

ORVA_AVX512 void MixLinearRowAvx512(const LinearFixedPoint& fixed, const std::uint8_t* left,
                                    const std::uint8_t* right, std::uint8_t* out, int count)
{
    mixSteps<Constants, mixStep>(constants(fixed), left, right, out, count);
}

ORVA_AVX512_WARNINGS_ON

} // namespace orva

#endif
