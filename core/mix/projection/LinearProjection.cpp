#include "core/mix/projection/LinearProjection.h"

#include "core/mix/projection/LinearRowAvx512.h"

#include <stdexcept>
#include <string>

namespace orva {
namespace {

const ProjectionMatrix& checkedMatrix(const ProjectionMatrix& matrix, const ChannelLift& lift)
{
    for (const ProjectionKernel& kernel : ProjectionKernels())
        if (!RowsWithin(matrix, kernel.coefficientSumLimit, lift))
            throw std::invalid_argument(
                "A projection matrix's rows must each add up, in absolute value, to at most " +
                std::to_string(static_cast<int>(kernel.coefficientSumLimit)) + ": the " +
                std::string(kernel.name) + " row kernel is exact only that far.");
    return matrix;
}

} // namespace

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
