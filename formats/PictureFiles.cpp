#include "formats/PictureFiles.h"

#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpRowSink.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/FileBytes.h"
#include "core/files/LoadError.h"
#include "core/picture/PictureRows.h"
#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/PngCodec.h"
#include "formats/PngRowSink.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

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
        // A file named .bmp that is none of these is left to the BMP reader,
        // which says what is wrong with it as a bitmap.
        if (startsWith(bytes, "BM") || HasBmpExtension(path))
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

StereoViews ReadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes)
{
    if (leftPath == rightPath && IsMpoName(leftPath)) {
        StereoViews views = ReadMpoFile(leftPath);
        if (swapEyes)
            std::swap(views.left, views.right);
        return views;
    }
    return {ReadPictureFile(leftPath), ReadPictureFile(rightPath)};
}

std::unique_ptr<RowSink> MakeRowSink(PictureFileFormat format, SafeFileWriter& file,
                                     const JpegSettings& jpeg)
{
    switch (format) {
    case PictureFileFormat::Png:
        return std::make_unique<PngRowSink>(file);
    case PictureFileFormat::Jpeg:
        return std::make_unique<JpegRowSink>(file, jpeg);
    case PictureFileFormat::Bmp:
        break;
    }
    return std::make_unique<BmpRowSink>(file);
}

void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format,
                      const JpegSettings& jpeg)
{
    if (format == PictureFileFormat::Bmp) {
        WriteBmpFile(picture, path);
        return;
    }
    SafeFileWriter writer(path);
    WritePictureRows(picture, *MakeRowSink(format, writer, jpeg));
    writer.Commit();
}

PictureFileFormat FormatForName(const std::string& path)
{
    if (EndsWithIgnoringCase(path, ".png"))
        return PictureFileFormat::Png;
    if (EndsWithIgnoringCase(path, ".jpg") || EndsWithIgnoringCase(path, ".jpeg"))
        return PictureFileFormat::Jpeg;
    return PictureFileFormat::Bmp;
}

std::string ExtensionOf(PictureFileFormat format)
{
    switch (format) {
    case PictureFileFormat::Png:
        return ".png";
    case PictureFileFormat::Jpeg:
        return ".jpg";
    case PictureFileFormat::Bmp:
        break;
    }
    return ".bmp";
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
