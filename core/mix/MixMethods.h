#pragma once

#include "core/mix/Glasses.h"
#include "core/mix/MixSettings.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <optional>
#include <span>
#include <string>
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
    // The method's projection matrix for the glasses, in linear light.
    Projection,
    // Each output channel the sum, in linear light, of a curve of every
    // input channel of both views: the faithful curves for the glasses.
    Curves,
};

// A method's projection matrix for each pair of glasses, in Glasses order;
// none for a pair it is not made for.
using MatricesByGlasses = std::array<std::optional<ProjectionMatrix>, GlassesCount>;

// One way of mixing two views into an anaglyph.
struct MixMethod {
    // Its names on the command line: the first is the one help text gives,
    // the second (empty if none) another spelling.
    std::array<std::string_view, 2> names;
    MixKernel kernel;
    // Whether the channel offsets change its result. They name output
    // channels whatever the glasses: the red offset moves output red.
    bool usesOffsets;
    // The only glasses it is made for; empty: any. A method that projects
    // leaves it empty: it is made for the glasses it has a matrix for.
    std::optional<Glasses> onlyFor;
    // For a method that projects, its matrix for each pair of glasses.
    MatricesByGlasses matrices{};
    // Its index in the table, which the table numbers itself.
    TMixMode mode{};
};

// Every method, in TMixMode order.
std::span<const MixMethod> MixMethods();

const MixMethod& MixMethodOf(TMixMode mode);

// Whether the method is made for the glasses.
bool IsMadeFor(const MixMethod& method, Glasses glasses);

// The names of the glasses the method is made for, joined by "or".
std::string GlassesMadeFor(const MixMethod& method);

// The projection matrix of a method that projects, for glasses it is made for.
const ProjectionMatrix& MatrixOf(const MixMethod& method, Glasses glasses);

// The method a command-line name names, if any.
const MixMethod* FindMixMethod(std::string_view name);

// Each method's first name, in table order.
std::vector<std::string_view> MixMethodNames();

} // namespace orva
