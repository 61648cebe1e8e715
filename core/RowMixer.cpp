#include "RowMixer.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

ChannelTable offsetTable(const GammaTable& gamma, int offset)
{
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = gamma[std::clamp(v - offset, 0, 255)];
    return table;
}

// Red from the left picture's green and blue, lifted by a 1/1.5 power so that
// the red eye sees about as much light as the cyan one; s = 7 × green + 3 × blue.
std::array<std::uint8_t, 2551> optimisedRedTable(const GammaTable& gamma, int offset)
{
    std::array<std::uint8_t, 2551> table;
    for (int s = 0; s <= 2550; ++s) {
        const auto red = static_cast<int>(std::nearbyint(255 * std::pow(s / 2550.0, 1 / 1.5)));
        table[s] = gamma[std::clamp(red - offset, 0, 255)];
    }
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
    case TMixMode::mmDubois:
        // The projection has no use for channel offsets, as mono mode has none.
        if (!dubois_)
            dubois_.emplace(gamma_);
        break;
    case TMixMode::mmOptimised:
        optimisedRed_ = optimisedRedTable(gamma_, offsets.red);
        green_ = offsetTable(gamma_, offsets.green);
        blue_ = offsetTable(gamma_, offsets.blue);
        break;
    }
}

void RowMixer::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const
{
    const std::uint8_t* const end = out + 3 * static_cast<std::ptrdiff_t>(count);
    switch (mode_) {
    case TMixMode::mmColour:
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = red_[left[2]];
        }
        break;
    case TMixMode::mmMono:
        for (; out != end; out += 3, left += 3, right += 3) {
            const std::uint8_t cyan = rightSum_[right[0] + right[1] + right[2]];
            out[0] = cyan;
            out[1] = cyan;
            out[2] = leftSum_[left[0] + left[1] + left[2]];
        }
        break;
    case TMixMode::mmHalfColour:
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = leftSum_[left[0] + left[1] + left[2]];
        }
        break;
    case TMixMode::mmDubois:
        dubois_->MixRow(left, right, out, count);
        break;
    case TMixMode::mmOptimised:
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = optimisedRed_[7 * left[1] + 3 * left[0]];
        }
        break;
    }
}

} // namespace orva
