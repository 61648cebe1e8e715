#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/MixMethods.h"
#include "core/mix/MixSettings.h"
#include "core/mix/projection/CurveProjection.h"
#include "core/mix/projection/EncodedProjection.h"
#include "core/mix/projection/LinearProjection.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orva {

// Mixes rows of an anaglyph by the kernel of a mode's method (MixMethods),
// routed to the channels of the glasses. All per-pixel work is table
// look-ups; the tables follow the mode, glasses and channel offsets and are
// rebuilt only when those change.
class RowMixer {
public:
    // The look-up tables a method mixes by, each output byte's (B, G, R) its own.
    struct Tables {
        // Indexed by a channel value: T[clamp(v − offset)].
        std::array<std::array<std::uint8_t, 256>, 3> channel{};
        // Indexed by the sum of a pixel's three channels (0..765).
        std::array<std::array<std::uint8_t, 766>, 3> mean{};
        // Indexed by 7 × green + 3 × blue of the left pixel.
        std::array<std::uint8_t, 2551> optimisedRed{};
    };

    // Mixes count pixels by the tables; which one depends on the method and
    // on which output bytes the left view feeds.
    using PixelLoop = void (*)(const Tables&, const std::uint8_t*, const std::uint8_t*,
                               std::uint8_t*, int);

    explicit RowMixer(const GammaTable& gamma);

    // Throws std::invalid_argument for a method not made for the glasses.
    void SetMode(TMixMode mode, Glasses glasses, ChannelOffsets offsets);

    // Mixes by the given projection until the next SetMode. Throws
    // std::invalid_argument, saying why, for a matrix beyond the kernels' range.
    void SetProjection(const GivenProjection& projection);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    // A kernel's row in the table of kernels (RowMixer.cpp).
    struct Kernel;
    static const Kernel& KernelOf(MixKernel kernel);

    // Ready a kernel for a method, glasses and channel offsets.
    void useLookUps(const Kernel& kernel, const MixMethod& method, const GlassesFilters& filters,
                    ChannelOffsets offsets);
    void useMethodsProjection(const Kernel& kernel, const MixMethod& method,
                              const GlassesFilters& filters, ChannelOffsets offsets);
    void useFaithfulCurves(const Kernel& kernel, const MixMethod& method,
                           const GlassesFilters& filters, ChannelOffsets offsets);
    void useLinearProjection(const ProjectionMatrix& matrix);

    // The row loops MixRow runs by, one chosen as a kernel is readied.
    using RowLoop = void (RowMixer::*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*,
                                       int) const;
    void mixByLookUps(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const;
    void mixByLinearProjection(const std::uint8_t* left, const std::uint8_t* right,
                               std::uint8_t* out, int count) const;
    void mixByEncodedProjection(const std::uint8_t* left, const std::uint8_t* right,
                                std::uint8_t* out, int count) const;
    void mixByCurves(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                     int count) const;

    GammaTable gamma_;
    TMixMode mode_ = TMixMode::mmColour;
    Glasses glasses_ = Glasses::RedCyan;
    ChannelOffsets offsets_;
    bool built_ = false;
    RowLoop rowLoop_ = nullptr;
    Tables tables_;
    PixelLoop pixelLoop_ = nullptr;
    // Built on first use, for the matrix it was built for: the portable
    // kernel's tables are larger than all the others together.
    std::optional<LinearProjection> projection_;
    ProjectionMatrix projectionMatrix_{};
    // Built by SetProjection for a matrix on encoded values.
    std::optional<EncodedProjection> encodedProjection_;
    // Built on first use, for the glasses it was built for.
    std::optional<CurveProjection> curves_;
    Glasses curvesGlasses_ = Glasses::RedCyan;
};

// The integer nearest to s / 3; s / 3 never ends in a half.
constexpr int third(int s)
{
    return (s + 1) / 3;
}

} // namespace orva
