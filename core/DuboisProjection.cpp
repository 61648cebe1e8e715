#include "DuboisProjection.h"

#include <algorithm>
#include <stdexcept>

namespace orva {

const ProjectionMatrix DuboisLeft{{{0.456100, 0.500484, 0.176381},
                                   {-0.0400822, -0.0378246, -0.0157589},
                                   {-0.0152161, -0.0205971, -0.00546856}}};
const ProjectionMatrix DuboisRight{{{-0.0434706, -0.0879388, -0.00155529},
                                    {0.378476, 0.73364, -0.0184503},
                                    {-0.0721527, -0.112961, 1.2264}}};

std::vector<DuboisKernel> AvailableDuboisKernels()
{
    std::vector<DuboisKernel> kernels{DuboisKernel::Portable};
    if (CanRunDuboisRowAvx512())
        kernels.push_back(DuboisKernel::Avx512);
    return kernels;
}

DuboisProjection::DuboisProjection(const GammaTable& gamma)
    : DuboisProjection(gamma, AvailableDuboisKernels().back())
{
}

DuboisProjection::DuboisProjection(const GammaTable& gamma, DuboisKernel kernel)
    : fixed_(gamma)
{
    const std::vector<DuboisKernel> available = AvailableDuboisKernels();
    if (std::find(available.begin(), available.end(), kernel) == available.end())
        throw std::invalid_argument("This processor cannot run the chosen Dubois kernel.");
    if (kernel == DuboisKernel::Avx512)
        avx512_.emplace(fixed_);
    for (int in = 0; in < DuboisFixedPoint::Inputs; ++in)
        for (int v = 0; v < 256; ++v)
            for (int out = 0; out < 3; ++out)
                terms_[in][v][out] = std::int64_t{fixed_.weights[out][in]} * fixed_.linear[v];
}

void DuboisProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
    if (avx512_)
        avx512_->MixRow(fixed_, left, right, out, count);
    else
        mixRowPortable(left, right, out, count);
}

void DuboisProjection::mixRowPortable(const std::uint8_t* left, const std::uint8_t* right,
                                      std::uint8_t* out, int count) const
{
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const Terms* pixel[DuboisFixedPoint::Inputs] = {
            &terms_[0][left[0]],  &terms_[1][left[1]],  &terms_[2][left[2]],
            &terms_[3][right[0]], &terms_[4][right[1]], &terms_[5][right[2]]};
        for (int byte = 0; byte < 3; ++byte) {
            std::int64_t sum = 0;
            for (const Terms* terms : pixel)
                sum += (*terms)[byte];
            out[byte] = fixed_.Encode(sum);
        }
    }
}

} // namespace orva
