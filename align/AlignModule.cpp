#include "align/AlignError.h"
#include "align/AlignModuleEntry.h"
#include "align/PairAligner.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>

#include <sys/resource.h>

namespace orva {
namespace {

constexpr const char* NotEnoughMemory = "not enough memory for pictures of this size";

// Errors leave the module as sentences a photographer reads: the aligner's
// own refusals as they are; memory that OpenCV or TBB cannot get (TBB
// reports a worker thread it cannot start, whose stack is memory too, as a
// runtime error naming pthread_create) as such; and any other failure of
// the libraries below as what could not be done, never their own text,
// which speaks of source files and assertions.
template <typename Work> bool guarded(std::string& error, const char* failure, Work work)
{
    try {
        work();
        return true;
    } catch (const AlignError& refusal) {
        error = refusal.what();
    } catch (const std::bad_alloc&) {
        error = NotEnoughMemory;
    } catch (const cv::Exception& exception) {
        error = exception.code == cv::Error::StsNoMem ? NotEnoughMemory : failure;
    } catch (const std::exception& exception) {
        error = std::string_view(exception.what()).starts_with("pthread_create") ? NotEnoughMemory
                                                                                 : failure;
    } catch (...) {
        error = failure;
    }
    return false;
}

constexpr const char* NotCorrected = "cannot align: the corrected views could not be made";

bool estimate(const ViewCopy& left, const ViewCopy& right, Convergence convergence,
              AlignmentEstimate& estimate, std::string& error)
{
    return guarded(error, "cannot align: the views could not be matched",
                   [&] { estimate = EstimateAlignment(left, right, convergence); });
}

bool matchDetails(const ViewCopy& left, const ViewCopy& right, std::vector<MatchedDetail>& details,
                  std::string& error)
{
    return guarded(error, "cannot match colours: the views could not be matched",
                   [&] { details = MatchDetails(left, right); });
}

bool sourceRows(const AlignmentEstimate& estimate, PairView view, int top, int count, RowSpan& rows,
                std::string& error)
{
    return guarded(error, NotCorrected, [&] { rows = SourceRows(estimate, view, top, count); });
}

bool resampleAcross(const AlignmentEstimate& estimate, PairView view, int first,
                    std::span<const std::uint8_t* const> rows, std::int16_t* samples,
                    std::size_t stride, std::string& error)
{
    return guarded(error, NotCorrected,
                   [&] { ResampleAcross(estimate, view, first, rows, samples, stride); });
}

bool resampleDown(const AlignmentEstimate& estimate, PairView view, const SampleRows& samples,
                  int top, const MutablePixelView& out, std::string& error)
{
    return guarded(error, NotCorrected, [&] { ResampleDown(estimate, view, samples, top, out); });
}

constexpr AlignModuleFunctions Functions{estimate, matchDetails, sourceRows, resampleAcross,
                                         resampleDown};

// Under a limit on the process's memory, as many of OpenCV's worker threads
// as the limit leaves room for, at one per 64 MiB: each thread's stack is
// memory, and a worker that cannot be started ends the program from inside
// the thread library, where no error can be caught. One thread runs the work
// where it was asked for.
void keepThreadsWithinTheMemoryLimit()
{
    constexpr rlim_t MemoryPerThread = rlim_t(64) << 20;
    rlim_t limit = RLIM_INFINITY;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit given{};
        if (::getrlimit(resource, &given) == 0 && given.rlim_cur != RLIM_INFINITY)
            limit = std::min(limit, given.rlim_cur);
    }
    if (limit != RLIM_INFINITY)
        cv::setNumThreads(
            int(std::clamp<rlim_t>(limit / MemoryPerThread, 1, rlim_t(cv::getNumberOfCPUs()))));
}

} // namespace
} // namespace orva

extern "C" const orva::AlignModuleFunctions* orva_align_module()
{
    orva::keepThreadsWithinTheMemoryLimit();
    return &orva::Functions;
}
