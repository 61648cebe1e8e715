#pragma once

#include <array>
#include <cstdint>

namespace orva {

// Gathers the range of an anaglyph's cancelled values (a reduced copy is
// enough) and finds which range to show over the display's 0..1 so that
// almost nothing is clipped: all but the ClippedShare of the pixels furthest
// below 0, and as many furthest above 1, keep every cancelled value.
class GhostHeadroom {
public:
    // The share of pixels that may be clipped at each end: a few bright
    // specks on black should not grey the whole picture.
    static constexpr double ClippedShare = 0.005;

    // One pixel's lowest and highest cancelled channel, in linear light.
    void Add(double lowest, double highest);

    double Lowest() const;
    double Highest() const;

private:
    // Pixels by how far below 0 and above 1 they go, in steps of 1 / Steps;
    // the furthest step holds all further.
    static constexpr int Steps = 1000;

    double furthest(const std::array<std::uint64_t, Steps + 1>& counts) const;

    std::array<std::uint64_t, Steps + 1> below_{};
    std::array<std::uint64_t, Steps + 1> above_{};
    std::uint64_t pixels_ = 0;
};

} // namespace orva
