#include "RowMixer.h"

#include <algorithm>

namespace orva {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

// Pixels per pass of the modes that sum a pixel's channels.
constexpr int SumChunk = 256;

// Summing a pixel's three channels vectorises only with byte shuffles, which
// baseline x86-64 lacks, so the loader picks an AVX2 build of this loop where
// the processor has it. Kept apart from the table look-ups, which do not
// vectorise, it runs about twice as fast as summing inside them.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void channelSums(const std::uint8_t* __restrict pixels, std::uint16_t* __restrict sums, int count)
{
    for (int i = 0; i < count; ++i)
        sums[i] = static_cast<std::uint16_t>(pixels[3 * i] + pixels[3 * i + 1] + pixels[3 * i + 2]);
}

ChannelTable offsetTable(const GammaTable& gamma, int offset)
{
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = gamma[std::clamp(v - offset, 0, 255)];
    return table;
}

} // namespace

RowMixer::RowMixer(const GammaTable& gamma) : gamma_(gamma)
{
    for (int s = 0; s <= 765; ++s)
        rightSum_[s] = gamma_[third(s)];
}

void RowMixer::SetMode(TMixMode mode, ChannelOffsets offsets)
{
    if (built_ && mode == mode_ && offsets == offsets_)
        return;
    mode_ = mode;
    offsets_ = offsets;
    built_ = true;
    switch (mode) {
    case TMixMode::mmColour:
        red_ = offsetTable(gamma_, offsets.red);
        green_ = offsetTable(gamma_, offsets.green);
        blue_ = offsetTable(gamma_, offsets.blue);
        break;
    case TMixMode::mmMono:
        leftSum_ = rightSum_;
        break;
    case TMixMode::mmHalfColour:
        // The left picture's mean brightness, raised by 32 and lowered by the red offset.
        for (int s = 0; s <= 765; ++s)
            leftSum_[s] = gamma_[third(std::clamp(s + 96 - 3 * offsets.red, 0, 765))];
        green_ = offsetTable(gamma_, offsets.green);
        blue_ = offsetTable(gamma_, offsets.blue);
        break;
    }
}

void RowMixer::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const
{
    if (mode_ == TMixMode::mmColour) {
        const std::uint8_t* const end = out + 3 * static_cast<std::ptrdiff_t>(count);
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = red_[left[2]];
        }
        return;
    }
    std::uint16_t leftSums[SumChunk], rightSums[SumChunk];
    for (int first = 0; first < count; first += SumChunk) {
        const int n = std::min(SumChunk, count - first);
        const std::uint8_t* l = left + 3 * static_cast<std::ptrdiff_t>(first);
        const std::uint8_t* r = right + 3 * static_cast<std::ptrdiff_t>(first);
        std::uint8_t* o = out + 3 * static_cast<std::ptrdiff_t>(first);
        channelSums(l, leftSums, n);
        if (mode_ == TMixMode::mmMono) {
            channelSums(r, rightSums, n);
            for (int i = 0; i < n; ++i, o += 3) {
                const std::uint8_t cyan = rightSum_[rightSums[i]];
                o[0] = cyan;
                o[1] = cyan;
                o[2] = leftSum_[leftSums[i]];
            }
        } else {
            for (int i = 0; i < n; ++i, o += 3, r += 3) {
                o[0] = blue_[r[0]];
                o[1] = green_[r[1]];
                o[2] = leftSum_[leftSums[i]];
            }
        }
    }
}

} // namespace orva
