#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orva {

// One channel's tone curve in encoded values v of 0 .. 1:
// v ↦ gain · v^gamma.
struct ChannelCurve {
    double gain = 1;
    double gamma = 1;
};

// What brings the right view's colours to the left view's: a curve for each
// channel (blue, green, red) and how many patch pairs it was fitted on.
struct ColourTransfer {
    std::array<ChannelCurve, 3> channels;
    int patches = 0;
};

// The mean of each channel (blue, green, red, 0 .. 255) of a small patch
// around a detail in the left view and around the same detail in the right.
struct PatchPair {
    std::array<double, 3> left{};
    std::array<double, 3> right{};
};

// The transfer fitted to patches, or why there is none.
struct ColourFit {
    std::optional<ColourTransfer> transfer;
    std::string problem;
};

// Fits each channel's curve by least squares on the logarithms of the patch
// means that neither view clips, then again without the quarter that fits
// worst. Gives a problem instead when too few patches are usable, or the
// curve found is implausible (gain or gamma far from 1).
ColourFit FitColourTransfer(std::span<const PatchPair> patches);

// A channel's curve as a table of the 256 encoded values, rounded and clamped.
std::array<std::uint8_t, 256> ToneTable(const ChannelCurve& curve);

} // namespace orva
