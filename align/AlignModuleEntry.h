#pragma once

#include "core/align/StereoAlignment.h"

#include <string>

namespace orva {

// What the aligner module offers the command-line mixer, which loads it only
// when a command aligns, so that a plain mix never loads OpenCV. Errors come
// back as a message ("cannot align: …"); nothing is thrown across the module's edge.
struct AlignModuleFunctions {
    bool (*estimate)(const PixelView& left, const PixelView& right, Convergence convergence,
                     AlignmentEstimate& estimate, std::string& error);
    bool (*warpViews)(const PixelView& left, const PixelView& right,
                      const AlignmentEstimate& estimate, const MutablePixelView& leftOut,
                      const MutablePixelView& rightOut, std::string& error);
};

} // namespace orva

// The module's one exported symbol.
extern "C" const orva::AlignModuleFunctions* orva_align_module();
