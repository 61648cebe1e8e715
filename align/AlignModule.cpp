#include "align/AlignModuleEntry.h"
#include "align/PairAligner.h"

#include <opencv2/core.hpp>

#include <new>
#include <stdexcept>
#include <string_view>

namespace orva {
namespace {

constexpr const char* NotEnoughMemory = "not enough memory for pictures of this size";

// OpenCV reports memory it cannot get as its own exception, and TBB a worker
// thread it cannot start (whose stack is memory too) as a runtime error that
// names pthread_create.
template <typename Work> bool guarded(std::string& error, Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        error = NotEnoughMemory;
    } catch (const cv::Exception& failure) {
        error = failure.code == cv::Error::StsNoMem ? NotEnoughMemory : failure.what();
    } catch (const std::exception& failure) {
        const std::string_view what = failure.what();
        error = what.starts_with("pthread_create") ? NotEnoughMemory : what;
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
