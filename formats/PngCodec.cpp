#include "formats/PngCodec.h"

#include "core/files/SafeFileWriter.h"
#include "core/files/WriteError.h"
#include "formats/FormatError.h"

#include <png.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace orva {
namespace {

// libpng's simplified interface reports failures through the image, never by
// jumping out of our frames; this releases its memory on every path.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
};

} // namespace

TBitmap24 DecodePng(std::span<const std::uint8_t> file)
{
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, file.data(), file.size()))
        throw FormatError(std::string("not a valid PNG file: ") + png.image.message);
    if (std::uint64_t{png.image.width} * png.image.height > LargestPicturePixels)
        throw FormatError("picture too large: " + std::to_string(png.image.width) + " × " +
                          std::to_string(png.image.height) + " pixels");
    png.image.format = PNG_FORMAT_BGR;
    std::vector<std::uint8_t> pixels(std::size_t{png.image.width} * 3 * png.image.height);
    const png_color white{255, 255, 255};
    if (!png_image_finish_read(&png.image, &white, pixels.data(), 0, nullptr))
        throw FormatError(std::string("not a valid PNG file: ") + png.image.message);
    return TBitmap24(static_cast<int>(png.image.width), static_cast<int>(png.image.height),
                     std::move(pixels));
}

void WritePngFile(const TBitmap24& picture, const std::string& path)
{
    PngImage png;
    png.image.width = static_cast<png_uint_32>(picture.Width());
    png.image.height = static_cast<png_uint_32>(picture.Height());
    png.image.format = PNG_FORMAT_BGR;
    png_alloc_size_t size = 0;
    const void* pixels = picture.Pixels().data();
    if (!png_image_write_get_memory_size(png.image, size, 0, pixels, 0, nullptr))
        throw WriteError(path, ENOMEM);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png.image, bytes.data(), &size, 0, pixels, 0, nullptr))
        throw WriteError(path, ENOMEM);
    bytes.resize(size);
    SafeFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

} // namespace orva
