#pragma once

#include "core/mix/projection/ProjectionMatrix.h"
#include "simulation/DisplayThroughGlasses.h"

namespace orva {

// Dubois's least-squares projection (2001): the 3 × 6 matrix P, on linear
// light, for which the anaglyph P × (left, right), seen through each filter,
// comes closest in XYZ to each eye's view seen without glasses, over all
// colours alike: it minimises |left filter × P − [display, 0]|² +
// |right filter × P − [0, display]|² (Frobenius norm). Each row is then
// divided by its sum, so that white in both views gives white, as Dubois
// scales it.
ProjectionMatrix LeastSquaresProjection(const DisplayThroughGlasses& data);

} // namespace orva
