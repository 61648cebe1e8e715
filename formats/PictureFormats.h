#pragma once

#include "core/files/FileBytes.h"
#include "core/files/SafeFileWriter.h"
#include "core/mix/OutputLayout.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"
#include "formats/PictureInput.h"
#include "formats/PictureSize.h"
#include "formats/jpeg/JpegEncoder.h"
#include "formats/stereo/SideBySide.h"
#include "formats/stereo/StereoViews.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace orva {

// A JPS file is a JPEG whose picture holds the two views cross-eyed, side by
// side; it is written as one, and read as the JPEG its bytes show. An MPO
// file holds the two views as two JPEG pictures; read as a picture, it is
// the first. A GIF is written only, as a wiggle of the views.
enum class PictureFileFormat { Bmp, Png, Jpeg, Jps, Mpo, Gif };

// One kind of picture file the mixer reads and writes, with everything that
// differs from one kind to the next; the table of them is the one place that
// tells the kinds apart.
struct PictureFormat {
    PictureFileFormat format;
    // The names the command line takes for it; the first, in capitals, is
    // the one messages use.
    std::array<std::string_view, 2> names;
    // The endings of file names that say it, in lower case; the first is the
    // one a written file gets.
    std::array<std::string_view, 2> extensions;
    // Whether a file's first bytes are of this kind; this and the next three
    // are null for a kind that is written only.
    bool (*matchesHead)(std::span<const std::uint8_t> head);
    // The size the header claims, from the first bytes; nothing when they
    // hold no valid header.
    std::optional<PictureSize> (*claimedSize)(std::span<const std::uint8_t> head);
    // How many bytes of the file the claimed picture can use; throws
    // FormatError for a claim that the file's size cannot hold.
    FileSizeCheck fileBound;
    // The picture's rows, read from the file as they are needed where the
    // file allows it, else from the picture decoded whole.
    std::unique_ptr<RowSource> (*openRows)(PictureInput input);
    // For a kind that holds both views in one file: whether a file's first
    // bytes say it is one (a JPEG whose MP index names a second picture, one
    // with a JPS segment); a file named with the kind's extension is taken
    // for one too.
    bool (*holdsBothViews)(std::span<const std::uint8_t> head);
    // Both views of such a file, when they are pictures of their own (MPO).
    StereoRows (*openViews)(const std::string& path);
    // How such a file's one picture holds the views, when it is one picture (JPS).
    std::optional<StereoLayout> viewsLayout;
    // Whether a result of this kind keeps every colour exactly.
    bool lossless = false;
    // A stereo camera's own kind: a result is written as one only when
    // --output-format names it, never for OUT's extension, so that a
    // forgotten OUT never turns a camera's file into a result.
    bool cameraFormat = false;
    // The writer of a file of this kind, none for a kind that is read only:
    // one that takes the file alone, or a JPEG compressor, which also takes
    // the JPEG settings (--quality, --chroma).
    using PlainWriter = std::unique_ptr<RowSink> (*)(SafeFileWriter& file);
    using JpegWriter = std::unique_ptr<RowSink> (*)(SafeFileWriter& file, const JpegSettings& jpeg);
    std::variant<std::monostate, PlainWriter, JpegWriter> writer;
    // Whether a file of this kind at path, whose first bytes are head, is a
    // result of the mixer by the mark its writer gives it (see ResultMark.h).
    bool (*madeByMixer)(const std::string& path, std::span<const std::uint8_t> head);
    // The one way a file of this kind holds the views, when it takes no
    // other; its writer then takes the rows of that layout (an MPO file's:
    // the views side by side, each written as a picture of its own).
    std::optional<OutputLayout> onlyLayout;
    // How it holds them then, for messages: "a JPS file holds the views cross-eyed".
    std::string_view holdsViews;

    bool Written() const { return !std::holds_alternative<std::monostate>(writer); }
    bool CompressesAsJpeg() const { return std::holds_alternative<JpegWriter>(writer); }
    // Whether each view is a picture of its own (an MPO file's, a GIF's
    // frames), whatever the layout of the rows its writer takes; else the
    // file is one picture of the whole layout.
    bool pictureEachView = false;
};

// Every kind, BMP first.
std::span<const PictureFormat> PictureFormats();

const PictureFormat& FormatOf(PictureFileFormat format);

// The kind a file's first bytes show, or nullptr for none.
const PictureFormat* FormatOfHead(std::span<const std::uint8_t> head);

// The check of a file's first bytes and size made before reading on: throws
// FormatError for a claim the file cannot hold or a file of no known kind
// ("not a BMP, PNG or JPEG file"); returns the bytes the claimed picture can use.
std::uint64_t PictureFileBound(std::span<const std::uint8_t> head,
                               std::optional<std::uint64_t> size);

// The kind of file that holds both views which path is, by its first bytes
// (a regular file's only: a pipe is left unread) or else by its name; null
// for any other file.
const PictureFormat* StereoContainerOf(const std::string& path);

// The kinds read, "BMP, PNG, JPEG, JPS and MPO", and those written, joined
// by "or", for messages and --help.
std::string FormatsRead();
std::string FormatsWritten();

// The endings OUT may have without --output-format (".bmp, .png, .jpg or
// .gif"), and those of the kinds written losslessly (".bmp or .png").
std::string EndingsNamingAFormat();
std::string LosslessEndings();

// The name messages give a kind: "PNG".
std::string NameOf(const PictureFormat& format);

// "JPEG, JPS and MPO": the kinds whose writers take the JPEG settings.
std::string FormatsCompressedAsJpeg();

// The kind a name's ending says, in any letter case; nothing when it says none.
std::optional<PictureFileFormat> FormatForName(const std::string& path);

// The kind the command line names "bmp", "png", "jpeg" or "jpg".
std::optional<PictureFileFormat> FormatNamed(std::string_view name);

// The extension a file of the kind gets: ".bmp", ".png" or ".jpg".
std::string ExtensionOf(PictureFileFormat format);

// The writer of a file of the given kind into file; jpeg matters for JPEG only.
std::unique_ptr<RowSink> MakeRowSink(PictureFileFormat format, SafeFileWriter& file,
                                     const JpegSettings& jpeg);

// The size the header of a BMP, PNG or JPEG file claims (an MPO file's first
// view), read from the start of the file without decoding anything; nothing
// when the file cannot be read or its header is not found there.
std::optional<PictureSize> PeekPictureSize(const std::string& path);

} // namespace orva
