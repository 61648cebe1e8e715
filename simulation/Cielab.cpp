#include "simulation/Cielab.h"

#include <cmath>
#include <numbers>

namespace orva {
namespace {

constexpr double Epsilon = 6.0 / 29;

double labCurve(double ratio)
{
    if (ratio > Epsilon * Epsilon * Epsilon)
        return std::cbrt(ratio);
    return ratio / (3 * Epsilon * Epsilon) + 4.0 / 29;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The hue angle in degrees, 0..360; 0 for a neutral colour.
double hueDegrees(double b, double aPrime)
{
    if (b == 0 && aPrime == 0)
        return 0;
    const double angle = std::atan2(b, aPrime) * 180 / std::numbers::pi;
    return angle < 0 ? angle + 360 : angle;
}

double seventhPowerShare(double chroma)
{
    const double c7 = std::pow(chroma, 7);
    return std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
}

} // namespace

Lab XyzToLab(const Xyz& xyz, const Xyz& white)
{
    const double fx = labCurve(xyz[0] / white[0]);
    const double fy = labCurve(xyz[1] / white[1]);
    const double fz = labCurve(xyz[2] / white[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& first, const Lab& second)
{
    // The a* axis stretched for neutral colours, then chroma and hue of each.
    const double meanChroma = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    const double g = 0.5 * (1 - seventhPowerShare(meanChroma));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double c1 = std::hypot(a1, first.b), c2 = std::hypot(a2, second.b);
    const double h1 = hueDegrees(first.b, a1), h2 = hueDegrees(second.b, a2);

    const bool neutral = c1 * c2 == 0;
    double hueStep = h2 - h1;
    if (neutral)
        hueStep = 0;
    else if (hueStep > 180)
        hueStep -= 360;
    else if (hueStep < -180)
        hueStep += 360;
    const double deltaL = second.L - first.L;
    const double deltaC = c2 - c1;
    const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(radians(hueStep / 2));

    const double meanL = (first.L + second.L) / 2;
    const double meanC = (c1 + c2) / 2;
    double meanH = h1 + h2;
    if (!neutral) {
        if (std::abs(h1 - h2) <= 180)
            meanH /= 2;
        else
            meanH = (meanH < 360 ? meanH + 360 : meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) +
                     0.24 * std::cos(radians(2 * meanH)) + 0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rotationTerm = -std::sin(radians(2 * rotation)) * 2 * seventhPowerShare(meanC);
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;

    const double l = deltaL / sl, c = deltaC / sc, h = deltaH / sh;
    return std::sqrt(l * l + c * c + h * h + rotationTerm * c * h);
}

} // namespace orva
