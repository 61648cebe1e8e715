/*
 * Turns a wanted sample distance into a mixer value by sign and parity alone.
 */
#include "core/align/ShiftValues.h"

namespace orva {

int DepthForDistance(int distance)
{
    if (distance % 2 == 0 || distance == -1)
        return -distance;
    // Distance 3 gives −5, and −3 gives 5.
    return distance > 0 ? -(distance + 2) : -distance + 2;
}

std::optional<int> UpDownForDistance(int distance)
{
    if (distance == -1)
        return std::nullopt;
    return -distance;
}

} // namespace orva
