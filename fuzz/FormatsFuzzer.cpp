// The same bytes go to the PNG, JPEG (EXIF orientation included) and MPO
// decoders; each gives pictures or a FormatError. Anything else (a crash, a
// sanitizer report, another exception, a hang) is a finding.
#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/MpoDecoder.h"
#include "formats/PngCodec.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

template <typename Decode> void decode(Decode decodeBytes)
{
    try {
        decodeBytes();
    } catch (const orva::FormatError&) {
    }
}

void requirePicture(const orva::TBitmap24& picture)
{
    if (picture.Empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    decode([&] { requirePicture(orva::DecodePng(bytes)); });
    decode([&] { requirePicture(orva::DecodeJpeg(bytes)); });
    decode([&] {
        const orva::StereoViews views = orva::DecodeMpo(bytes);
        requirePicture(views.left);
        requirePicture(views.right);
    });
    return 0;
}
