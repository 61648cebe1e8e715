#include "core/bmp/BmpRowSink.h"

#include "core/bmp/BmpWriter.h"

namespace orva {

void BmpRowSink::Begin(int width, int height)
{
    height_ = height;
    file_.Write(BmpHeader(width, height));
}

void BmpRowSink::WriteRows(int top, int count, const std::uint8_t* band, std::size_t stride)
{
    const int stored = height_ - top - count;
    if (stored != nextStored_)
        file_.Seek(BmpHeaderSize + std::uint64_t(stored) * stride);
    file_.Write({band, stride * std::size_t(count)});
    nextStored_ = stored + count;
}

} // namespace orva
