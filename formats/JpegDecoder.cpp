#include "formats/JpegDecoder.h"

#include "formats/ExifOrientation.h"
#include "formats/FormatError.h"
#include "formats/JpegSegments.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace orva {
namespace {

// libjpeg reports errors through a callback that must not return; it jumps
// back to decodeStored, whose frame holds nothing that needs destroying.
struct ErrorManager {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
};

[[noreturn]] void onError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are ignored, except the one for data that ends early: libjpeg
// would fill the rest of a picture of any claimed size with grey.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        onError(info);
}

struct Decompressor {
    jpeg_decompress_struct info{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Returns false with errors.message set when libjpeg gives up.
bool decodeStored(std::span<const std::uint8_t> file, Decompressor& jpeg, ErrorManager& errors,
                  TBitmap24& picture, bool& tooLarge)
{
    jpeg.info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&jpeg.info);
    jpeg_mem_src(&jpeg.info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&jpeg.info, TRUE);
    // Checked before decompressing starts: a progressive file is read whole
    // into buffers of the claimed size at that point.
    if (std::uint64_t{jpeg.info.image_width} * jpeg.info.image_height > LargestPicturePixels) {
        tooLarge = true;
        return false;
    }
    jpeg.info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&jpeg.info);
    picture.Resize(static_cast<int>(jpeg.info.output_width),
                   static_cast<int>(jpeg.info.output_height));
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        JSAMPROW row = picture.RowUnchecked(static_cast<int>(jpeg.info.output_scanline));
        jpeg_read_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_decompress(&jpeg.info);
    return true;
}

int orientationOf(std::span<const std::uint8_t> file)
{
    constexpr std::uint8_t App1 = 0xE1;
    for (const JpegSegment& segment : JpegHeaderSegments(file))
        if (segment.marker == App1) {
            const int orientation = ExifOrientation(segment.payload);
            if (orientation != 1)
                return orientation;
        }
    return 1;
}

} // namespace

TBitmap24 DecodeJpeg(std::span<const std::uint8_t> file)
{
    Decompressor jpeg;
    ErrorManager errors;
    TBitmap24 picture;
    bool tooLarge = false;
    if (!decodeStored(file, jpeg, errors, picture, tooLarge))
        throw FormatError(tooLarge ? "picture too large"
                                   : std::string("not a valid JPEG file: ") + errors.message);
    return ApplyOrientation(picture, orientationOf(file));
}

} // namespace orva
