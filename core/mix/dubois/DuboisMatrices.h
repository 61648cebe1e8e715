#pragma once

#include <array>

namespace orva {

// Dubois's least-squares red/cyan projection (2001): each output channel is a
// weighted sum of all six input channels, taken in linear light, clipped and
// encoded back to sRGB. Rows are output red, green, blue; columns input red,
// green, blue.
using ProjectionMatrix = std::array<std::array<double, 3>, 3>;

inline constexpr ProjectionMatrix DuboisLeft{{{0.456100, 0.500484, 0.176381},
                                              {-0.0400822, -0.0378246, -0.0157589},
                                              {-0.0152161, -0.0205971, -0.00546856}}};
inline constexpr ProjectionMatrix DuboisRight{{{-0.0434706, -0.0879388, -0.00155529},
                                               {0.378476, 0.73364, -0.0184503},
                                               {-0.0721527, -0.112961, 1.2264}}};

} // namespace orva
