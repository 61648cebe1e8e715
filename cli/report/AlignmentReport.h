#pragma once

#include "core/align/StereoAlignment.h"
#include "core/colour/ColourTransfer.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orva {

// The plain mix's values that bring the far background together, when the
// mixer can reach them.
struct PlainMixValues {
    int depth = 0;
    int upDown = 0;
};
std::optional<PlainMixValues> PlainMixValuesFor(const AlignmentEstimate& estimate);

// What a photographer should know about an estimate: depth spread over the
// comfortable 1/30 of the width, too few matches, vertical disparity that
// stays over 1 px.
std::vector<std::string> AlignmentWarnings(const AlignmentEstimate& estimate);

// "red gain 1.020, gamma 0.970; green …; blue …".
std::string ColourTransferText(const ColourTransfer& transfer);

// The full report --suggest prints, as lines of text or as one JSON object,
// with the colour transfer --match-colours would apply when colours is given.
void WriteAlignmentReport(const AlignmentEstimate& estimate, std::ostream& out,
                          const ColourFit* colours = nullptr);
// The settings echoed are the job's options, by name without the dashes:
// "settings": {"mode": "dubois", "align": true, ...}.
using EchoedSettings = std::span<const std::pair<std::string_view, std::string>>;
void WriteAlignmentJson(const AlignmentEstimate& estimate, std::ostream& out,
                        const ColourFit* colours = nullptr, EchoedSettings settings = {});

// One line for a batch run: what is left of the vertical disparity, and a
// flag when it stays over 1 px or the depth spread is over budget.
std::string AlignmentSummary(const AlignmentEstimate& estimate);

} // namespace orva
