#pragma once

#include "core/align/StereoAlignment.h"

#include <string>

namespace orva {

// What the aligner module offers the command-line mixer, which loads it only
// when a command aligns, so that a plain mix never loads OpenCV. Errors come
// back as a message ("cannot align: …"); nothing is thrown across the module's edge.
// The functions are those of align/PairAligner.h.
struct AlignModuleFunctions {
    bool (*estimate)(const ViewCopy& left, const ViewCopy& right, Convergence convergence,
                     AlignmentEstimate& estimate, std::string& error);
    bool (*sourceRows)(const AlignmentEstimate& estimate, PairView view, int top, int count,
                       RowSpan& rows, std::string& error);
    bool (*correctRows)(const AlignmentEstimate& estimate, PairView view, const PixelView& window,
                        int windowTop, int top, const MutablePixelView& out, std::string& error);
};

} // namespace orva

// The module's one exported symbol.
extern "C" const orva::AlignModuleFunctions* orva_align_module();
