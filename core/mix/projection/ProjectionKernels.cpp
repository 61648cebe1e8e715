#include "core/mix/projection/ProjectionKernels.h"

#include "core/mix/KeyedTable.h"
#include "core/mix/projection/LinearRowAvx512.h"
#include "core/mix/projection/LinearRowPortable.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace orva {
namespace {

bool avx512RunsHere()
{
#if defined(__x86_64__)
    return CanRunLinearRowAvx512();
#else
    return false;
#endif
}

constexpr auto Kernels = std::to_array<ProjectionKernel>({
    {LinearKernel::Portable, "portable", LinearRowPortable::CoefficientSumLimit,
     [] { return true; }},
    {LinearKernel::Avx512, "AVX-512", Avx512CoefficientSumLimit, &avx512RunsHere},
});

static_assert(InKeyOrder(Kernels, &ProjectionKernel::kernel),
              "ProjectionKernelOf finds a kernel at its index");

} // namespace

std::span<const ProjectionKernel> ProjectionKernels()
{
    return Kernels;
}

const ProjectionKernel& ProjectionKernelOf(LinearKernel kernel)
{
    return RowOfKey(Kernels, kernel);
}

std::vector<LinearKernel> AvailableLinearKernels()
{
    std::vector<LinearKernel> kernels;
    for (const ProjectionKernel& kernel : Kernels)
        if (kernel.runsHere())
            kernels.push_back(kernel.kernel);
    return kernels;
}

void RequireAvailable(LinearKernel kernel)
{
    if (!ProjectionKernelOf(kernel).runsHere())
        throw std::invalid_argument("This processor cannot run the chosen projection kernel.");
}

double CoefficientSumLimitOf(LinearKernel kernel)
{
    return ProjectionKernelOf(kernel).coefficientSumLimit;
}

double ExactCoefficientSumLimit()
{
    return std::min_element(Kernels.begin(), Kernels.end(),
                            [](const ProjectionKernel& a, const ProjectionKernel& b) {
                                return a.coefficientSumLimit < b.coefficientSumLimit;
                            })
        ->coefficientSumLimit;
}

} // namespace orva
