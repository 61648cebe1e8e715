#include "core/mix/StereoShift.h"

#include <cstdlib>

namespace orva {
namespace {

struct AxisShift {
    std::int32_t left;
    std::int32_t right;
    std::int32_t margin;
};

// The odd pixel goes to the right picture; the two axes push it in opposite
// senses, which is what oddStepFollowsSign selects.
AxisShift splitAxis(std::int32_t value, bool oddStepFollowsSign)
{
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    const auto half = static_cast<std::int32_t>(magnitude / 2);
    const std::int32_t left = value > 0 ? -half : half;
    std::int32_t right = left;
    if (magnitude % 2 == 1) {
        const bool increase = (left < 0) == oddStepFollowsSign;
        right += increase ? 1 : -1;
    }
    const std::int32_t margin = std::abs(right) > std::abs(left) ? std::abs(right) : std::abs(left);
    return {left, right, margin};
}

} // namespace

TStereoShift SplitShift(std::int32_t d, std::int32_t u)
{
    const AxisShift x = splitAxis(d, true);
    const AxisShift y = splitAxis(u, false);
    return {x.left, x.right, y.left, y.right, x.margin, y.margin};
}

ResultSize StereoSize(std::int32_t imgWidth, std::int32_t imgHeight, const TStereoShift& shift)
{
    return {std::int64_t{imgWidth} - 2 * std::int64_t{shift.MarginX},
            std::int64_t{imgHeight} - 2 * std::int64_t{shift.MarginY}};
}

} // namespace orva
