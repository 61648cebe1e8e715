#pragma once

#include "core/mix/Glasses.h"
#include "core/mix/crosstalk/GhostLeaks.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <optional>

namespace orva {

// A method, by the index of its row in MixMethods. The enumerators name the
// rows the code picks by name: the three states of the mode check box, in its
// state order (unchecked, checked, grayed), followed by methods only the
// command-line mixer offers; a row past them has its index as its mode.
enum class TMixMode {
    mmColour = 0,
    mmMono = 1,
    mmHalfColour = 2,
    mmDubois = 3,
    mmOptimised = 4,
    mmFaithful = 5
};

// Channel offsets: red −128..128, green and blue −64..64.
struct ChannelOffsets {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const ChannelOffsets&, const ChannelOffsets&) = default;
};

// Everything a mix is made with, when no window can change it midway.
struct MixSettings {
    TMixMode mode = TMixMode::mmMono;
    Glasses glasses = Glasses::RedCyan;
    // Mixes in place of the mode's method when given, whatever the glasses
    // and channel offsets.
    std::optional<GivenProjection> projection;
    ChannelOffsets offsets;
    int gamma = 0;
    // Cancels the ghosts of the glasses after mixing, when given.
    std::optional<GhostCancelling> ghost;
    int depth = 0;
    int upDown = 0;
};

} // namespace orva
