#include "core/picture/RowWindow.h"

#include <algorithm>
#include <cstring>

namespace orva {
namespace {

// Source rows read at a time.
constexpr int SourceBandRows = 16;

} // namespace

RowWindow::RowWindow(RowSource& source)
    : source_(source), stride_(3 * std::size_t(source.Width())), band_(SourceBandRows)
{
    source_.Start(0, false, SourceBandRows);
}

const std::uint8_t* RowWindow::Hold(int first, int last)
{
    // Rows above first are let go.
    if (first > top_) {
        const int dropped = std::min(first, bottom_) - top_;
        start_ += std::size_t(dropped);
        top_ += dropped;
    }
    readThrough(last);
    // Rows skipped over: read and let go.
    if (first > top_) {
        start_ += std::size_t(first - top_);
        top_ = first;
    }
    return block_.data() + start_ * stride_;
}

void RowWindow::readThrough(int last)
{
    const std::size_t rowsHeld = std::size_t(bottom_ - top_);
    const std::size_t rowsNeeded = std::size_t(std::max(last + 1 - top_, 0));
    const std::size_t capacity = block_.size() / stride_;
    if (start_ + rowsNeeded > capacity) {
        // Move the rows held to the block's start, and make the block twice
        // what is needed when that is not room enough: each row is moved
        // about once however narrow the bands.
        if (rowsNeeded * 2 > capacity) {
            std::vector<std::uint8_t> larger(rowsNeeded * 2 * stride_);
            std::memcpy(larger.data(), block_.data() + start_ * stride_, rowsHeld * stride_);
            block_ = std::move(larger);
        } else {
            std::memmove(block_.data(), block_.data() + start_ * stride_, rowsHeld * stride_);
        }
        start_ = 0;
    }
    while (bottom_ <= last) {
        const int count = std::min(SourceBandRows, last + 1 - bottom_);
        source_.ReadRows({band_.data(), std::size_t(count)});
        std::uint8_t* at = block_.data() + (start_ + std::size_t(bottom_ - top_)) * stride_;
        for (int i = 0; i < count; ++i, at += stride_)
            std::memcpy(at, band_[std::size_t(i)], stride_);
        bottom_ += count;
    }
}

} // namespace orva
