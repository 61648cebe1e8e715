#pragma once

#include "core/mix/crosstalk/CrosstalkCanceller.h"

#include <array>
#include <cstdint>

namespace orva {

// Gathers how far an anaglyph's cancelled values go below 0 and above 1, for
// each eye's channels (a reduced copy of it is enough), and finds the ranges
// to show so that almost nothing is clipped: all but the ClippedShare of the
// pixels furthest out at each end keep every cancelled value.
class GhostHeadroom {
public:
    // The share of pixels that may be clipped at each end, so that a few
    // bright specks on black do not grey the whole picture.
    static constexpr double ClippedShare = 0.05;

    void Add(const EyeExtents& extents);

    ShownRange Left() const { return rangeOf(left_); }
    ShownRange Right() const { return rangeOf(right_); }

private:
    // Pixels by how far beyond 0 or 1 they go, in steps of 1 / Steps; the
    // furthest step holds all further.
    static constexpr int Steps = 1000;
    using Counts = std::array<std::uint64_t, Steps + 1>;
    struct Beyond {
        Counts below{};
        Counts above{};
    };

    static void count(Beyond& beyond, const ShownRange& extent);
    ShownRange rangeOf(const Beyond& beyond) const;
    double furthest(const Counts& counts) const;

    Beyond left_, right_;
    std::uint64_t pixels_ = 0;
};

} // namespace orva
