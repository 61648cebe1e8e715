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

bool warpRight(const PixelView& right, const AlignmentEstimate& estimate,
               const MutablePixelView& out, std::string& error)
{
    return guarded(error, [&] { WarpRightView(right, estimate, out); });
}

constexpr AlignModuleFunctions Functions{estimate, warpRight};

} // namespace
} // namespace orva

extern "C" const orva::AlignModuleFunctions* orva_align_module()
{
    return &orva::Functions;
}
