#include "simulation/SampledCurve.h"

#include <algorithm>
#include <iterator>

namespace orva {

double SampledCurve::At(double wavelength, bool holdEnds) const
{
    if (wavelength < wavelengths.front())
        return holdEnds ? values.front() : 0;
    if (wavelength > wavelengths.back())
        return holdEnds ? values.back() : 0;
    const auto above = std::upper_bound(wavelengths.begin(), wavelengths.end(), wavelength);
    if (above == wavelengths.end())
        return values.back();
    const auto i = static_cast<std::size_t>(std::distance(wavelengths.begin(), above));
    const double share = (wavelength - wavelengths[i - 1]) / (wavelengths[i] - wavelengths[i - 1]);
    return values[i - 1] + share * (values[i] - values[i - 1]);
}

} // namespace orva
