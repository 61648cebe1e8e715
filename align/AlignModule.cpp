#include "align/AlignModuleEntry.h"
#include "align/PairAligner.h"

#include <new>
#include <stdexcept>

namespace orva {
namespace {

template <typename Work> bool guarded(std::string& error, Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        error = "not enough memory for pictures of this size";
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return false;
}

bool estimate(const PixelView& left, const PixelView& right, Convergence convergence,
              AlignmentEstimate& estimate, std::string& error)
{
    return guarded(error, [&] { estimate = EstimateAlignment(left, right, convergence); });
}

bool warpViews(const PixelView& left, const PixelView& right, const AlignmentEstimate& estimate,
               const MutablePixelView& leftOut, const MutablePixelView& rightOut,
               std::string& error)
{
    return guarded(error, [&] { WarpViews(left, right, estimate, leftOut, rightOut); });
}

constexpr AlignModuleFunctions Functions{estimate, warpViews};

} // namespace
} // namespace orva

extern "C" const orva::AlignModuleFunctions* orva_align_module()
{
    return &orva::Functions;
}
