#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/Glasses.h"
#include "core/mix/crosstalk/GhostLeaks.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva {

// The lowest and highest cancelled value of each eye's channels in a pixel.
struct EyeExtents {
    ShownRange left{1, 0};
    ShownRange right{1, 0};
};

// Cancels the ghosts of an anaglyph. Each eye sees, besides its own channels,
// a little of the other eye's: its ghost. In linear light the channels of
// each eye are lowered alike, just enough that each eye sees only the light
// of its own view, leaks included both ways (a 2 × 2 system, solved once).
// Where a ghost falls on black the cancelled values go below 0: they are
// shown over a range wide enough to take them (GhostHeadroom), by one scale
// for every channel, which the cancelling needs, and with each eye's black
// raised as far as its own channels need.
//
// The leaks come from the glasses' profile (what each eye sees of each
// primary), scaled when given so that the whole leak into each eye is the
// given one while its split between the channels stays the profile's.
//
// A method that routes each view to its eye's channels is cancelled after
// it mixes: the other eye's channels are the ghost. A projection mixes before
// it clips, so it is cancelled within: the light each view's columns send to
// the other eye is the ghost.
class CrosstalkCanceller {
public:
    // Throws std::invalid_argument for a leak outside 0..MostGhostLeak.
    CrosstalkCanceller(Glasses glasses, std::optional<GhostLeaks> leaks, const GammaTable& gamma);

    // Cancels within the projection from now on (else after the mix).
    void CancelWithin(const ProjectionMatrix& projection);

    // The cancelled values' extent of a pixel, mixed (B, G, R bytes) or for a
    // projection from a pixel of each view.
    EyeExtents Extent(const std::uint8_t* mixed) const;
    EyeExtents Extent(const std::uint8_t* left, const std::uint8_t* right) const;

    // The cancelling of a mixed pixel as a projection whose left view is the
    // mixed pixel and whose right view is white, which gives each channel
    // its raised black: the fixed-point kernels then cancel as fast as they
    // mix, each eye's channels shown over its range.
    ProjectionMatrix AfterMixProjection(const GhostCancelling& shown) const;

    // Projects count pixels of each view into out, cancelled, shown likewise.
    void ProjectRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                    int count, const GhostCancelling& shown) const;

    const GhostLeaks& Leaks() const { return leaks_; }

private:
    // Output byte i's cancelled linear value is Σ_k weights_[i][k] × the
    // linear value of input byte k: the mixed pixel's B, G, R, or the left
    // view's then the right view's.
    using Weights = std::array<std::array<float, 6>, 3>;

    template <int Inputs>
    void cancelled(const std::uint8_t* const (&inputs)[2], std::array<float, 3>& linear) const;
    template <int Inputs> EyeExtents extentOf(const std::uint8_t* const (&inputs)[2]) const;
    static double scaleOf(const GhostCancelling& shown);
    double liftOf(int byte, const GhostCancelling& shown) const;
    template <int Inputs>
    void shownRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out, int count,
                  const GhostCancelling& shown) const;

    GhostLeaks leaks_;
    // Whether output byte i (B, G, R) is one of the left eye's channels.
    std::array<bool, 3> leftByte_{};
    // What each eye sees of the display's red, green and blue.
    std::array<double, 3> left_{}, right_{};
    // How much to lower the left and the right eye's channels per unit of
    // light reaching the left and the right eye from the other view.
    std::array<std::array<double, 2>, 2> lowering_{};
    Weights afterMix_{};
    std::optional<Weights> within_;
    std::array<float, 256> linear_{};
    // The output byte of a linear value v, at v × EncodeSteps, toned.
    static constexpr int EncodeSteps = 65535;
    std::vector<std::uint8_t> encode_;
};

} // namespace orva
