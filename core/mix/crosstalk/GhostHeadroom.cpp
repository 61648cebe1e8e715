#include "core/mix/crosstalk/GhostHeadroom.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

int stepOf(double beyond, int steps)
{
    return std::clamp(static_cast<int>(std::ceil(beyond * steps)), 0, steps);
}

} // namespace

void GhostHeadroom::count(Beyond& beyond, const ShownRange& extent)
{
    ++beyond.below[stepOf(-extent.lowest, Steps)];
    ++beyond.above[stepOf(extent.highest - 1, Steps)];
}

void GhostHeadroom::Add(const EyeExtents& extents)
{
    count(left_, extents.left);
    count(right_, extents.right);
    ++pixels_;
}

double GhostHeadroom::furthest(const Counts& counts) const
{
    const auto mayClip = static_cast<std::uint64_t>(ClippedShare * static_cast<double>(pixels_));
    std::uint64_t further = 0;
    int step = Steps;
    while (step > 0 && further + counts[step] <= mayClip)
        further += counts[step--];
    return static_cast<double>(step) / Steps;
}

ShownRange GhostHeadroom::rangeOf(const Beyond& beyond) const
{
    return {-furthest(beyond.below), 1 + furthest(beyond.above)};
}

} // namespace orva
