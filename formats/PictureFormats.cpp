#include "formats/PictureFormats.h"

#include "core/bmp/BmpFileBound.h"
#include "core/bmp/BmpRowSink.h"
#include "core/files/FileNames.h"
#include "formats/FormatError.h"
#include "formats/bmp/BmpFile.h"
#include "formats/gif/WiggleGifSink.h"
#include "formats/jpeg/JpegFile.h"
#include "formats/jpeg/JpegRowSink.h"
#include "formats/png/PngFile.h"
#include "formats/png/PngRowSink.h"
#include "formats/stereo/MpoRowSink.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

namespace orva {
namespace {

template <class Sink> std::unique_ptr<RowSink> makeSink(SafeFileWriter& file, const JpegSettings&)
{
    return std::make_unique<Sink>(file);
}

template <class Sink>
std::unique_ptr<RowSink> makeJpegSink(SafeFileWriter& file, const JpegSettings& jpeg)
{
    return std::make_unique<Sink>(file, jpeg);
}

const PictureFormat Formats[] = {
    {.format = PictureFileFormat::Bmp,
     .names = {"bmp"},
     .extensions = {".bmp"},
     .matchesHead = IsBmpHead,
     .claimedSize = BmpClaimedSize,
     .fileBound = BmpFileBound,
     .openRows = OpenBmpRows,
     .makeSink = makeSink<BmpRowSink>},
    {.format = PictureFileFormat::Png,
     .names = {"png"},
     .extensions = {".png"},
     .matchesHead = IsPngHead,
     .claimedSize = PngClaimedSize,
     .fileBound = PngFileBound,
     .openRows = OpenPngRows,
     .makeSink = makeSink<PngRowSink>},
    {.format = PictureFileFormat::Jpeg,
     .names = {"jpeg", "jpg"},
     .extensions = {".jpg", ".jpeg"},
     .matchesHead = IsJpegHead,
     .claimedSize = JpegClaimedSize,
     .fileBound = JpegFileBound,
     .openRows = OpenJpegRows,
     .makeSink = makeJpegSink<JpegRowSink>},
    {.format = PictureFileFormat::Jps,
     .names = {"jps"},
     .extensions = {".jps"},
     .matchesHead = IsJpegHead,
     .claimedSize = JpegClaimedSize,
     .fileBound = JpegFileBound,
     .openRows = OpenJpegRows,
     .makeSink = makeJpegSink<JpegRowSink>,
     .onlyLayout = OutputLayout::CrossEyed,
     .holdsViews = "a JPS file holds the views cross-eyed"},
    {.format = PictureFileFormat::Mpo,
     .names = {"mpo"},
     .extensions = {".mpo"},
     .matchesHead = IsJpegHead,
     .claimedSize = JpegClaimedSize,
     .fileBound = JpegFileBound,
     .openRows = OpenJpegRows,
     .makeSink = makeJpegSink<MpoRowSink>,
     .onlyLayout = OutputLayout::SideBySide,
     .holdsViews = "an MPO file holds the views as two pictures, left first",
     .pictureEachView = true},
    {.format = PictureFileFormat::Gif,
     .names = {"gif"},
     .extensions = {".gif"},
     .makeSink = makeSink<WiggleGifSink>,
     .onlyLayout = OutputLayout::Wiggle,
     .holdsViews = "a GIF file holds the views as a wiggle",
     .pictureEachView = true},
};

std::string capitals(std::string_view name)
{
    std::string text(name);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// "not a BMP, PNG or JPEG file": the kinds told apart by their first bytes.
std::string noKnownKind()
{
    std::vector<std::string> kinds;
    for (const PictureFormat& format : Formats)
        if (format.matchesHead &&
            std::ranges::find(Formats, format.matchesHead, &PictureFormat::matchesHead) == &format)
            kinds.push_back(capitals(format.names[0]));
    std::string text = kinds.front();
    for (std::size_t i = 1; i + 1 < kinds.size(); ++i)
        text += ", " + kinds[i];
    return "not a " + text + " or " + kinds.back() + " file";
}

} // namespace

std::span<const PictureFormat> PictureFormats()
{
    return Formats;
}

const PictureFormat& FormatOf(PictureFileFormat format)
{
    return *std::ranges::find(Formats, format, &PictureFormat::format);
}

const PictureFormat* FormatOfHead(std::span<const std::uint8_t> head)
{
    for (const PictureFormat& format : Formats)
        if (format.matchesHead && format.matchesHead(head))
            return &format;
    return nullptr;
}

std::uint64_t PictureFileBound(std::span<const std::uint8_t> head,
                               std::optional<std::uint64_t> size)
{
    if (const PictureFormat* format = FormatOfHead(head))
        return format->fileBound(head, size);
    throw FormatError(noKnownKind());
}

std::optional<PictureFileFormat> FormatForName(const std::string& path)
{
    for (const PictureFormat& format : Formats)
        for (const std::string_view extension : format.extensions)
            if (!extension.empty() && EndsWithIgnoringCase(path, extension))
                return format.format;
    return std::nullopt;
}

std::optional<PictureFileFormat> FormatNamed(std::string_view name)
{
    for (const PictureFormat& format : Formats)
        if (!name.empty() && std::ranges::find(format.names, name) != format.names.end())
            return format.format;
    return std::nullopt;
}

std::string ExtensionOf(PictureFileFormat format)
{
    return std::string(FormatOf(format).extensions[0]);
}

std::unique_ptr<RowSink> MakeRowSink(PictureFileFormat format, SafeFileWriter& file,
                                     const JpegSettings& jpeg)
{
    return FormatOf(format).makeSink(file, jpeg);
}

std::optional<PictureSize> PeekPictureSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> head(FileHeadBytes);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (const PictureFormat* format = FormatOfHead(head))
        return format->claimedSize(head);
    return std::nullopt;
}

} // namespace orva
