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
