// The table of formats: names, endings and writers agree with what each
// format's reader knows, and every query refuses the same files.
#include "formats/PictureFormats.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

using namespace testing_support;

TEST(PictureFormats, NamesAndEndingsGiveTheFormatTheySay)
{
    const struct {
        const char* path;
        std::optional<PictureFileFormat> format;
    } names[] = {{"a.png", PictureFileFormat::Png},
                 {"a.PNG", PictureFileFormat::Png},
                 {"a.jpg", PictureFileFormat::Jpeg},
                 {"a.JPEG", PictureFileFormat::Jpeg},
                 {"a.bmp", PictureFileFormat::Bmp},
                 {"a.Mpo", PictureFileFormat::Mpo},
                 {"a.gif", PictureFileFormat::Gif},
                 {"a.tif", std::nullopt},
                 {"png", std::nullopt},
                 {"a.png.tmp", std::nullopt}};
    for (const auto& name : names)
        EXPECT_EQ(FormatForName(name.path), name.format) << name.path;

    const struct {
        const char* name;
        std::optional<PictureFileFormat> format;
    } options[] = {{"bmp", PictureFileFormat::Bmp},
                   {"png", PictureFileFormat::Png},
                   {"jpeg", PictureFileFormat::Jpeg},
                   {"jpg", PictureFileFormat::Jpeg},
                   {"JPG", std::nullopt},
                   {"mpo", PictureFileFormat::Mpo},
                   {"gif", PictureFileFormat::Gif},
                   {"tiff", std::nullopt},
                   {"", std::nullopt}};
    for (const auto& option : options)
        EXPECT_EQ(FormatNamed(option.name), option.format) << option.name;

    EXPECT_EQ(ExtensionOf(PictureFileFormat::Bmp), ".bmp");
    EXPECT_EQ(ExtensionOf(PictureFileFormat::Png), ".png");
    EXPECT_EQ(ExtensionOf(PictureFileFormat::Jpeg), ".jpg");
    EXPECT_EQ(ExtensionOf(PictureFileFormat::Mpo), ".mpo");
    EXPECT_EQ(ExtensionOf(PictureFileFormat::Gif), ".gif");
}

// Each row's writer makes files its own reader knows by their first bytes,
// whatever their name, and that read back as the picture written. A kind
// that is written only (a GIF) has no reader; Pillow reads it in its tests.
TEST(PictureFormats, EachWriterMakesFilesItsReaderKnows)
{
    ScratchDirectory dir;
    const TBitmap24 picture = FilledPicture(24, 16, {40, 120, 200});
    for (const PictureFormat& format : PictureFormats()) {
        if (!format.matchesHead) {
            EXPECT_FALSE(format.openRows || format.claimedSize || format.fileBound)
                << format.names[0];
            continue;
        }
        const std::string path = (dir / (std::string(format.names[0]) + ".data")).string();
        WritePictureFile(picture, path, format.format);
        const std::vector<std::uint8_t> bytes = FileContent(path);
        // A JPS or MPO file is known by its bytes as the JPEG it starts with.
        const bool startsAJpeg =
            format.format == PictureFileFormat::Jps || format.format == PictureFileFormat::Mpo;
        const PictureFormat* known = FormatOfHead(bytes);
        ASSERT_NE(known, nullptr) << format.names[0];
        EXPECT_EQ(known->matchesHead, format.matchesHead) << format.names[0];
        EXPECT_EQ(known->format == format.format, !startsAJpeg) << format.names[0];
        // An MPO file's writer takes the views side by side; as a picture it
        // reads as the left one.
        const int width = format.format == PictureFileFormat::Mpo ? 12 : 24;
        const std::optional<PictureSize> size = PeekPictureSize(path);
        ASSERT_TRUE(size) << format.names[0];
        EXPECT_EQ(size->width, width);
        EXPECT_EQ(size->height, 16);
        const TBitmap24 read = ReadPictureFile(path);
        ASSERT_EQ(read.Width(), width);
        ASSERT_EQ(read.Height(), 16);
        const Bgr pixel = PixelAt(read, width - 1, 15);
        EXPECT_NEAR(pixel.b, 40, 2) << format.names[0];
        EXPECT_NEAR(pixel.g, 120, 2) << format.names[0];
        EXPECT_NEAR(pixel.r, 200, 2) << format.names[0];
    }
}

// A JPEG's start-of-image marker not followed by another marker is no JPEG,
// to every query alike, though a walk that skips stray bytes would still
// find the rest of the header after it.
TEST(PictureFormats, StartOfImageWithoutAMarkerAfterItIsRefusedByEveryQuery)
{
    ScratchDirectory dir;
    std::vector<std::uint8_t> bytes = EncodeJpeg(FilledPicture(16, 8, {0, 0, 250}));
    ASSERT_EQ(bytes[2], 0xFF);
    bytes[2] = 0x00;
    for (const char* name : {"no-marker.jpg", "no-marker.jps"}) {
        WriteContent(dir / name, bytes);
        const std::string path = (dir / name).string();
        EXPECT_EQ(FormatOfHead(bytes), nullptr);
        EXPECT_FALSE(PeekPictureSize(path));
        try {
            OpenPictureRows(path);
            ADD_FAILURE() << name;
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "not a BMP, PNG or JPEG file");
            EXPECT_EQ(error.file(), path);
        }
    }
    // Neither MPO nor JPS by content: only a name can make it one.
    EXPECT_EQ(StereoContainerOf((dir / "no-marker.jpg").string()), nullptr);
    EXPECT_EQ(StereoContainerOf((dir / "no-marker.jps").string()),
              &FormatOf(PictureFileFormat::Jps));
    WriteContent(dir / "no-marker.mpo", bytes);
    try {
        OpenStereoInput({(dir / "no-marker.mpo").string()});
        ADD_FAILURE();
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "not a stereo MPO file: it holds no JPEG picture");
    }
}

} // namespace
} // namespace orva
