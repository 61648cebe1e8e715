// The same bytes go the way the mixer takes a file's bytes: to the picture
// route (BMP, PNG or JPEG told apart by their first bytes, EXIF orientation
// included) and to the MPO route, each with its header claims checked before
// decoding. Each gives pictures or a FileError. Anything else
// (a crash, a sanitizer report, another exception, a hang, memory far beyond
// what the bytes can hold) is a finding.
#include "core/files/FileError.h"
#include "formats/PictureFiles.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

template <typename Decode> void decode(Decode decodeBytes)
{
    try {
        decodeBytes();
    } catch (const orva::FileError&) {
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
    decode([&] { requirePicture(orva::DecodePictureBytes(bytes)); });
    decode([&] {
        const orva::StereoViews views = orva::DecodeMpoBytes(bytes);
        requirePicture(views.left);
        requirePicture(views.right);
    });
    return 0;
}
