#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace orva {

// The pairs of filters an anaglyph is seen through, the left eye's first.
enum class Glasses { RedCyan, GreenMagenta, AmberBlue };

inline constexpr std::size_t GlassesCount = 3;

// What a pair of glasses lets each eye see: every kernel routes the left view
// to the output channels the left filter passes and the right view to the
// others.
struct GlassesFilters {
    Glasses glasses;
    // Its name on the command line.
    std::string_view name;
    // Whether the left filter passes output red, green and blue.
    std::array<bool, 3> leftPasses;
    // The luminance each eye sees of the display's red, green and blue at
    // full drive, the display's white through its own filter being 1.
    std::array<double, 3> leftSees;
    std::array<double, 3> rightSees;
};

// Every pair of glasses, in Glasses order.
std::span<const GlassesFilters> AllGlasses();

const GlassesFilters& GlassesFiltersOf(Glasses glasses);

// Each pair's name, in table order.
std::vector<std::string_view> GlassesNames();

} // namespace orva
