#include "core/mix/AnaglyphComposer.h"

#include "core/mix/GammaTable.h"
#include "core/mix/MixMethods.h"
#include "core/mix/projection/SrgbCurve.h"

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
    if (MixMethodOf(settings.mode).kernel == MixKernel::Projection)
        return GlassesFiltersOf(settings.glasses).dubois;
    return std::nullopt;
}

} // namespace

AnaglyphComposer::AnaglyphComposer(const MixSettings& settings)
    : mixer_(BuildGammaTable(settings.gamma))
{
    if (settings.ghost) {
        canceller_.emplace(settings.glasses, settings.ghost->leaks);
        lowest_ = settings.ghost->lowest;
        highest_ = settings.ghost->highest;
        if (const std::optional<ProjectionMatrix> projection = linearProjectionOf(settings)) {
            cancelledProjection_ = canceller_->Cancelled(*projection);
            // Showing lowest..highest over 0..1 is the views' black raised to
            // −lowest / (1 − lowest) under a projection scaled by
            // (1 − lowest) / (highest − lowest), where the rows add up to 1.
            const double scale = (1 - lowest_) / (highest_ - lowest_);
            ProjectionMatrix shown = *cancelledProjection_;
            for (auto& row : shown)
                for (double& weight : row)
                    weight *= scale;
            mixer_.SetProjection({shown, MatrixValues::Linear}, -lowest_ / (1 - lowest_));
            return;
        }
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
    mixer_.MixRow(left, right, out, viewWidth);
    if (canceller_ && !cancelledProjection_)
        canceller_->CancelRow(out, viewWidth, lowest_, highest_);
}

void AnaglyphComposer::MeasureRow(const std::uint8_t* left, const std::uint8_t* right,
                                  int viewWidth, GhostHeadroom& headroom) const
{
    if (!cancelledProjection_) {
        std::vector<std::uint8_t> mixed(3 * static_cast<std::size_t>(viewWidth));
        mixer_.MixRow(left, right, mixed.data(), viewWidth);
        for (int x = 0; x < viewWidth; ++x) {
            const auto [lowest, highest] =
                canceller_->Extent(&mixed[3 * static_cast<std::size_t>(x)]);
            headroom.Add(lowest, highest);
        }
        return;
    }
    // Each channel as a share of what white gives it, which is what the
    // projection's scaling above takes for 1.
    const ProjectionMatrix& m = *cancelledProjection_;
    std::array<double, 3> white{};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 6; ++k)
            white[c] += m[c][k];
    for (int x = 0; x < viewWidth; ++x) {
        std::array<double, 6> linear;
        for (int k = 0; k < 3; ++k) {
            linear[k] = SrgbToLinear(left[3 * x + 2 - k] / 255.0);
            linear[3 + k] = SrgbToLinear(right[3 * x + 2 - k] / 255.0);
        }
        double lowest = 1, highest = 0;
        for (int c = 0; c < 3; ++c) {
            double value = 0;
            for (int k = 0; k < 6; ++k)
                value += m[c][k] * linear[k];
            if (white[c] > 0) {
                lowest = std::min(lowest, value / white[c]);
                highest = std::max(highest, value / white[c]);
            }
        }
        headroom.Add(lowest, highest);
    }
}

} // namespace orva
