#include "core/mix/RowMixer.h"

#include "core/mix/FaithfulCurves.h"
#include "core/mix/KeyedTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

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

// Output bytes (B = 0, G = 1, R = 2) the left view feeds, one bit each.
unsigned leftBytesOf(const GlassesFilters& filters)
{
    unsigned bytes = 0;
    for (int byte = 0; byte < 3; ++byte)
        if (filters.leftPasses[2 - byte])
            bytes |= 1u << byte;
    return bytes;
}

// The pixel loops, one per kernel and routing: with the routing known at
// compile time each output byte is a single look-up from the view it comes
// from, as fast as a loop written for one pair of glasses.
template <unsigned LeftBytes> constexpr bool fromLeft(int byte)
{
    return (LeftBytes >> byte & 1u) != 0;
}

template <unsigned LeftBytes>
void colourPixels(const RowMixer::Tables& t, const std::uint8_t* left, const std::uint8_t* right,
                  std::uint8_t* out, int count)
{
    const std::uint8_t* const end = out + 3 * static_cast<std::ptrdiff_t>(count);
    for (; out != end; out += 3, left += 3, right += 3) {
        out[0] = t.channel[0][(fromLeft<LeftBytes>(0) ? left : right)[0]];
        out[1] = t.channel[1][(fromLeft<LeftBytes>(1) ? left : right)[1]];
        out[2] = t.channel[2][(fromLeft<LeftBytes>(2) ? left : right)[2]];
    }
}

template <unsigned LeftBytes>
void optimisedPixels(const RowMixer::Tables& t, const std::uint8_t* left, const std::uint8_t* right,
                     std::uint8_t* out, int count)
{
    const std::uint8_t* const end = out + 3 * static_cast<std::ptrdiff_t>(count);
    for (; out != end; out += 3, left += 3, right += 3) {
        const int leftIndex = 7 * left[1] + 3 * left[0];
        for (int byte = 0; byte < 3; ++byte)
            out[byte] = fromLeft<LeftBytes>(byte) ? t.optimisedRed[leftIndex]
                                                  : t.channel[byte][right[byte]];
    }
}

// Mono and half colour take a view's mean from the sum of its channels,
// summed ahead in chunks.
template <bool Half, unsigned LeftBytes>
void meanPixels(const RowMixer::Tables& t, const std::uint8_t* left, const std::uint8_t* right,
                std::uint8_t* out, int count)
{
    std::uint16_t leftSums[SumChunk], rightSums[SumChunk];
    for (int first = 0; first < count; first += SumChunk) {
        const int n = std::min(SumChunk, count - first);
        const std::uint8_t* l = left + 3 * static_cast<std::ptrdiff_t>(first);
        const std::uint8_t* r = right + 3 * static_cast<std::ptrdiff_t>(first);
        std::uint8_t* o = out + 3 * static_cast<std::ptrdiff_t>(first);
        channelSums(l, leftSums, n);
        if constexpr (!Half)
            channelSums(r, rightSums, n);
        for (int i = 0; i < n; ++i, o += 3, r += 3) {
            if constexpr (Half) {
                for (int byte = 0; byte < 3; ++byte)
                    o[byte] = fromLeft<LeftBytes>(byte) ? t.mean[byte][leftSums[i]]
                                                        : t.channel[byte][r[byte]];
            } else {
                // Mono's means are the same for every byte: one look-up a view.
                const std::uint8_t leftMean = t.mean[0][leftSums[i]];
                const std::uint8_t rightMean = t.mean[0][rightSums[i]];
                for (int byte = 0; byte < 3; ++byte)
                    o[byte] = fromLeft<LeftBytes>(byte) ? leftMean : rightMean;
            }
        }
    }
}

// A pixel loop's instances for every routing, indexed by the left view's
// bytes: instanceFor.operator()<LeftBytes>() gives each.
using PixelLoops = std::array<RowMixer::PixelLoop, 8>;

template <typename InstanceFor> constexpr PixelLoops loopsOf(InstanceFor instanceFor)
{
    return [&]<unsigned... LeftBytes>(std::integer_sequence<unsigned, LeftBytes...>)
    {
        return PixelLoops{instanceFor.template operator()<LeftBytes>()...};
    }
    (std::make_integer_sequence<unsigned, 8>{});
}

// What a kernel of look-ups fills for one output byte (B = 0, G = 1, R = 2),
// fed by the left view or the right one and lowered by its channel's offset.
using TableFill = void (*)(RowMixer::Tables&, const GammaTable&, int byte, bool fedByLeft,
                           int offset);

void fillColour(RowMixer::Tables& t, const GammaTable& gamma, int byte, bool, int offset)
{
    t.channel[byte] = offsetTable(gamma, offset);
}

// Plain means, one table for every byte.
void fillMono(RowMixer::Tables& t, const GammaTable& gamma, int byte, bool, int)
{
    if (byte == 0)
        t.mean[0] = meanTable(gamma, 0, 0);
}

void fillHalfColour(RowMixer::Tables& t, const GammaTable& gamma, int byte, bool fedByLeft,
                    int offset)
{
    if (fedByLeft)
        t.mean[byte] = meanTable(gamma, 32, offset);
    else
        t.channel[byte] = offsetTable(gamma, offset);
}

void fillOptimised(RowMixer::Tables& t, const GammaTable& gamma, int byte, bool fedByLeft,
                   int offset)
{
    if (fedByLeft)
        t.optimisedRed = optimisedRedTable(gamma, offset);
    else
        t.channel[byte] = offsetTable(gamma, offset);
}

} // namespace

// How the mixer readies a kernel for a method, glasses and channel offsets.
struct RowMixer::Kernel {
    MixKernel kernel;
    void (RowMixer::*use)(const Kernel&, const MixMethod&, const GlassesFilters&, ChannelOffsets);
    // For a kernel of look-ups: how it fills the tables, and its pixel loops.
    TableFill fill = nullptr;
    PixelLoops loops{};
};

const RowMixer::Kernel& RowMixer::KernelOf(MixKernel kernel)
{
    static constexpr auto kernels = std::to_array<Kernel>({
        {MixKernel::Colour, &RowMixer::useLookUps, &fillColour,
         loopsOf([]<unsigned L> { return &colourPixels<L>; })},
        {MixKernel::Mono, &RowMixer::useLookUps, &fillMono,
         loopsOf([]<unsigned L> { return &meanPixels<false, L>; })},
        {MixKernel::HalfColour, &RowMixer::useLookUps, &fillHalfColour,
         loopsOf([]<unsigned L> { return &meanPixels<true, L>; })},
        {MixKernel::OptimisedRed, &RowMixer::useLookUps, &fillOptimised,
         loopsOf([]<unsigned L> { return &optimisedPixels<L>; })},
        {MixKernel::Projection, &RowMixer::useMethodsProjection},
        {MixKernel::Curves, &RowMixer::useFaithfulCurves},
    });
    static_assert(InKeyOrder(kernels, &Kernel::kernel), "KernelOf finds a kernel at its index");
    return RowOfKey(kernels, kernel);
}

RowMixer::RowMixer(const GammaTable& gamma) : gamma_(gamma) {}

void RowMixer::SetMode(TMixMode mode, Glasses glasses, ChannelOffsets offsets)
{
    if (built_ && mode == mode_ && glasses == glasses_ && offsets == offsets_)
        return;
    const MixMethod& method = MixMethodOf(mode);
    const GlassesFilters& filters = GlassesFiltersOf(glasses);
    if (!IsMadeFor(method, glasses))
        throw std::invalid_argument("The " + std::string(method.names[0]) +
                                    " method is made only for " + GlassesMadeFor(method) +
                                    " glasses, not " + std::string(filters.name) + ".");
    const Kernel& kernel = KernelOf(method.kernel);
    (this->*kernel.use)(kernel, method, filters, offsets);
    mode_ = mode;
    glasses_ = glasses;
    offsets_ = offsets;
    built_ = true;
}

void RowMixer::SetProjection(const GivenProjection& projection)
{
    // A later SetMode builds its method's tables anew, whatever they were.
    built_ = false;
    if (projection.values == MatrixValues::Encoded) {
        encodedProjection_.emplace(gamma_, projection.matrix);
        rowLoop_ = &RowMixer::mixByEncodedProjection;
        return;
    }
    useLinearProjection(projection.matrix);
}

void RowMixer::useLookUps(const Kernel& kernel, const MixMethod&, const GlassesFilters& filters,
                          ChannelOffsets offsets)
{
    const std::array<int, 3> offsetOfByte{offsets.blue, offsets.green, offsets.red};
    const unsigned leftBytes = leftBytesOf(filters);
    for (int byte = 0; byte < 3; ++byte)
        kernel.fill(tables_, gamma_, byte, (leftBytes >> byte & 1u) != 0, offsetOfByte[byte]);
    pixelLoop_ = kernel.loops[leftBytes];
    rowLoop_ = &RowMixer::mixByLookUps;
}

void RowMixer::useMethodsProjection(const Kernel&, const MixMethod& method,
                                    const GlassesFilters& filters, ChannelOffsets)
{
    useLinearProjection(MatrixOf(method, filters.glasses));
}

void RowMixer::useLinearProjection(const ProjectionMatrix& matrix)
{
    if (!projection_ || projectionMatrix_ != matrix) {
        projection_.emplace(gamma_, matrix);
        projectionMatrix_ = matrix;
    }
    rowLoop_ = &RowMixer::mixByLinearProjection;
}

void RowMixer::useFaithfulCurves(const Kernel&, const MixMethod&, const GlassesFilters& filters,
                                 ChannelOffsets)
{
    if (!curves_ || curvesGlasses_ != filters.glasses) {
        curves_.emplace(gamma_, FaithfulCurvesOf(filters.glasses));
        curvesGlasses_ = filters.glasses;
    }
    rowLoop_ = &RowMixer::mixByCurves;
}

void RowMixer::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const
{
    (this->*rowLoop_)(left, right, out, count);
}

void RowMixer::mixByLookUps(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                            int count) const
{
    pixelLoop_(tables_, left, right, out, count);
}

void RowMixer::mixByLinearProjection(const std::uint8_t* left, const std::uint8_t* right,
                                     std::uint8_t* out, int count) const
{
    projection_->MixRow(left, right, out, count);
}

void RowMixer::mixByEncodedProjection(const std::uint8_t* left, const std::uint8_t* right,
                                      std::uint8_t* out, int count) const
{
    encodedProjection_->MixRow(left, right, out, count);
}

void RowMixer::mixByCurves(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                           int count) const
{
    curves_->MixRow(left, right, out, count);
}

} // namespace orva
