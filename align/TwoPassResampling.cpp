#include "align/TwoPassResampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orva {
namespace {

// Exact positions are worked out every NodeSpacing columns and taken
// linearly in between: a correction's map bends too little over that span to
// move a position by more than a hundredth of a pixel (a strong lens
// distortion, k = 0.24, at the corners: 0.015 px).
constexpr int NodeSpacing = 16;
// Positions in 1/1024 px, rounded to 1/64 px for the weights.
constexpr int PositionBits = 10;
constexpr int PhaseBits = 6;
constexpr int Phases = 1 << PhaseBits;
// The weights of a position sum to 2^WeightBits; samples across hold
// 2^SampleBits steps to a level, which the pass down rounds away.
constexpr int WeightBits = 11;
constexpr int SampleBits = 4;
// Pixels repeated beyond each end of a row across: what the four taps of a
// position at most a pixel beyond the row reach, and what reading eight
// bytes at the second tap's pixel reaches.
constexpr int Padding = 4;

using Taps = std::array<std::int16_t, 4>;

// The four weights of each 1/64 px phase: Keys's cubic convolution with
// a = −0.75, as OpenCV's bicubic resampling.
std::array<Taps, Phases> cubicWeights()
{
    constexpr double A = -0.75;
    std::array<Taps, Phases> table{};
    for (int phase = 0; phase < Phases; ++phase) {
        const double f = double(phase) / Phases;
        const double w[4] = {((A * (1 + f) - 5 * A) * (1 + f) + 8 * A) * (1 + f) - 4 * A,
                             ((A + 2) * f - (A + 3)) * f * f + 1,
                             ((A + 2) * (1 - f) - (A + 3)) * (1 - f) * (1 - f) + 1, 0};
        int sum = 0;
        for (int i = 0; i < 3; ++i) {
            table[std::size_t(phase)][std::size_t(i)] =
                std::int16_t(std::lround(w[i] * (1 << WeightBits)));
            sum += table[std::size_t(phase)][std::size_t(i)];
        }
        // The weights sum exactly to one.
        table[std::size_t(phase)][3] = std::int16_t((1 << WeightBits) - sum);
    }
    return table;
}

const Taps& weightsOf(int phase)
{
    static const std::array<Taps, Phases> table = cubicWeights();
    return table[std::size_t(phase)];
}

// Fills the scratch's positions, and their whole pixels and phases, for
// width columns: at(u), worked out exactly every NodeSpacing columns, each
// then clamped to least .. most.
template <typename At>
void fillPositions(int width, double least, double most, At at, TwoPassResampling::Scratch& s)
{
    s.positions.resize(std::size_t(width));
    // Far beyond the view a position only needs to stay beyond it.
    constexpr double Far = 1 << 20;
    const auto fixed = [Far](double p) {
        return std::int64_t(std::llround(std::clamp(p, -Far, Far) * (1 << PositionBits)));
    };
    std::int64_t before = fixed(at(0));
    s.positions[0] = std::int32_t(before);
    for (int u0 = 0; u0 < width - 1;) {
        const int u1 = std::min(u0 + NodeSpacing, width - 1);
        const std::int64_t after = fixed(at(u1));
        // In steps of 1/2^16 of the position's unit, so they add up exactly enough.
        const std::int64_t step = ((after - before) << 16) / (u1 - u0);
        std::int64_t position = before << 16;
        for (int u = u0 + 1; u < u1; ++u) {
            position += step;
            s.positions[std::size_t(u)] = std::int32_t(position >> 16);
        }
        s.positions[std::size_t(u1)] = std::int32_t(after);
        before = after;
        u0 = u1;
    }
    s.whole.resize(std::size_t(width));
    s.phases.resize(std::size_t(width));
    const auto low = std::int32_t(least * (1 << PositionBits));
    const auto high = std::int32_t(most * (1 << PositionBits));
    constexpr std::int32_t Half = 1 << (PositionBits - PhaseBits - 1);
    for (std::size_t u = 0; u < std::size_t(width); ++u) {
        const std::int32_t p = std::clamp(s.positions[u], low, high) + Half;
        s.whole[u] = p >> PositionBits;
        s.phases[u] = (p >> (PositionBits - PhaseBits)) & (Phases - 1);
    }
}

// One sample across: the weighted sums of the channels of four pixels in a
// row from p on, in 1/16 levels, written as four values of which the fourth
// is the next sample's to overwrite. Eight bytes are read from p and from
// its second pixel on.
inline void acrossSample(const std::uint8_t* p, const Taps& w, std::int16_t* out)
{
    constexpr int Shift = WeightBits - SampleBits;
#if defined(__SSE2__)
    // Pixels 0 and 1, and 2 and 3, channel by channel beside each other, each
    // pair weighted and summed in one step.
    const __m128i zero = _mm_setzero_si128();
    const __m128i first =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    const __m128i third =
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 6)), zero);
    const __m128i weights = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w.data()));
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(first, _mm_srli_si128(first, 6)),
                                               _mm_shuffle_epi32(weights, 0x00)),
                                _mm_madd_epi16(_mm_unpacklo_epi16(third, _mm_srli_si128(third, 6)),
                                               _mm_shuffle_epi32(weights, 0x55)));
    sum = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (Shift - 1))), Shift);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(sum, sum));
#else
    for (int c = 0; c < 3; ++c)
        out[c] = std::int16_t((w[0] * p[c] + w[1] * p[3 + c] + w[2] * p[6 + c] + w[3] * p[9 + c] +
                               (1 << (Shift - 1))) >>
                              Shift);
#endif
}

// One output pixel of the pass down: the weighted sums of the samples of its
// channels in four rows (a .. d), rounded to a level and clamped. Four
// samples are read from each row, the fourth left out.
inline void downPixel(const std::int16_t* a, const std::int16_t* b, const std::int16_t* c,
                      const std::int16_t* d, const Taps& w, std::uint8_t* out)
{
    constexpr int Shift = WeightBits + SampleBits;
#if defined(__SSE2__)
    // Rows a and b, and c and d, channel by channel beside each other, each
    // pair weighted and summed in one step.
    const __m128i weights = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w.data()));
    const __m128i ab = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    const __m128i cd = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(c)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)));
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(ab, _mm_shuffle_epi32(weights, 0x00)),
                                _mm_madd_epi16(cd, _mm_shuffle_epi32(weights, 0x55)));
    sum = _mm_srai_epi32(_mm_add_epi32(sum, _mm_set1_epi32(1 << (Shift - 1))), Shift);
    const __m128i packed = _mm_packs_epi32(sum, sum);
    const std::uint32_t pixel = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
    std::memcpy(out, &pixel, 3);
#else
    for (int channel = 0; channel < 3; ++channel) {
        const int value = (w[0] * a[channel] + w[1] * b[channel] + w[2] * c[channel] +
                           w[3] * d[channel] + (1 << (Shift - 1))) >>
                          Shift;
        out[channel] = std::uint8_t(std::clamp(value, 0, 255));
    }
#endif
}

} // namespace

TwoPassResampling::TwoPassResampling(const ViewResampling& resampling, int outputWidth,
                                     int sourceWidth, int sourceHeight)
    : resampling_(resampling), projective_(resampling.fitToSource * resampling.outputToStraight),
      outputWidth_(outputWidth), sourceWidth_(sourceWidth), sourceHeight_(sourceHeight)
{
}

cv::Point2d TwoPassResampling::Source(double u, double v) const
{
    if (resampling_.lens.k == 0) {
        const cv::Matx33d& m = projective_;
        const double w = m(2, 0) * u + m(2, 1) * v + m(2, 2);
        return {(m(0, 0) * u + m(0, 1) * v + m(0, 2)) / w,
                (m(1, 0) * u + m(1, 1) * v + m(1, 2)) / w};
    }
    const cv::Matx33d& m = resampling_.outputToStraight;
    const double w = m(2, 0) * u + m(2, 1) * v + m(2, 2);
    const cv::Point2d straight{(m(0, 0) * u + m(0, 1) * v + m(0, 2)) / w,
                               (m(1, 0) * u + m(1, 1) * v + m(1, 2)) / w};
    const cv::Point2d seen = resampling_.lens.seen(straight);
    const cv::Matx33d& s = resampling_.fitToSource;
    return {s(0, 0) * seen.x + s(0, 1) * seen.y + s(0, 2),
            s(1, 0) * seen.x + s(1, 1) * seen.y + s(1, 2)};
}

double TwoPassResampling::crossing(double u, double y) const
{
    // Where the map without the lens takes column u to row y:
    // m10 u + m11 v + m12 = y (m20 u + m21 v + m22), solved for v.
    const cv::Matx33d& m = projective_;
    double v = (y * (m(2, 0) * u + m(2, 2)) - m(1, 0) * u - m(1, 2)) / (m(1, 1) - y * m(2, 1));
    // Through a lens, Newton's steps from there along the column.
    if (resampling_.lens.k != 0)
        for (int step = 0; step < 8; ++step) {
            const double slope = Source(u, v + 0.5).y - Source(u, v - 0.5).y;
            const double change = (Source(u, v).y - y) / slope;
            v -= change;
            if (std::abs(change) < 1e-4)
                break;
        }
    return Source(u, v).x;
}

void TwoPassResampling::Across(int y, const std::uint8_t* row, std::int16_t* samples)
{
    Scratch& s = scratch_;
    // A position a pixel or more beyond the row's ends takes its edge pixel
    // from all four taps.
    fillPositions(
        outputWidth_, -2, sourceWidth_, [&](int u) { return crossing(u, y); }, s);
    s.padded.resize(3 * std::size_t(sourceWidth_ + 2 * Padding));
    std::uint8_t* const pixels = s.padded.data() + 3 * Padding;
    std::memcpy(pixels, row, 3 * std::size_t(sourceWidth_));
    for (int i = 1; i <= Padding; ++i) {
        std::memcpy(pixels - 3 * i, row, 3);
        std::memcpy(pixels + 3 * (sourceWidth_ - 1 + i), row + 3 * (sourceWidth_ - 1), 3);
    }
    for (std::size_t u = 0; u < std::size_t(outputWidth_); ++u)
        acrossSample(pixels + 3 * (s.whole[u] - 1), weightsOf(s.phases[u]), samples + 3 * u);
}

void TwoPassResampling::Down(int v, const SampleRows& samples, std::uint8_t* out)
{
    Scratch& s = scratch_;
    fillPositions(
        outputWidth_, -2, sourceHeight_, [&](int u) { return Source(u, v).y; }, s);
    const int last = samples.first + int(samples.rows.size()) - 1;
    for (int u = 0; u < outputWidth_;) {
        // A run of columns that take their samples from the same four rows,
        // those about the one the run comes from, the view's edge rows
        // repeated beyond it.
        const int whole = s.whole[std::size_t(u)];
        const std::int16_t* tap[4];
        for (int i = 0; i < 4; ++i) {
            const int row = std::clamp(whole - 1 + i, 0, sourceHeight_ - 1);
            tap[i] =
                samples.rows[std::size_t(std::clamp(row, samples.first, last) - samples.first)];
        }
        for (; u < outputWidth_ && s.whole[std::size_t(u)] == whole; ++u)
            downPixel(tap[0] + 3 * u, tap[1] + 3 * u, tap[2] + 3 * u, tap[3] + 3 * u,
                      weightsOf(s.phases[std::size_t(u)]), out + 3 * u);
    }
}

} // namespace orva
