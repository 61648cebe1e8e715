#pragma once

#include "core/mix/MixSettings.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orva {

// How a method makes a row; RowMixer holds them all. Said here of red/cyan
// glasses: for others, the left view goes to the channels the left filter
// passes (GlassesFilters) and the right view to the rest, alike.
enum class MixKernel {
    // Red from the left view's red, green and blue from the right view's.
    Colour,
    // Red the left view's mean, green and blue the right view's.
    Mono,
    // Red the left view's mean lifted by 32, green and blue from the right view.
    HalfColour,
    // Red from the left view's green and blue through a power curve, green and
    // blue from the right view.
    OptimisedRed,
    // Dubois's projection for the glasses, in linear light.
    Projection,
    // Each output channel the sum, in linear light, of a curve of every
    // input channel of both views: the faithful curves for the glasses.
    Curves,
};

// One way of mixing two views into an anaglyph.
struct MixMethod {
    TMixMode mode;
    // Its names on the command line: the first is the one help text gives,
    // the second (empty if none) another spelling.
    std::array<std::string_view, 2> names;
    MixKernel kernel;
    // Whether the channel offsets change its result. They name output
    // channels whatever the glasses: the red offset moves output red.
    bool usesOffsets;
    // The only glasses it is made for; empty: any.
    std::optional<Glasses> onlyFor;
};

// Every method, in TMixMode order.
std::span<const MixMethod> MixMethods();

const MixMethod& MixMethodOf(TMixMode mode);

// The method a command-line name names, if any.
const MixMethod* FindMixMethod(std::string_view name);

// Each method's first name, in table order.
std::vector<std::string_view> MixMethodNames();

} // namespace orva
