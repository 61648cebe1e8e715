#pragma once

#include <vector>

namespace orva {

// Horizontal distances (right view against left, px) of the nearest and the
// farthest details: the far background lies furthest right in the right view.
struct DepthRange {
    double nearest = 0;
    double farthest = 0;
};

// The range of the distances of matched details, leaving out the few at
// either end that may be mismatches.
DepthRange FindDepthRange(const std::vector<double>& distances);

} // namespace orva
