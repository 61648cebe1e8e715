#include "core/mix/StackedSink.h"

#include "core/picture/BoxFilter.h"

#include <algorithm>
#include <cstring>

namespace orva {
namespace {

// About this many bytes a band: as the streamed mix's bands.
constexpr std::size_t BandBytes = 256 << 10;

} // namespace

void StackedSink::Begin(int width, int height)
{
    viewWidth_ = width / 2;
    viewRows_ = halfHeight_ ? height / 2 : height;
    const std::size_t rowBytes = 3 * std::size_t(viewWidth_);
    // Padded as a BMP row is, the padding zero.
    stride_ = (rowBytes + 3) & ~std::size_t{3};
    bandRows_ = int(std::clamp<std::size_t>(BandBytes / stride_, 1, std::size_t(viewRows_)));
    top_ = {std::vector<std::uint8_t>(stride_ * std::size_t(bandRows_)), 0, 0};
    bottom_ = {std::vector<std::uint8_t>(stride_ * std::size_t(bandRows_)), viewRows_, 0};
    if (!sink_.PlacesBandsAnywhere())
        putAside_.emplace(rowBytes);
    if (halfHeight_) {
        upper_.resize(2 * rowBytes);
        averaged_.resize(2 * rowBytes);
    }
    sink_.Begin(viewWidth_, 2 * viewRows_);
}

void StackedSink::WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride)
{
    const std::size_t rowBytes = 3 * std::size_t(viewWidth_);
    for (int i = 0; i < count; ++i, band += stride) {
        if (!halfHeight_) {
            place(band, band + rowBytes);
        } else if ((top + i) % 2 == 0) {
            std::memcpy(upper_.data(), band, 2 * rowBytes);
        } else if ((top + i) / 2 < viewRows_) {
            AverageRows(upper_.data(), band, averaged_.data(), 2 * rowBytes);
            place(averaged_.data(), averaged_.data() + rowBytes);
        }
    }
}

void StackedSink::place(const std::uint8_t* left, const std::uint8_t* right)
{
    put(top_, left);
    if (putAside_)
        putAside_->Append(right);
    else
        put(bottom_, right);
}

void StackedSink::put(Band& band, const std::uint8_t* row)
{
    std::memcpy(band.rows.data() + stride_ * std::size_t(band.count++), row,
                3 * std::size_t(viewWidth_));
    if (band.count == bandRows_)
        write(band);
}

void StackedSink::write(Band& band)
{
    if (band.count == 0)
        return;
    // The band goes in the order the file stores its rows.
    if (sink_.StoresBottomUp())
        for (int i = 0, j = band.count - 1; i < j; ++i, --j)
            std::swap_ranges(band.rows.data() + stride_ * std::size_t(i),
                             band.rows.data() + stride_ * std::size_t(i + 1),
                             band.rows.data() + stride_ * std::size_t(j));
    sink_.WriteRows(band.top, band.count, band.rows.data(), stride_);
    band.top += band.count;
    band.count = 0;
}

void StackedSink::Finish()
{
    write(top_);
    if (putAside_) {
        putAside_->Rewind();
        std::vector<std::uint8_t> row(3 * std::size_t(viewWidth_));
        for (int r = 0; r < viewRows_; ++r) {
            putAside_->Read(row.data(), 1);
            put(bottom_, row.data());
        }
    }
    write(bottom_);
    sink_.Finish();
}

} // namespace orva
