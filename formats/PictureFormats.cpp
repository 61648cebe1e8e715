#include "formats/PictureFormats.h"

#include "core/bmp/BmpFileBound.h"
#include "core/files/FileNames.h"
#include "core/text/JoinedWords.h"
#include "formats/FormatError.h"
#include "formats/bmp/BmpFile.h"
#include "formats/gif/GifFile.h"
#include "formats/gif/WiggleGifSink.h"
#include "formats/jpeg/JpegFile.h"
#include "formats/jpeg/JpegMark.h"
#include "formats/jpeg/JpegRowSink.h"
#include "formats/png/PngFile.h"
#include "formats/png/PngMark.h"
#include "formats/png/PngRowSink.h"
#include "formats/stereo/JpsFile.h"
#include "formats/stereo/MpoFile.h"
#include "formats/stereo/MpoRowSink.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace orva {
namespace {

template <class Sink> std::unique_ptr<RowSink> plainWriter(SafeFileWriter& file)
{
    return std::make_unique<Sink>(file);
}

template <class Sink>
std::unique_ptr<RowSink> jpegWriter(SafeFileWriter& file, const JpegSettings& jpeg)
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
     .lossless = true,
     .writer = PictureFormat::PlainWriter{MakeBmpSink},
     .madeByMixer = BmpMadeByMixer},
    {.format = PictureFileFormat::Png,
     .names = {"png"},
     .extensions = {".png"},
     .matchesHead = IsPngHead,
     .claimedSize = PngClaimedSize,
     .fileBound = PngFileBound,
     .openRows = OpenPngRows,
     .lossless = true,
     .writer = PictureFormat::PlainWriter{plainWriter<PngRowSink>},
     .madeByMixer = PngMadeByMixer},
    {.format = PictureFileFormat::Jpeg,
     .names = {"jpeg", "jpg"},
     .extensions = {".jpg", ".jpeg"},
     .matchesHead = IsJpegHead,
     .claimedSize = JpegClaimedSize,
     .fileBound = JpegFileBound,
     .openRows = OpenJpegRows,
     .writer = PictureFormat::JpegWriter{jpegWriter<JpegRowSink>},
     .madeByMixer = JpegMadeByMixer},
    {.format = PictureFileFormat::Jps,
     .names = {"jps"},
     .extensions = {".jps"},
     .holdsBothViews = IsJpsHead,
     .viewsLayout = StereoLayout::CrossEyed,
     .cameraFormat = true,
     .writer = PictureFormat::JpegWriter{jpegWriter<JpegRowSink>},
     .madeByMixer = JpegMadeByMixer,
     .onlyLayout = OutputLayout::CrossEyed,
     .holdsViews = "a JPS file holds the views cross-eyed"},
    {.format = PictureFileFormat::Mpo,
     .names = {"mpo"},
     .extensions = {".mpo"},
     .holdsBothViews = IsMpoHead,
     .openViews = OpenMpoRows,
     .cameraFormat = true,
     .writer = PictureFormat::JpegWriter{jpegWriter<MpoRowSink>},
     .madeByMixer = JpegMadeByMixer,
     .onlyLayout = OutputLayout::SideBySide,
     .holdsViews = "an MPO file holds the views as two pictures, left first",
     .pictureEachView = true},
    {.format = PictureFileFormat::Gif,
     .names = {"gif"},
     .extensions = {".gif"},
     .writer = PictureFormat::PlainWriter{plainWriter<WiggleGifSink>},
     .madeByMixer = GifMadeByMixer,
     .onlyLayout = OutputLayout::Wiggle,
     .holdsViews = "a GIF file holds the views as a wiggle",
     .pictureEachView = true},
};

template <typename Take>
std::string eachFormat(bool (*counts)(const PictureFormat&), Take take, const char* last)
{
    std::vector<std::string> words;
    for (const PictureFormat& format : Formats)
        if (counts(format))
            words.push_back(take(format));
    return JoinedWords(words, last);
}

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
    return "not a " + JoinedWords(kinds, "or") + " file";
}

std::string endingOf(const PictureFormat& format)
{
    return std::string(format.extensions[0]);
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

const PictureFormat* StereoContainerOf(const std::string& path)
{
    const std::vector<std::uint8_t> head = RegularFileHead(path);
    for (const PictureFormat& format : Formats)
        if (format.holdsBothViews && format.holdsBothViews(head))
            return &format;
    const std::optional<PictureFileFormat> named = FormatForName(path);
    if (named && FormatOf(*named).holdsBothViews)
        return &FormatOf(*named);
    return nullptr;
}

std::string FormatsRead()
{
    return eachFormat([](const PictureFormat& f) { return f.matchesHead || f.holdsBothViews; },
                      [](const PictureFormat& f) { return capitals(f.names[0]); }, "and");
}

std::string FormatsWritten()
{
    return eachFormat([](const PictureFormat& f) { return f.Written(); },
                      [](const PictureFormat& f) { return capitals(f.names[0]); }, "or");
}

std::string EndingsNamingAFormat()
{
    return eachFormat([](const PictureFormat& f) { return f.Written() && !f.cameraFormat; },
                      endingOf, "or");
}

std::string NameOf(const PictureFormat& format)
{
    return capitals(format.names[0]);
}

std::string FormatsCompressedAsJpeg()
{
    return eachFormat([](const PictureFormat& f) { return f.CompressesAsJpeg(); },
                      [](const PictureFormat& f) { return capitals(f.names[0]); }, "and");
}

std::string LosslessEndings()
{
    return eachFormat([](const PictureFormat& f) { return f.Written() && f.lossless; }, endingOf,
                      "or");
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
    const PictureFormat& row = FormatOf(format);
    if (const auto* compressor = std::get_if<PictureFormat::JpegWriter>(&row.writer))
        return (*compressor)(file, jpeg);
    return std::get<PictureFormat::PlainWriter>(row.writer)(file);
}

std::optional<PictureSize> PeekPictureSize(const std::string& path)
{
    const std::vector<std::uint8_t> head = RegularFileHead(path);
    if (const PictureFormat* format = FormatOfHead(head))
        return format->claimedSize(head);
    return std::nullopt;
}

} // namespace orva
