#include "core/picture/RowWindow.h"

#include <algorithm>
#include <cstring>

namespace orva {

std::span<const std::uint8_t* const> RowWindow::Hold(int first, int last)
{
    // Rows above first are let go; past the rows held, rows are skipped.
    if (first >= bottom_)
        top_ = bottom_ = first;
    else
        top_ = std::max(top_, first);
    reserve(last + 1 - top_);
    // Made a stretch of consecutive slots at a time.
    while (bottom_ <= last) {
        const int count = std::min(last + 1 - bottom_, capacity_ - bottom_ % capacity_);
        make_(bottom_, count, slot(bottom_), rowBytes_);
        bottom_ += count;
    }
    held_.clear();
    for (int row = top_; row <= last; ++row)
        held_.push_back(slot(row));
    return held_;
}

void RowWindow::reserve(int rows)
{
    if (rows <= capacity_)
        return;
    // Room for a quarter more, as the rows a band needs vary a little along
    // the picture.
    const int capacity = rows + rows / 4;
    std::vector<std::uint8_t> ring(rowBytes_ * std::size_t(capacity));
    for (int row = top_; row < bottom_; ++row)
        std::memcpy(ring.data() + rowBytes_ * std::size_t(row % capacity), slot(row), rowBytes_);
    ring_ = std::move(ring);
    capacity_ = capacity;
}

} // namespace orva
