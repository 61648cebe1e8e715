#include "formats/PictureFiles.h"

#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/FileBytes.h"
#include "core/files/LoadError.h"
#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/PngCodec.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace orva {
namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature)
{
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

TBitmap24 fromBmp(const DecodedBmp& decoded)
{
    TBitmap24 picture(decoded.width, decoded.height);
    std::copy(decoded.pixels.begin(), decoded.pixels.end(), picture.Row(0));
    return picture;
}

} // namespace

TBitmap24 ReadPictureFile(const std::string& path)
{
    try {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        if (startsWith(bytes, "\x89PNG\r\n\x1a\n"))
            return DecodePng(bytes);
        if (startsWith(bytes, "\xFF\xD8\xFF"))
            return DecodeJpeg(bytes);
        if (startsWith(bytes, "BM"))
            return fromBmp(DecodeBmp(bytes));
        throw FormatError("not a BMP, PNG or JPEG file");
    } catch (const FormatError& error) {
        throw FormatError(error.what(), path);
    } catch (const LoadError& error) {
        throw error.withFile(path);
    }
}

StereoViews ReadMpoFile(const std::string& path)
{
    try {
        return DecodeMpo(ReadFileBytes(path));
    } catch (const FormatError& error) {
        throw FormatError(error.what(), path);
    } catch (const LoadError& error) {
        throw error.withFile(path);
    }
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

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace orva
