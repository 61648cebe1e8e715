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

void GhostHeadroom::Add(double lowest, double highest)
{
    ++below_[stepOf(-lowest, Steps)];
    ++above_[stepOf(highest - 1, Steps)];
    ++pixels_;
}

double GhostHeadroom::furthest(const std::array<std::uint64_t, Steps + 1>& counts) const
{
    const auto mayClip = static_cast<std::uint64_t>(ClippedShare * static_cast<double>(pixels_));
    std::uint64_t further = 0;
    int step = Steps;
    while (step > 0 && further + counts[step] <= mayClip)
        further += counts[step--];
    return static_cast<double>(step) / Steps;
}

double GhostHeadroom::Lowest() const
{
    return -furthest(below_);
}

double GhostHeadroom::Highest() const
{
    return 1 + furthest(above_);
}

} // namespace orva
