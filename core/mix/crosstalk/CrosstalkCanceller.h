#pragma once

#include "core/mix/Glasses.h"
#include "core/mix/crosstalk/GhostLeaks.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva {

// Cancels the ghosts of an anaglyph's pixels. Each eye sees, besides its own
// channels, a little of the other eye's: its ghost. In linear light the
// channels of each eye are lowered alike, just enough that what each eye sees
// in all is what its own channels held, leaks included both ways (a 2 × 2
// system, solved once). Cancelled values go below 0 where a ghost falls on
// black: the range shown is widened to take them (GhostHeadroom).
//
// The leaks come from the glasses' profile (what each eye sees of each
// primary), scaled when given so that the whole leak into each eye is the
// given one while its split between the channels stays the profile's.
class CrosstalkCanceller {
public:
    // Throws std::invalid_argument for a leak outside 0..MostGhostLeak.
    CrosstalkCanceller(Glasses glasses, std::optional<GhostLeaks> leaks);

    // A projection whose result each eye sees without the other view's
    // light: the light each view's columns send to the other eye is
    // cancelled in the rows alike. A projection mixes before it clips, so
    // its ghosts are cancelled in it, not after it.
    ProjectionMatrix Cancelled(const ProjectionMatrix& matrix) const;

    // The lowest and the highest channel of the pixel (B, G, R bytes)
    // cancelled, in linear light.
    std::array<double, 2> Extent(const std::uint8_t* pixel) const;

    // Cancels count pixels in place, showing cancelled values lowest..highest
    // over the display's 0..1.
    void CancelRow(std::uint8_t* row, int count, double lowest, double highest) const;

    // The leaks it cancels.
    const GhostLeaks& Leaks() const { return leaks_; }

private:
    void cancelled(const std::uint8_t* pixel, std::array<float, 3>& linear) const;

    GhostLeaks leaks_;
    std::array<bool, 3> leftOwn_{};
    // What each eye sees of the display's red, green and blue.
    std::array<double, 3> left_{}, right_{};
    // How much to lower the left and the right eye's channels, per unit of
    // light reaching the left and the right eye from the other view:
    // t = lowering_ × ghost.
    std::array<std::array<double, 2>, 2> lowering_{};
    // The cancelled linear value of output byte i (B, G, R) is
    // Σ_k mix_[i][k] × linear value of byte k.
    std::array<std::array<float, 3>, 3> mix_{};
    std::array<float, 256> linear_{};
    // The sRGB byte of a linear value v, at v × EncodeSteps.
    static constexpr int EncodeSteps = 65535;
    std::vector<std::uint8_t> encode_;
};

} // namespace orva
