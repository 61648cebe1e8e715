#include "core/mix/InterleavedComposer.h"

#include <cstring>

namespace orva {

void InterleavedComposer::ComposeBand(const ComposedBand& band) const
{
    const std::size_t rowBytes = 3 * std::size_t(band.viewWidth);
    for (std::size_t i = 0; i < band.out.size(); ++i) {
        const bool rightFirst = pattern_.byRow && (band.top + int(i)) % 2 == 1;
        const std::uint8_t* first = rightFirst ? band.right[i] : band.left[i];
        if (!pattern_.byColumn) {
            std::memcpy(band.out[i], first, rowBytes);
            continue;
        }
        const std::uint8_t* second = rightFirst ? band.left[i] : band.right[i];
        for (std::size_t at = 0; at < rowBytes; at += 6) {
            std::memcpy(band.out[i] + at, first + at, 3);
            if (at + 3 < rowBytes)
                std::memcpy(band.out[i] + at + 3, second + at + 3, 3);
        }
    }
}

} // namespace orva
