#include "formats/stereo/MpoRowSink.h"

#include "formats/jpeg/JpegMark.h"
#include "formats/metadata/ResultMetadata.h"
#include "formats/stereo/MpIndex.h"

#include <algorithm>
#include <exception>

namespace orva {
namespace {

constexpr int App1 = 0xE1;
constexpr int App2 = 0xE2;
// A segment's marker and length come before its payload.
constexpr std::uint64_t SegmentHead = 4;

auto appendTo(std::vector<std::uint8_t>& bytes)
{
    return [&bytes](std::span<const std::uint8_t> more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    };
}

} // namespace

MpoRowSink::MpoRowSink(SafeFileWriter& file, JpegSettings settings)
    : file_(file),
      first_(file.CanSeek()
                 ? JpegEncoder::Output([&file](std::span<const std::uint8_t> b) { file.Write(b); })
                 : JpegEncoder::Output(appendTo(firstBytes_)),
             settings, file.Path()),
      second_(
          [this](std::span<const std::uint8_t> piece) {
              secondPieces_.emplace_back(piece.begin(), piece.end());
              secondSize_ += piece.size();
          },
          settings, file.Path())
{
}

void MpoRowSink::Begin(int width, int height)
{
    const int viewWidth = width / 2;
    viewBytes_ = 3 * std::size_t(viewWidth);
    const PictureMetadata kept = MetadataForResult(metadata_, viewWidth, height);
    first_.Start(viewWidth, height);
    first_.WriteExif(kept.exif);
    indexAt_ = first_.BytesMade() + SegmentHead;
    first_.WriteSegment(App2, MpIndexPayload({}));
    first_.WriteSegment(App1, JpegMarkPayload());
    first_.WriteIcc(kept.icc);
    second_.Start(viewWidth, height);
    second_.WriteExif(kept.exif);
    second_.WriteSegment(App2, MpSecondPicturePayload());
    second_.WriteIcc(kept.icc);
}

void MpoRowSink::WriteRows(int, int count, const std::uint8_t* band, std::size_t stride)
{
    secondEncoder_.Start([this, count, band, stride] {
        for (int r = 0; r < count; ++r)
            second_.WriteRow(band + stride * std::size_t(r) + viewBytes_);
    });
    // The band is the second encoder's until it is done with it, whatever
    // becomes of the first.
    std::exception_ptr firstFailure;
    try {
        for (int r = 0; r < count; ++r)
            first_.WriteRow(band + stride * std::size_t(r));
    } catch (...) {
        firstFailure = std::current_exception();
    }
    secondEncoder_.Wait();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

// Neither picture reaches 4 GiB: each holds at most 2^28 pixels, and baseline
// JPEG spends at most about 10 bytes on one.
void MpoRowSink::Finish()
{
    first_.Finish();
    second_.Finish();
    const auto firstSize = static_cast<std::uint32_t>(first_.BytesMade());
    const std::vector<std::uint8_t> index = MpIndexPayload(
        {.firstSize = firstSize,
         .secondSize = static_cast<std::uint32_t>(secondSize_),
         .secondOffset = firstSize - static_cast<std::uint32_t>(indexAt_ + MpHeaderOffset)});
    if (!file_.CanSeek()) {
        std::ranges::copy(index, firstBytes_.begin() + static_cast<std::ptrdiff_t>(indexAt_));
        file_.Write(firstBytes_);
    }
    for (const std::vector<std::uint8_t>& piece : secondPieces_)
        file_.Write(piece);
    if (file_.CanSeek()) {
        file_.Seek(indexAt_);
        file_.Write(index);
    }
}

} // namespace orva
