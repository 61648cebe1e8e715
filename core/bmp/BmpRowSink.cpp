/*
 * Begin writes the header and fixes the height from which WriteRows works out each band's stored
 * row; Finish then appends the bands held back.
 */
#include "core/bmp/BmpRowSink.h"

#include "core/bmp/BmpWriter.h"

#include <algorithm>

namespace orva {

void BmpRowSink::Begin(int width, int height)
{
    height_ = height;
    file_.Write(BmpHeader(width, height));
}

void BmpRowSink::WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride)
{
    // With height 10, top 0 and count 4, the band starts at stored row 6.
    const int stored = height_ - top - count;
    const std::size_t bytes = stride * std::size_t(count);
    if (stored != nextStored_ && !file_.CanSeek()) {
        stride_ = stride;
        held_.resize(stride * std::size_t(height_));
        std::copy_n(band, bytes, held_.begin() + std::ptrdiff_t(stride * std::size_t(stored)));
        return;
    }
    if (stored != nextStored_)
        file_.Seek(BmpHeaderSize + std::uint64_t(stored) * stride);
    file_.Write({band, bytes});
    nextStored_ = stored + count;
}

void BmpRowSink::Finish()
{
    if (held_.empty())
        return;
    // Rows before nextStored_ are already in the file, so only the rest of held_ follows.
    const std::size_t written = stride_ * std::size_t(nextStored_);
    file_.Write({held_.data() + written, held_.size() - written});
}

} // namespace orva
