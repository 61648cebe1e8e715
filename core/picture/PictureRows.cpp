#include "core/picture/PictureRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva {

void PictureRows::Start(int first, bool bottomUp, int)
{
    next_ = first;
    step_ = bottomUp ? -1 : 1;
}

void PictureRows::ReadRows(std::span<const std::uint8_t*> rows)
{
    for (const std::uint8_t*& row : rows) {
        row = picture_->Row(next_);
        next_ += step_;
    }
}

TBitmap24 ReadAllRows(RowSource& source)
{
    TBitmap24 picture(source.Width(), source.Height());
    constexpr int BandRows = 16;
    source.Start(0, false, BandRows);
    std::vector<const std::uint8_t*> rows(BandRows);
    for (int top = 0; top < picture.Height(); top += BandRows) {
        const int count = std::min(BandRows, picture.Height() - top);
        source.ReadRows({rows.data(), std::size_t(count)});
        for (int i = 0; i < count; ++i)
            std::memcpy(picture.Row(top + i), rows[i], 3 * std::size_t(picture.Width()));
    }
    source.Finish();
    return picture;
}

void WritePictureRows(const TBitmap24& picture, RowSink& sink)
{
    const int width = picture.Width();
    const int height = picture.Height();
    const std::size_t stride = (3 * std::size_t(width) + 3) & ~std::size_t{3};
    const int bandRows = std::clamp(int((256 << 10) / stride), 1, std::max(height, 1));
    std::vector<std::uint8_t> band(stride * std::size_t(bandRows)); // padding stays zero
    sink.Begin(width, height);
    for (int top = 0; top < height; top += bandRows) {
        const int count = std::min(bandRows, height - top);
        for (int i = 0; i < count; ++i) {
            const int slot = sink.StoresBottomUp() ? count - 1 - i : i;
            std::memcpy(band.data() + std::size_t(slot) * stride, picture.Row(top + i),
                        3 * std::size_t(width));
        }
        sink.WriteRows(top, count, band.data(), stride);
    }
    sink.Finish();
}

} // namespace orva
