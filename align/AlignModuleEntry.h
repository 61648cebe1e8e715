#pragma once

#include "core/align/StereoAlignment.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// What the aligner module offers the command-line mixer, which loads it only
// when a command aligns, so that a plain mix never loads OpenCV. Errors come
// back as a message ("cannot align: …"); nothing is thrown across the module's edge.
// The functions are those of align/PairAligner.h.
struct AlignModuleFunctions {
    bool (*estimate)(const ViewCopy& left, const ViewCopy& right, Convergence convergence,
                     AlignmentEstimate& estimate, std::string& error);
    bool (*matchDetails)(const ViewCopy& left, const ViewCopy& right,
                         std::vector<MatchedDetail>& details, std::string& error);
    bool (*sourceRows)(const AlignmentEstimate& estimate, PairView view, int top, int count,
                       RowSpan& rows, std::string& error);
    bool (*resampleAcross)(const AlignmentEstimate& estimate, PairView view, int first,
                           std::span<const std::uint8_t* const> rows, std::int16_t* samples,
                           std::size_t stride, std::string& error);
    bool (*resampleDown)(const AlignmentEstimate& estimate, PairView view,
                         const SampleRows& samples, int top, const MutablePixelView& out,
                         std::string& error);
};

} // namespace orva

// The module's one exported symbol.
extern "C" const orva::AlignModuleFunctions* orva_align_module();
