#pragma once

#include "core/mix/Glasses.h"
#include "core/mix/crosstalk/GhostLeaks.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orva {

// The lowest and highest cancelled value of each eye's channels in a pixel.
struct EyeExtents {
    ShownRange left{1, 0};
    ShownRange right{1, 0};
};

// A cancelling as the fixed-point projection kernels take it: a projection
// whose lifts raise each eye's black, shown over the range it is given.
struct CancellingProjection {
    ProjectionMatrix matrix{};
    ChannelLift lift{};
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
    CrosstalkCanceller(Glasses glasses, std::optional<GhostLeaks> leaks);

    // Cancels within the projection from now on (else after the mix).
    void CancelWithin(const ProjectionMatrix& projection);

    // The cancelled values' extent of a pixel, mixed (B, G, R bytes) or for a
    // projection from a pixel of each view.
    EyeExtents Extent(const std::uint8_t* mixed) const;
    EyeExtents Extent(const std::uint8_t* left, const std::uint8_t* right) const;

    // The cancelling shown over shown's range, as a projection of the two
    // views when cancelled within, else of the mixed pixel as its left view
    // (its right view weighs nothing): the kernels then cancel as fast as they mix.
    CancellingProjection Projection(const GhostCancelling& shown) const;

    // shown, its ranges widened where its Projection would weigh more than
    // every projection kernel computes exactly (ExactCoefficientSumLimit, a
    // lift counting as a weight): the same cancelled values, shown at a lower
    // contrast. A projection of heavy weights, cancelled within, needs it.
    GhostCancelling WithinKernelRange(GhostCancelling shown) const;

private:
    // Output byte i's cancelled linear value is Σ_k weights_[i][k] × the
    // linear value of input byte k: the mixed pixel's B, G, R, or the left
    // view's then the right view's.
    using Weights = std::array<std::array<float, 6>, 3>;

    template <int Inputs>
    void cancelled(const std::uint8_t* const (&inputs)[2], std::array<float, 3>& linear) const;
    template <int Inputs> EyeExtents extentOf(const std::uint8_t* const (&inputs)[2]) const;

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
};

} // namespace orva
