#pragma once

#include <array>

namespace orva {

// A linear projection of a stereo pixel's six channels to one pixel's three,
// taken in linear light: rows are output red, green, blue; columns left red,
// green, blue, then right red, green, blue.
using ProjectionMatrix = std::array<std::array<double, 6>, 3>;

// Linear light added to each output channel (red, green, blue) of a
// projection before it is clipped, as if weighing an input that is always 1.
using ChannelLift = std::array<double, 3>;

// What a matrix's coefficients weigh: linear light, or the sRGB-encoded
// values as a picture stores them.
enum class MatrixValues { Linear, Encoded };

// A projection given in place of a method's.
struct GivenProjection {
    ProjectionMatrix matrix{};
    MatrixValues values = MatrixValues::Linear;

    friend bool operator==(const GivenProjection&, const GivenProjection&) = default;
};

// Whether every row's coefficients, with its channel's lift, add up, in
// absolute value, to at most limit; false where a coefficient is not a number.
bool RowsWithin(const ProjectionMatrix& matrix, double limit, const ChannelLift& lift = {});

} // namespace orva
