#include "core/bmp/BmpFileBound.h"

#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"

namespace orva {

std::uint64_t BmpFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t>)
{
    BmpLayout layout;
    try {
        layout = ReadBmpLayout(head);
    } catch (const LoadError&) {
        return head.size();
    }
    const std::uint64_t width = std::uint64_t(layout.width);
    const std::uint64_t height = std::uint64_t(layout.height);
    if (layout.rowStride != 0)
        return layout.pixelDataOffset + layout.rowStride * height;
    // An RLE pixel costs at most two bytes (a run of one); every row may end
    // with an escape and carry a delta. Twice that leaves room for encoders
    // that waste bytes.
    return layout.pixelDataOffset + 2 * (2 * width * height + 6 * height + 2);
}

} // namespace orva
