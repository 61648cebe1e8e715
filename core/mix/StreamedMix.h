#pragma once

#include "core/mix/MixSettings.h"
#include "core/mix/StereoShift.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"

namespace orva {

// The result size of a mix of left and right with settings; empty when the
// shifts leave nothing to mix.
ResultSize StreamedMixSize(const RowSource& left, const RowSource& right,
                           const MixSettings& settings);

// Mixes left and right into sink band by band, with the row kernel the
// window's mix uses: the rows are those MixStereo gives for the same pictures
// and settings. Goes up the pictures when the sink stores its rows bottom-up
// and both sources can be read that way, else down. Sources that decode are
// read at the same time on two threads. The result must not be empty.
// Throws whatever the sources and the sink throw.
void MixStreamed(RowSource& left, RowSource& right, const MixSettings& settings, RowSink& sink);

} // namespace orva
