#include "core/mix/AnaglyphComposer.h"

#include "core/mix/GammaTable.h"
#include "core/mix/MixMethods.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orva {
namespace {

// The linear-light projection the settings mix by, if any.
std::optional<ProjectionMatrix> linearProjectionOf(const MixSettings& settings)
{
    if (settings.projection) {
        if (settings.projection->values != MatrixValues::Linear)
            throw std::invalid_argument("Ghosts are cancelled in linear light, and a matrix on "
                                        "encoded values mixes none.");
        return settings.projection->matrix;
    }
    const MixMethod& method = MixMethodOf(settings.mode);
    if (method.kernel == MixKernel::Curves)
        throw std::invalid_argument("The faithful method cancels ghosts by its own curves, not "
                                    "again after the mix.");
    if (method.kernel == MixKernel::Projection)
        return MatrixOf(method, settings.glasses);
    return std::nullopt;
}

} // namespace

AnaglyphComposer::AnaglyphComposer(const MixSettings& settings)
    : mixer_(BuildGammaTable(settings.gamma))
{
    if (settings.ghost) {
        const std::optional<ProjectionMatrix> projection = linearProjectionOf(settings);
        cancelsWithin_ = projection.has_value();
        canceller_.emplace(settings.glasses, settings.ghost->leaks);
        if (cancelsWithin_)
            canceller_->CancelWithin(*projection);
        shown_ = canceller_->WithinKernelRange(*settings.ghost);
        const CancellingProjection cancelling = canceller_->Projection(*shown_);
        // After a mix the tone curve has been applied already.
        cancelling_.emplace(BuildGammaTable(cancelsWithin_ ? settings.gamma : 0), cancelling.matrix,
                            cancelling.lift);
        if (cancelsWithin_)
            return;
    }
    if (settings.projection)
        mixer_.SetProjection(*settings.projection);
    else
        mixer_.SetMode(settings.mode, settings.glasses, settings.offsets);
}

std::int64_t AnaglyphComposer::ResultWidth(std::int64_t viewWidth) const
{
    return viewWidth;
}

void AnaglyphComposer::ComposeRow(const std::uint8_t* left, const std::uint8_t* right,
                                  std::uint8_t* out, int viewWidth) const
{
    if (cancelsWithin_) {
        cancelling_->MixRow(left, right, out, viewWidth);
        return;
    }
    if (!cancelling_) {
        mixer_.MixRow(left, right, out, viewWidth);
        return;
    }
    mixed_.resize(3 * static_cast<std::size_t>(viewWidth));
    mixer_.MixRow(left, right, mixed_.data(), viewWidth);
    cancelling_->MixRow(mixed_.data(), mixed_.data(), out, viewWidth);
}

void AnaglyphComposer::MeasureRow(const std::uint8_t* left, const std::uint8_t* right,
                                  int viewWidth, GhostHeadroom& headroom) const
{
    if (cancelsWithin_) {
        for (int x = 0; x < viewWidth; ++x)
            headroom.Add(canceller_->Extent(left + 3 * x, right + 3 * x));
        return;
    }
    mixed_.resize(3 * static_cast<std::size_t>(viewWidth));
    mixer_.MixRow(left, right, mixed_.data(), viewWidth);
    for (int x = 0; x < viewWidth; ++x)
        headroom.Add(canceller_->Extent(&mixed_[3 * static_cast<std::size_t>(x)]));
}

} // namespace orva
