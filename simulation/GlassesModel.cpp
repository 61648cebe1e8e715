#include "simulation/GlassesModel.h"

#include "simulation/SpectralModel.h"

namespace orva {

GlassesModel ModelOf(Glasses glasses)
{
    if (glasses == Glasses::RedCyan)
        return {MeasuredRedCyanLcd(), false,
                "an LCD measured through red/cyan glasses (Zhang and McAllister 2006)"};
    return {SpectralDisplayThroughGlasses(glasses), true,
            "approximate: a typical LCD's primary spectra through lens transmissions digitised "
            "from Woods and Harris (2010), CIE 1931 observer"};
}

} // namespace orva
