#include "core/mix/RowMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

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

// Offsets are subtracted in 64 bits so that any int offset, not only those
// the controls allow, just pushes the channel to 0 or 255.
ChannelTable offsetTable(const GammaTable& gamma, int offset)
{
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = gamma[std::clamp<std::int64_t>(std::int64_t{v} - offset, 0, 255)];
    return table;
}

// A pixel's mean brightness from the sum s of its channels, raised by lift
// and lowered by offset.
std::array<std::uint8_t, 766> meanTable(const GammaTable& gamma, int lift, int offset)
{
    std::array<std::uint8_t, 766> table;
    for (int s = 0; s <= 765; ++s)
        table[s] = gamma[third(static_cast<int>(
            std::clamp<std::int64_t>(s + 3 * (lift - std::int64_t{offset}), 0, 765)))];
    return table;
}

// Red from the left picture's green and blue, lifted by a 1/1.5 power so that
// the red eye sees about as much light as the cyan one; s = 7 × green + 3 × blue.
std::array<std::uint8_t, 2551> optimisedRedTable(const GammaTable& gamma, int offset)
{
    std::array<std::uint8_t, 2551> table;
    for (int s = 0; s <= 2550; ++s) {
        const auto red = static_cast<int>(std::nearbyint(255 * std::pow(s / 2550.0, 1 / 1.5)));
        table[s] = gamma[std::clamp<std::int64_t>(std::int64_t{red} - offset, 0, 255)];
    }
    return table;
}

} // namespace

RowMixer::RowMixer(const GammaTable& gamma) : gamma_(gamma) {}

void RowMixer::SetMode(TMixMode mode, Glasses glasses, ChannelOffsets offsets)
{
    if (built_ && mode == mode_ && glasses == glasses_ && offsets == offsets_)
        return;
    const MixMethod& method = MixMethodOf(mode);
    const GlassesFilters& filters = GlassesFiltersOf(glasses);
    if (method.onlyFor && *method.onlyFor != glasses)
        throw std::invalid_argument("The " + std::string(method.names[0]) +
                                    " method is made only for " +
                                    std::string(GlassesFiltersOf(*method.onlyFor).name) +
                                    " glasses, not " + std::string(filters.name) + ".");
    mode_ = mode;
    glasses_ = glasses;
    kernel_ = method.kernel;
    offsets_ = offsets;
    built_ = true;
    encodedProjection_.reset();
    if (method.kernel == MixKernel::Projection) {
        useLinearProjection(filters.dubois);
        return;
    }
    const std::array<int, 3> offsetOfByte{offsets.blue, offsets.green, offsets.red};
    for (int byte = 0; byte < 3; ++byte) {
        const bool left = filters.leftPasses[2 - byte];
        const int offset = offsetOfByte[byte];
        switch (method.kernel) {
        case MixKernel::Colour:
            sources_[byte] = left ? Source::LeftChannel : Source::RightChannel;
            channel_[byte] = offsetTable(gamma_, offset);
            break;
        case MixKernel::Mono:
            sources_[byte] = left ? Source::LeftMean : Source::RightMean;
            mean_[byte] = meanTable(gamma_, 0, 0);
            break;
        case MixKernel::HalfColour:
            sources_[byte] = left ? Source::LeftMean : Source::RightChannel;
            if (left)
                mean_[byte] = meanTable(gamma_, 32, offset);
            else
                channel_[byte] = offsetTable(gamma_, offset);
            break;
        case MixKernel::OptimisedRed:
            sources_[byte] = left ? Source::OptimisedLeft : Source::RightChannel;
            if (left)
                optimisedRed_ = optimisedRedTable(gamma_, offset);
            else
                channel_[byte] = offsetTable(gamma_, offset);
            break;
        case MixKernel::Projection:
            break;
        }
    }
}

void RowMixer::SetProjection(const GivenProjection& projection)
{
    // A later SetMode builds its method's tables anew, whatever they were.
    built_ = false;
    kernel_ = MixKernel::Projection;
    if (projection.values == MatrixValues::Encoded) {
        encodedProjection_.emplace(gamma_, projection.matrix);
        return;
    }
    encodedProjection_.reset();
    useLinearProjection(projection.matrix);
}

void RowMixer::useLinearProjection(const ProjectionMatrix& matrix)
{
    if (!projection_ || projectionMatrix_ != matrix) {
        projection_.emplace(gamma_, matrix);
        projectionMatrix_ = matrix;
    }
}

void RowMixer::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const
{
    if (encodedProjection_) {
        encodedProjection_->MixRow(left, right, out, count);
        return;
    }
    if (kernel_ == MixKernel::Projection) {
        projection_->MixRow(left, right, out, count);
        return;
    }
    const auto uses = [this](Source source) {
        return std::find(sources_.begin(), sources_.end(), source) != sources_.end();
    };
    const bool leftMeans = uses(Source::LeftMean), rightMeans = uses(Source::RightMean);
    std::uint16_t leftSums[SumChunk], rightSums[SumChunk];
    for (int first = 0; first < count; first += SumChunk) {
        const int n = std::min(SumChunk, count - first);
        const std::uint8_t* l = left + 3 * static_cast<std::ptrdiff_t>(first);
        const std::uint8_t* r = right + 3 * static_cast<std::ptrdiff_t>(first);
        std::uint8_t* o = out + 3 * static_cast<std::ptrdiff_t>(first);
        if (leftMeans)
            channelSums(l, leftSums, n);
        if (rightMeans)
            channelSums(r, rightSums, n);
        for (int byte = 0; byte < 3; ++byte)
            mixChannel(byte, l, r, leftSums, rightSums, o, n);
    }
}

// One output channel of count pixels, a pass of its own: the loop holds a
// single look-up, however the glasses route the views.
void RowMixer::mixChannel(int byte, const std::uint8_t* left, const std::uint8_t* right,
                          const std::uint16_t* leftSums, const std::uint16_t* rightSums,
                          std::uint8_t* out, int count) const
{
    out += byte;
    switch (sources_[byte]) {
    case Source::LeftChannel:
    case Source::RightChannel: {
        const std::uint8_t* in = (sources_[byte] == Source::LeftChannel ? left : right) + byte;
        const ChannelTable& table = channel_[byte];
        for (int i = 0; i < count; ++i)
            out[3 * i] = table[in[3 * i]];
        break;
    }
    case Source::LeftMean:
    case Source::RightMean: {
        const std::uint16_t* sums = sources_[byte] == Source::LeftMean ? leftSums : rightSums;
        const auto& table = mean_[byte];
        for (int i = 0; i < count; ++i)
            out[3 * i] = table[sums[i]];
        break;
    }
    case Source::OptimisedLeft:
        for (int i = 0; i < count; ++i)
            out[3 * i] = optimisedRed_[7 * left[3 * i + 1] + 3 * left[3 * i]];
        break;
    }
}

} // namespace orva
