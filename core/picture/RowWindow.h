#pragma once

#include "core/picture/RowSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orva {

// Consecutive rows of a source held in one block, one row stride bytes after
// the other, as a resampling that reads around each row it makes needs
// them. Rows are read downwards as they are asked for; rows above the first
// one asked for are let go, so the block holds a few bands, whatever the
// picture's height.
class RowWindow {
public:
    // Starts source at its top row.
    explicit RowWindow(RowSource& source);

    // Holds rows first .. last of the source (last below the source's
    // height) and returns the first row held, Top(): first, unless an
    // earlier call let that row go already. The next rows follow Stride()
    // bytes apart. Valid until the next call.
    const std::uint8_t* Hold(int first, int last);
    int Top() const { return top_; }
    std::size_t Stride() const { return stride_; }

private:
    void readThrough(int last);

    RowSource& source_;
    std::size_t stride_;
    std::vector<std::uint8_t> block_;
    // Rows top_ .. bottom_ − 1 are held, row top_ at block row start_.
    int top_ = 0;
    int bottom_ = 0;
    std::size_t start_ = 0;
    std::vector<const std::uint8_t*> band_;
};

} // namespace orva
