#pragma once

#include "core/mix/projection/ProjectionMatrix.h"

#include <string>
#include <string_view>

namespace orva {

// The text form of a GivenProjection:
//   # comments run from '#' to the end of the line; blank lines are skipped
//   encoded            optional, before the rows: "linear" (the default) or
//                      "encoded", what the coefficients weigh
//   0.456 0.500 0.176 -0.043 -0.088 -0.002    output red
//   ...                                       output green, then blue
// Each row holds six numbers: the weights of the left view's red, green and
// blue, then the right view's.

// Throws FileError naming fileName, with the line at fault in its reason,
// for text that is not such a matrix or whose rows add up, in absolute
// value, beyond ExactCoefficientSumLimit.
GivenProjection ParseMatrixText(std::string_view text, const std::string& fileName);

// ParseMatrixText of the file at path, which is read no further than 64 KiB;
// throws FileError when it cannot be read, is a directory or is longer.
GivenProjection ReadMatrixFile(const std::string& path);

} // namespace orva
