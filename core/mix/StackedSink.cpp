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
    bandRows_ = int(std::clamp<std::size_t>(BandBytes / stride_, 1, std::size_t(2 * viewRows_)));
    band_.assign(stride_ * std::size_t(bandRows_), 0);
    bottom_.emplace(rowBytes);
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
    put(left);
    bottom_->Append(right);
}

void StackedSink::put(const std::uint8_t* row)
{
    std::memcpy(band_.data() + stride_ * std::size_t(bandCount_++), row,
                3 * std::size_t(viewWidth_));
    if (bandCount_ == bandRows_)
        writeBand();
}

void StackedSink::writeBand()
{
    if (bandCount_ == 0)
        return;
    // The band goes in the order the file stores its rows.
    if (sink_.StoresBottomUp())
        for (int i = 0, j = bandCount_ - 1; i < j; ++i, --j)
            std::swap_ranges(band_.data() + stride_ * std::size_t(i),
                             band_.data() + stride_ * std::size_t(i + 1),
                             band_.data() + stride_ * std::size_t(j));
    sink_.WriteRows(bandTop_, bandCount_, band_.data(), stride_);
    bandTop_ += bandCount_;
    bandCount_ = 0;
}

void StackedSink::Finish()
{
    writeBand();
    bottom_->Rewind();
    std::vector<std::uint8_t> row(3 * std::size_t(viewWidth_));
    for (int r = 0; r < viewRows_; ++r) {
        bottom_->Read(row.data(), 1);
        put(row.data());
    }
    writeBand();
    sink_.Finish();
}

} // namespace orva
