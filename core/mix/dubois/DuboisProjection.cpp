#include "core/mix/dubois/DuboisProjection.h"

#include "core/mix/dubois/DuboisRowAvx512.h"

#include <algorithm>
#include <stdexcept>

namespace orva {

std::vector<DuboisKernel> AvailableDuboisKernels()
{
    std::vector<DuboisKernel> kernels{DuboisKernel::Portable};
#if defined(__x86_64__)
    if (CanRunDuboisRowAvx512())
        kernels.push_back(DuboisKernel::Avx512);
#endif
    return kernels;
}

DuboisProjection::DuboisProjection(const GammaTable& gamma)
    : DuboisProjection(gamma, AvailableDuboisKernels().back())
{
}

DuboisProjection::DuboisProjection(const GammaTable& gamma, DuboisKernel kernel)
    : fixed_(gamma), kernel_(kernel)
{
    const std::vector<DuboisKernel> available = AvailableDuboisKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end())
        throw std::invalid_argument("This processor cannot run the chosen Dubois kernel.");
    if (kernel == DuboisKernel::Portable)
        portable_.emplace(fixed_);
}

void DuboisProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
#if defined(__x86_64__)
    if (kernel_ == DuboisKernel::Avx512) {
        MixDuboisRowAvx512(fixed_, left, right, out, count);
        return;
    }
#endif
    portable_->MixRow(left, right, out, count);
}

} // namespace orva
