#include "simulation/SpectralModel.h"

#include "simulation/SpectralData.h"

#include <optional>
#include <utility>

namespace orva {
namespace {

constexpr double FirstNm = 400, LastNm = 700, StepNm = 0.25;

// D65's chromaticity x = 0.3127, y = 0.3290 at Y = 1.
constexpr Xyz D65White = {0.3127 / 0.3290, 1, (1 - 0.3127 - 0.3290) / 0.3290};

std::pair<LensColour, LensColour> lensesOf(Glasses glasses)
{
    switch (glasses) {
    case Glasses::RedCyan:
        return {LensColour::Red, LensColour::Cyan};
    case Glasses::GreenMagenta:
        return {LensColour::Green, LensColour::Magenta};
    case Glasses::AmberBlue:
        break;
    }
    return {LensColour::Amber, LensColour::Blue};
}

// XYZ of each primary's spectrum as given, through lens when there is one.
Matrix3 primariesThrough(const std::optional<SampledCurve>& lens)
{
    const auto spectra = LcdPrimarySpectra();
    Matrix3 xyz{};
    for (double nm = FirstNm; nm <= LastNm; nm += StepNm) {
        const Vec3 observer = Cie1931Observer(nm);
        const double passed = lens ? lens->At(nm, true) : 1;
        for (int k = 0; k < 3; ++k) {
            const double power = spectra[k].At(nm, false) * passed * StepNm;
            for (int i = 0; i < 3; ++i)
                xyz[i][k] += power * observer[i];
        }
    }
    return xyz;
}

Matrix3 scaledColumns(Matrix3 m, const Vec3& scales)
{
    for (auto& row : m)
        for (int k = 0; k < 3; ++k)
            row[k] *= scales[k];
    return m;
}

} // namespace

DisplayThroughGlasses SpectralDisplayThroughGlasses(Glasses glasses)
{
    const Matrix3 display = primariesThrough(std::nullopt);
    const Vec3 scales = Apply(Inverse(display), D65White);
    const auto [left, right] = lensesOf(glasses);
    return {scaledColumns(display, scales),
            scaledColumns(primariesThrough(LensTransmission(left)), scales),
            scaledColumns(primariesThrough(LensTransmission(right)), scales)};
}

} // namespace orva
