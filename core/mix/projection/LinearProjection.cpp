#include "core/mix/projection/LinearProjection.h"

#include "core/mix/projection/LinearRowAvx512.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace orva {
namespace {

const ProjectionMatrix& checkedMatrix(const ProjectionMatrix& matrix, const ChannelLift& lift)
{
    for (const LinearKernel kernel : {LinearKernel::Portable, LinearKernel::Avx512}) {
        const double limit = CoefficientSumLimitOf(kernel);
        if (!RowsWithin(matrix, limit, lift))
            throw std::invalid_argument(
                "A projection matrix's rows must each add up, in absolute value, to at most " +
                std::to_string(static_cast<int>(limit)) + ": the " +
                (kernel == LinearKernel::Portable ? "portable" : "AVX-512") +
                " row kernel is exact only that far.");
    }
    return matrix;
}

} // namespace

std::vector<LinearKernel> AvailableLinearKernels()
{
    std::vector<LinearKernel> kernels{LinearKernel::Portable};
#if defined(__x86_64__)
    if (CanRunLinearRowAvx512())
        kernels.push_back(LinearKernel::Avx512);
#endif
    return kernels;
}

void RequireAvailable(LinearKernel kernel)
{
    const std::vector<LinearKernel> available = AvailableLinearKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end())
        throw std::invalid_argument("This processor cannot run the chosen projection kernel.");
}

double CoefficientSumLimitOf(LinearKernel kernel)
{
    return kernel == LinearKernel::Portable ? LinearRowPortable::CoefficientSumLimit
                                            : Avx512CoefficientSumLimit;
}

double ExactCoefficientSumLimit()
{
    return std::min(CoefficientSumLimitOf(LinearKernel::Portable),
                    CoefficientSumLimitOf(LinearKernel::Avx512));
}

LinearProjection::LinearProjection(const GammaTable& gamma, const ProjectionMatrix& matrix,
                                   const ChannelLift& lift)
    : LinearProjection(gamma, matrix, AvailableLinearKernels().back(), lift)
{
}

LinearProjection::LinearProjection(const GammaTable& gamma, const ProjectionMatrix& matrix,
                                   LinearKernel kernel, const ChannelLift& lift)
    : fixed_(gamma, checkedMatrix(matrix, lift), lift), kernel_(kernel)
{
    RequireAvailable(kernel);
    if (kernel == LinearKernel::Portable)
        portable_.emplace(fixed_);
}

void LinearProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
#if defined(__x86_64__)
    if (kernel_ == LinearKernel::Avx512) {
        MixLinearRowAvx512(fixed_, left, right, out, count);
        return;
    }
#endif
    portable_->MixRow(left, right, out, count);
}

} // namespace orva
