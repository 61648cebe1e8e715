#include "formats/PictureFiles.h"

#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/DecodeFile.h"
#include "core/files/FileNames.h"
#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/PngCodec.h"

#include <cstring>
#include <utility>

namespace orva {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature)
{
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

TBitmap24 decodePicture(std::span<const std::uint8_t> bytes)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
        return DecodePng(bytes);
    if (startsWith(bytes, "\xFF\xD8\xFF"))
        return DecodeJpeg(bytes);
    if (startsWith(bytes, "BM")) {
        DecodedBmp decoded = DecodeBmp(bytes);
        return TBitmap24(decoded.width, decoded.height, std::move(decoded.pixels));
    }
    throw FormatError("not a BMP, PNG or JPEG file");
}

} // namespace

TBitmap24 ReadPictureFile(const std::string& path)
{
    return DecodeFile(path, decodePicture);
}

StereoViews ReadMpoFile(const std::string& path)
{
    return DecodeFile(path, DecodeMpo);
}

void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format)
{
    if (format == PictureFileFormat::Png)
        WritePngFile(picture, path);
    else
        WriteBmpFile(picture, path);
}

PictureFileFormat FormatForName(const std::string& path)
{
    return EndsWithIgnoringCase(path, ".png") ? PictureFileFormat::Png : PictureFileFormat::Bmp;
}

bool IsMpoName(const std::string& path)
{
    return EndsWithIgnoringCase(path, ".mpo");
}

} // namespace orva
