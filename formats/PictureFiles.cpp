#include "formats/PictureFiles.h"

#include "core/bmp/BmpFileBound.h"
#include "core/bmp/BmpReader.h"
#include "core/bmp/BmpRowSink.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/DecodeFile.h"
#include "core/files/FileNames.h"
#include "core/picture/PictureRows.h"
#include "formats/FormatError.h"
#include "formats/HeaderClaims.h"
#include "formats/JpegDecoder.h"
#include "formats/PngCodec.h"
#include "formats/PngRowSink.h"

#include <cstring>
#include <new>
#include <utility>

namespace orva {
namespace {

constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view JpegSignature = "\xFF\xD8\xFF";

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature)
{
    return bytes.size() >= signature.size() &&
           std::memcmp(bytes.data(), signature.data(), signature.size()) == 0;
}

// Told apart by the first bytes; anything else is refused before more of it is read.
std::uint64_t pictureFileBound(std::span<const std::uint8_t> head,
                               std::optional<std::uint64_t> size)
{
    if (startsWith(head, PngSignature))
        return PngFileBound(head, size);
    if (startsWith(head, JpegSignature))
        return JpegFileBound(head, size);
    if (startsWith(head, "BM"))
        return BmpFileBound(head, size);
    throw FormatError("not a BMP, PNG or JPEG file");
}

// Room for two views as large as the first: a stereo camera's two pictures
// have one size.
std::uint64_t mpoFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size)
{
    if (!startsWith(head, JpegSignature))
        throw FormatError("not a stereo MPO file: it holds no JPEG picture");
    return 2 * JpegFileBound(head, size);
}

template <class Decode>
auto decodeFile(const std::string& path, FileSizeCheck check, Decode&& decode)
{
    try {
        return DecodeFile(path, check, decode);
    } catch (const std::bad_alloc&) {
        throw FileError(path, NotEnoughMemory);
    }
}

} // namespace

std::uint64_t CheckPictureClaim(std::span<const std::uint8_t> head, std::uint64_t size)
{
    return pictureFileBound(head, size);
}

TBitmap24 DecodePictureBytes(std::span<const std::uint8_t> bytes)
{
    pictureFileBound(bytes, bytes.size());
    if (startsWith(bytes, PngSignature))
        return DecodePng(bytes);
    if (startsWith(bytes, JpegSignature))
        return DecodeJpeg(bytes);
    DecodedBmp decoded = DecodeBmp(bytes);
    return TBitmap24(decoded.width, decoded.height, std::move(decoded.pixels));
}

StereoViews DecodeMpoBytes(std::span<const std::uint8_t> bytes)
{
    mpoFileBound(bytes, bytes.size());
    const std::span<const std::uint8_t> second = bytes.subspan(SecondImageOffset(bytes));
    JpegFileBound(second, second.size());
    return DecodeMpo(bytes);
}

TBitmap24 ReadPictureFile(const std::string& path)
{
    return decodeFile(path, pictureFileBound, DecodePictureBytes);
}

StereoViews ReadMpoFile(const std::string& path)
{
    return decodeFile(path, mpoFileBound, DecodeMpoBytes);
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
