#pragma once

#include "core/mix/Glasses.h"
#include "simulation/AnaglyphViewer.h"
#include "simulation/DisplayThroughGlasses.h"

#include <string_view>

namespace orva {

// The data a pair of glasses is simulated with.
struct GlassesModel {
    DisplayThroughGlasses data;
    // Made from digitised spectra rather than measured through the glasses:
    // its figures are approximate.
    bool approximate = false;
    // One line naming the data's source.
    std::string_view source;
};

// Red/cyan on the measured LCD; the others on the spectral model.
GlassesModel ModelOf(Glasses glasses);

// The luminance each eye sees from the output channels meant for the other
// eye at full drive, over that from its own channels at full drive: the
// ghost that the plain split of the channels leaves on black.
PerEye PlainLeak(const AnaglyphViewer& viewer, Glasses glasses);

} // namespace orva
