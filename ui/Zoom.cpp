#include "ui/Zoom.h"

#include <cfenv>
#include <cmath>

namespace orva {

int ZoomedLength(int length, float zoom)
{
    const long double product = static_cast<long double>(length) * static_cast<long double>(zoom);
    // The default rounding mode, to nearest with ties to even.
    return static_cast<int>(std::nearbyint(product));
}

} // namespace orva
