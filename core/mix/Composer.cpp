#include "core/mix/Composer.h"

namespace orva {

void RowComposer::ComposeBand(const ComposedBand& band) const
{
    for (std::size_t i = 0; i < band.out.size(); ++i)
        ComposeRow(band.left[i], band.right[i], band.out[i], band.viewWidth);
}

} // namespace orva
