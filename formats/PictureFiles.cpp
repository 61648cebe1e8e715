#include "formats/PictureFiles.h"

#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpRowSink.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/DecodeFile.h"
#include "core/files/FileNames.h"
#include "core/picture/PictureRows.h"
#include "formats/FormatError.h"
#include "formats/JpegDecoder.h"
#include "formats/PngCodec.h"
#include "formats/PngRowSink.h"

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

} // namespace orva
