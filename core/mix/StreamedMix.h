#pragma once

#include "core/bmp/BmpRowStream.h"
#include "core/files/SafeFileWriter.h"
#include "core/mix/MixSettings.h"
#include "core/mix/StereoShift.h"

namespace orva {

// The result size of a mix of left and right with settings; empty when the
// shifts leave nothing to mix.
ResultSize StreamedMixSize(const BmpRowStream& left, const BmpRowStream& right,
                           const MixSettings& settings);

// Mixes left and right into output as a complete BMP file, band by band, with
// the row kernel the window's mix uses: the bytes are those MixStereo and
// WriteBmpFile give for the same pictures and settings. The result must not
// be empty. Throws LoadError when an input cannot be read, WriteError when
// the output cannot be written; output is not committed.
void MixStreamed(BmpRowStream& left, BmpRowStream& right, const MixSettings& settings,
                 SafeFileWriter& output);

} // namespace orva
