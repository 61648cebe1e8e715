#include "core/mix/AnaglyphComposer.h"

#include "core/mix/GammaTable.h"

namespace orva {

AnaglyphComposer::AnaglyphComposer(const MixSettings& settings)
    : mixer_(BuildGammaTable(settings.gamma))
{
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
}

} // namespace orva
