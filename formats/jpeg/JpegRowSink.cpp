#include "formats/jpeg/JpegRowSink.h"

#include "formats/jpeg/JpegMark.h"
#include "formats/metadata/ResultMetadata.h"

namespace orva {
namespace {

constexpr int App1 = 0xE1;

} // namespace

JpegRowSink::JpegRowSink(SafeFileWriter& file, JpegSettings settings)
    : encoder_([&file](std::span<const std::uint8_t> bytes) { file.Write(bytes); }, settings,
               file.Path())
{
}

void JpegRowSink::Begin(int width, int height)
{
    const PictureMetadata kept = MetadataForResult(metadata_, width, height);
    encoder_.Start(width, height);
    encoder_.WriteExif(kept.exif);
    encoder_.WriteSegment(App1, JpegMarkPayload());
    encoder_.WriteIcc(kept.icc);
}

void JpegRowSink::WriteRows(int, int count, const std::uint8_t* band, std::size_t stride)
{
    for (int r = 0; r < count; ++r)
        encoder_.WriteRow(band + stride * std::size_t(r));
}

void JpegRowSink::Finish()
{
    encoder_.Finish();
}

} // namespace orva
