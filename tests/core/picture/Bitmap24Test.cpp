#include "core/picture/Bitmap24.h"
#include "core/files/LoadError.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;

TEST(Bitmap24, StartsEmpty)
{
    TBitmap24 picture;
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_TRUE(picture.Empty());
    EXPECT_THROW(picture.Row(0), std::out_of_range);
}

TEST(Bitmap24, RowOutsideThePictureThrows)
{
    TBitmap24 picture(1, 2);
    EXPECT_NO_THROW(picture.Row(1));
    EXPECT_THROW(picture.Row(-1), std::out_of_range);
    EXPECT_THROW(picture.Row(2), std::out_of_range);
    // A picture one pixel wide has rows of three bytes.
    EXPECT_EQ(picture.Row(1) - picture.Row(0), 3);
}

// Decoded pixels are taken over as rows top first, and only when they fill
// the picture exactly.
TEST(Bitmap24, AdoptsDecodedPixelsThatFillIt)
{
    std::vector<std::uint8_t> pixels(2 * 3 * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i);
    const TBitmap24 picture(2, 2, pixels);
    EXPECT_EQ(PixelAt(picture, 1, 0), (Bgr{3, 4, 5}));
    EXPECT_EQ(PixelAt(picture, 0, 1), (Bgr{6, 7, 8}));
    EXPECT_TRUE(
        std::equal(pixels.begin(), pixels.end(), picture.Pixels().begin(), picture.Pixels().end()));
    EXPECT_THROW(TBitmap24(2, 2, std::vector<std::uint8_t>(11)), std::invalid_argument);
    EXPECT_THROW(TBitmap24(3, 2, pixels), std::invalid_argument);
    EXPECT_THROW(TBitmap24(-2, -2, pixels), std::invalid_argument);
}

TEST(Bitmap24, ResizeKeepsTopLeftAndFillsWhite)
{
    TBitmap24 picture = CoordinatePicture(4, 4, 7);
    picture.Resize(6, 2);
    ASSERT_EQ(picture.Width(), 6);
    ASSERT_EQ(picture.Height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(picture, x, y),
                      (Bgr{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7}));
        for (int x = 4; x < 6; ++x)
            EXPECT_EQ(PixelAt(picture, x, y), (Bgr{255, 255, 255}));
    }
}

TEST(Bitmap24, ResizeBeyondTheBottomAddsWhiteRows)
{
    TBitmap24 picture = FilledPicture(2, 1, {1, 2, 3});
    picture.Resize(2, 3);
    EXPECT_EQ(PixelAt(picture, 1, 0), (Bgr{1, 2, 3}));
    EXPECT_EQ(PixelAt(picture, 0, 2), (Bgr{255, 255, 255}));
}

TEST(Bitmap24, LoadRefusesOtherExtensionsAndKeepsContent)
{
    TBitmap24 picture = FilledPicture(2, 2, {9, 9, 9});
    const TBitmap24 before = picture;
    try {
        picture.Load("holiday.png");
        FAIL() << "a .png name must not load";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), LoadErrorKind::WrongExtension);
        EXPECT_EQ(error.detail(), ".png");
        EXPECT_EQ(error.file(), "holiday.png");
    }
    EXPECT_EQ(picture, before);
}

TEST(Bitmap24, LoadOfAMissingFileNamesTheFileAndReason)
{
    TBitmap24 picture = FilledPicture(2, 2, {9, 9, 9});
    const TBitmap24 before = picture;
    try {
        picture.Load("/nonexistent/left.BMP");
        FAIL() << "a missing file must not load";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), LoadErrorKind::CannotOpen);
        EXPECT_EQ(error.file(), "/nonexistent/left.BMP");
        EXPECT_EQ(error.systemError(), ENOENT);
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos);
    }
    EXPECT_EQ(picture, before);
}

} // namespace
} // namespace orva
