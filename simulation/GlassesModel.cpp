#include "simulation/GlassesModel.h"

#include "simulation/SpectralModel.h"

namespace orva {

GlassesModel ModelOf(Glasses glasses)
{
    if (glasses == Glasses::RedCyan)
        return {MeasuredRedCyanLcd(), false,
                "an LCD measured through red/cyan glasses (Zhang and McAllister 2006)"};
    return {SpectralDisplayThroughGlasses(glasses), true,
            "a typical LCD's primary spectra through lens transmissions digitised from Woods and "
            "Harris (2010), with the CIE 1931 observer"};
}

PerEye PlainLeak(const AnaglyphViewer& viewer, Glasses glasses)
{
    LinearRgb leftChannels{}, rightChannels{};
    for (int c = 0; c < 3; ++c) {
        const bool left = GlassesFiltersOf(glasses).leftPasses[c];
        leftChannels[c] = left ? 1 : 0;
        rightChannels[c] = left ? 0 : 1;
    }
    return {viewer.RelativeLuminance(Eye::Left, rightChannels) /
                viewer.RelativeLuminance(Eye::Left, leftChannels),
            viewer.RelativeLuminance(Eye::Right, leftChannels) /
                viewer.RelativeLuminance(Eye::Right, rightChannels)};
}

} // namespace orva
