#include "align/DepthRange.h"

#include <algorithm>

namespace orva {
namespace {

// Share of the distances left out at each end.
constexpr double Stray = 0.02;

} // namespace

DepthRange FindDepthRange(const std::vector<double>& distances)
{
    if (distances.empty())
        return {};
    std::vector<double> sorted = distances;
    std::sort(sorted.begin(), sorted.end());
    const auto last = static_cast<double>(sorted.size() - 1);
    return {sorted[static_cast<std::size_t>(Stray * last)],
            sorted[static_cast<std::size_t>((1 - Stray) * last + 0.5)]};
}

} // namespace orva
