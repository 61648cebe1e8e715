// Where the two views come from: an MPO or JPS file known by its content
// whatever its name, a picture cut by its layout, or two files.
#include "formats/stereo/StereoInput.h"
#include "core/picture/PictureRows.h"
#include "formats/FormatError.h"
#include "formats/PictureFormats.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

using namespace testing_support;

constexpr Bgr Red{0, 0, 250}, Green{0, 200, 0};

// Within what a quality-100 JPEG keeps of a flat colour.
void expectNear(Bgr got, Bgr expected)
{
    EXPECT_NEAR(got.b, expected.b, 4);
    EXPECT_NEAR(got.g, expected.g, 4);
    EXPECT_NEAR(got.r, expected.r, 4);
}

// A JPS file's APP3 payload: its identifier, then the stereoscopic descriptor.
std::vector<std::uint8_t> jpsSegment()
{
    return {'_', 'J', 'P', 'S', 'J', 'P', 'S', '_', 0, 4, 0, 0, 0, 1};
}

// Red on the left half, green on the right: a cross-eyed pair whose left
// view is green.
TBitmap24 redThenGreen()
{
    TBitmap24 picture(32, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            SetPixel(picture, x, y, x < 16 ? Red : Green);
    return picture;
}

class StereoInputs : public testing::Test {
protected:
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        WriteContent(dir / name, bytes);
        return (dir / name).string();
    }

    ScratchDirectory dir;
};

TEST_F(StereoInputs, AnMpoIsKnownByItsIndexUnderAnyName)
{
    const std::string path =
        write("pair.jpg", MakeMpo(FilledPicture(32, 16, Red), FilledPicture(24, 8, Green)));
    EXPECT_EQ(StereoContainerOf(path), &FormatOf(PictureFileFormat::Mpo));
    const StereoViews views = ReadStereoInput({path});
    ASSERT_EQ(views.left.Width(), 32);
    ASSERT_EQ(views.right.Width(), 24);
    expectNear(PixelAt(views.left, 5, 5), Red);
    expectNear(PixelAt(views.right, 5, 5), Green);
    const StereoViews swapped = ReadStereoInput({path, {}, std::nullopt, false, true});
    EXPECT_EQ(swapped.left, views.right);
    EXPECT_EQ(swapped.right, views.left);
}

TEST_F(StereoInputs, AJpsIsKnownByItsSegmentAndIsCrossEyed)
{
    const std::string path =
        write("pair.jpg", EncodeJpeg(redThenGreen(), {{JPEG_APP0 + 3, jpsSegment()}}));
    EXPECT_EQ(StereoContainerOf(path), &FormatOf(PictureFileFormat::Jps));
    const StereoViews views = ReadStereoInput({path});
    ASSERT_EQ(views.left.Width(), 16);
    expectNear(PixelAt(views.left, 5, 5), Green);
    expectNear(PixelAt(views.right, 5, 5), Red);
    // A layout given is the one used.
    expectNear(PixelAt(ReadStereoInput({path, {}, StereoLayout::SideBySide}).left, 5, 5), Red);
}

TEST_F(StereoInputs, OnlyTheNameMakesAnOrdinaryPictureAStereoFile)
{
    // An MP index whose second entry has no offset names no second image.
    const std::vector<std::uint8_t> picture =
        EncodeJpeg(redThenGreen(), {{JPEG_APP0 + 2, MpIndex(0, 0)}});
    const std::string plain = write("plain.jpg", picture);
    EXPECT_EQ(StereoContainerOf(plain), nullptr);
    EXPECT_EQ(StereoContainerOf(write("plain.JPS", picture)), &FormatOf(PictureFileFormat::Jps));
    EXPECT_EQ(StereoContainerOf(write("plain.Mpo", picture)), &FormatOf(PictureFileFormat::Mpo));
    try {
        OpenStereoInput({plain});
        ADD_FAILURE();
    } catch (const FormatError& error) {
        EXPECT_EQ(error.file(), plain);
    }
    const StereoViews cut = ReadStereoInput({plain, {}, StereoLayout::SideBySide});
    expectNear(PixelAt(cut.left, 5, 5), Red);
    expectNear(PixelAt(cut.right, 5, 5), Green);
}

TEST_F(StereoInputs, TwoFilesAreTheTwoViews)
{
    const std::string left = write("l.jpg", EncodeJpeg(FilledPicture(16, 8, Red)));
    const std::string right = write("r.jpg", EncodeJpeg(FilledPicture(8, 8, Green)));
    StereoRows rows = OpenStereoInput({left, right});
    EXPECT_EQ(rows.left->Width(), 16);
    EXPECT_EQ(rows.right->Width(), 8);
    StereoRows swapped = OpenStereoInput({left, right, std::nullopt, false, true});
    EXPECT_EQ(swapped.left->Width(), 8);
    EXPECT_EQ(swapped.right->Width(), 16);
}

} // namespace
} // namespace orva
