#pragma once

#include <algorithm>
#include <optional>

namespace orva {

// How much of the light meant for the other eye each eye's filter lets
// through, over what it lets through of its own: 0.155 is a 15.5 % ghost.
struct GhostLeaks {
    double left = 0;
    double right = 0;
};

// The most a leak may be: beyond it, cancelling would take most of the
// contrast a display has.
constexpr double MostGhostLeak = 0.5;

// The range of cancelled values, in linear light, that an eye's channels show
// over the display's 0..1: lowest below 0 raises their black and highest
// above 1 lowers their white, so that cancelling values are not clipped away.
struct ShownRange {
    double lowest = 0;
    double highest = 1;
};

// Cancelling the ghosts of an anaglyph: by the given leaks, or when none are
// given by those of the glasses' own profile; the ranges of the left and the
// right eye's channels are measured by the job from the picture.
struct GhostCancelling {
    std::optional<GhostLeaks> leaks;
    ShownRange left;
    ShownRange right;

    // The one scale every channel is shown by, which cancelling needs: the
    // wider of the two ranges fits the display's 0..1.
    double Contrast() const
    {
        return std::min(1 / (left.highest - left.lowest), 1 / (right.highest - right.lowest));
    }
    // How far an eye's black is raised, for its range at that scale.
    double RaisedBlack(const ShownRange& range) const { return -range.lowest * Contrast(); }
};

} // namespace orva
