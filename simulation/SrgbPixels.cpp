#include "simulation/SrgbPixels.h"

#include "core/mix/projection/SrgbCurve.h"

#include <array>

namespace orva {
namespace {

const std::array<double, 256>& linearLevels()
{
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> table{};
        for (int level = 0; level < 256; ++level)
            table[level] = SrgbToLinear(level / 255.0);
        return table;
    }();
    return levels;
}

} // namespace

double LinearOfLevel(std::uint8_t level)
{
    return linearLevels()[level];
}

LinearRgb LinearOfPixel(const std::uint8_t* bgr)
{
    return {LinearOfLevel(bgr[2]), LinearOfLevel(bgr[1]), LinearOfLevel(bgr[0])};
}

} // namespace orva
