#include "core/mix/GammaTable.h"

#include <cmath>

namespace orva {

GammaTable BuildGammaTable(int p)
{
    GammaTable table{};
    table[0] = 0;
    for (int i = 1; i <= 255; ++i) {
        // Every quantity is a multiple of 1/16384, so double arithmetic is exact
        // and the ties below really are halves.
        const double a = std::fabs((127 - i) * 0.0078125);
        const double c = 1.0 - a * a;
        double v = i - p * c;
        if (!(v >= 0))
            v = 0;
        else if (v > 255)
            v = 255;
        // nearbyint rounds halves to the even neighbour in the default rounding mode.
        table[i] = static_cast<std::uint8_t>(std::nearbyint(v));
    }
    return table;
}

} // namespace orva
