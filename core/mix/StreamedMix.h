#pragma once

#include "core/mix/Composer.h"
#include "core/mix/MixSettings.h"
#include "core/mix/StereoShift.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"

namespace orva {

// The size of the area of left and right that the settings' depth and up/down
// leave to mix; empty when they leave nothing. The result is as tall, and as
// wide as the composer makes it.
ResultSize StreamedMixSize(const RowSource& left, const RowSource& right,
                           const MixSettings& settings);

// Mixes left and right, placed by shift, into sink band by band, each band
// of result rows made by composer, top down with its place in the result;
// with an AnaglyphComposer the rows are those MixStereo gives for the same
// pictures and settings. Goes up the pictures when the
// sink stores its rows bottom-up and both sources can be read that way, else
// down. Sources that decode are read at the same time on two threads. A sink
// that shows each row gets them one by one, and is asked before each whether
// to stop. The result must not be empty. Throws whatever the sources and the
// sink throw.
void MixStreamed(RowSource& left, RowSource& right, const TStereoShift& shift,
                 const Composer& composer, RowSink& sink);

} // namespace orva
