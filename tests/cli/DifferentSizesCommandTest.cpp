// Views of different sizes as a user meets them: a view of a higher
// resolution is reduced to the other's size with one line that says so, views
// mixed over the area they share get one line that says so too, a view of
// another shape is refused naming both, and nothing the aligner's libraries
// say reaches the user.
#include "cli/job/ViewSizes.h"
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Nearest pixel: each pixel of picture repeated into a block, for a factor
// of 2 a picture that area averaging gives back exactly.
TBitmap24 resized(const TBitmap24& picture, int width, int height)
{
    TBitmap24 result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(result, x, y,
                     PixelAt(picture, x * picture.Width() / width, y * picture.Height() / height));
    return result;
}

// Bilinear, pixel centres on pixel centres: a smooth enlargement, in which
// the aligner finds details as in a photograph.
TBitmap24 enlarged(const TBitmap24& picture, int width, int height)
{
    TBitmap24 result(width, height);
    const auto at = [&](int x, int y, int channel) {
        const Bgr p =
            PixelAt(picture, std::min(x, picture.Width() - 1), std::min(y, picture.Height() - 1));
        return double(channel == 0 ? p.b : channel == 1 ? p.g : p.r);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double sx = std::max(0.0, (x + 0.5) * picture.Width() / width - 0.5);
            const double sy = std::max(0.0, (y + 0.5) * picture.Height() / height - 0.5);
            const int x0 = int(sx), y0 = int(sy);
            const double fx = sx - x0, fy = sy - y0;
            std::uint8_t value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = std::uint8_t(
                    std::lround((1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c))));
            SetPixel(result, x, y, {value[0], value[1], value[2]});
        }
    return result;
}

class DifferentSizes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pair = new StereoViews(ReadStereoInput({ORVA_REALPAIRS_DIR "/sugarshack.mpo"}));
    }
    static void TearDownTestSuite()
    {
        delete pair;
        pair = nullptr;
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const TBitmap24& picture, const std::string& name) const
    {
        WriteBmpFile(picture, path(name));
        return path(name);
    }
    // The mixer's run on left and right into out, with options first.
    Outcome mix(const std::string& options, const std::string& left, const std::string& right,
                const std::string& out = "") const
    {
        return runMixer(options + " " + left + " " + right + (out.empty() ? "" : " " + path(out)),
                        dir);
    }

    static StereoViews* pair;
    ScratchDirectory dir;
};

StereoViews* DifferentSizes::pair = nullptr;

TEST_F(DifferentSizes, AViewOfTwiceTheResolutionMixesAsTheOriginalPairWithANote)
{
    const std::string left = write(pair->left, "left.bmp");
    const std::string right = write(pair->right, "right.bmp");
    const std::string large = write(resized(pair->right, 1280, 960), "large.bmp");
    const std::string note =
        "orva3d-mix: " + large + ": 1280x960 scaled to 640x480 to match " + left + "\n";
    for (const std::string options : {"--no-align --mode colour", "--align --mode dubois"}) {
        const Outcome original = mix(options, left, right, "original.bmp");
        ASSERT_EQ(original.status, 0) << original.errors;
        EXPECT_EQ(original.errors, "");
        const Outcome scaled = mix(options, left, large, "scaled.bmp");
        ASSERT_EQ(scaled.status, 0) << options << ": " << scaled.errors;
        EXPECT_EQ(scaled.errors, note) << options;
        EXPECT_EQ(FileContent(path("scaled.bmp")), FileContent(path("original.bmp"))) << options;
    }
    const TBitmap24 result = ReadPictureFile(path("scaled.bmp"));
    EXPECT_LE(result.Width(), 640);
    EXPECT_LE(result.Height(), 480);

    const Outcome suggestion = mix("--suggest", left, right);
    const Outcome scaledSuggestion = mix("--suggest", left, large);
    ASSERT_EQ(scaledSuggestion.status, 0) << scaledSuggestion.errors;
    EXPECT_EQ(scaledSuggestion.errors, note);
    EXPECT_EQ(scaledSuggestion.output, suggestion.output);
}

TEST_F(DifferentSizes, ViewsOfAnotherShapeAreRefusedNamingBoth)
{
    // The sizes a user met, whose views the aligner once read with two kinds of detector.
    const std::string left = write(resized(pair->left, 741, 500), "left.bmp");
    const std::string right = write(resized(pair->right, 1282, 1110), "right.bmp");
    const std::string refusal = "orva3d-mix: " + left +
                                ": cannot mix views of different aspect ratios: " + left +
                                " is 741x500, " + right + " is 1282x1110\n";
    for (const std::string options : {"--no-align", "--align", "--suggest"}) {
        const Outcome outcome = mix(options, left, right, options == "--suggest" ? "" : "out.bmp");
        EXPECT_EQ(outcome.status, 1) << options;
        EXPECT_EQ(outcome.errors, refusal) << options;
        EXPECT_EQ(outcome.output, "") << options;
        EXPECT_FALSE(fs::exists(path("out.bmp"))) << options;
    }
}

TEST_F(DifferentSizes, ViewsEitherSideOfTheDetectorsSizeLimitAlign)
{
    // 1024x768 and 1026x770 pixels lie either side of the size up to which
    // the aligner finds details with SIFT: the pair is a crop, not scaled,
    // and its views must be read with one kind of detector.
    const TBitmap24 right = enlarged(pair->right, 1026, 770);
    const TBitmap24 enlargedLeft = enlarged(pair->left, 1026, 770);
    TBitmap24 left(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            SetPixel(left, x, y, PixelAt(enlargedLeft, x + 1, y + 1));
    const std::string leftFile = write(left, "left.bmp"), rightFile = write(right, "right.bmp");
    const Outcome outcome = mix("--align", leftFile, rightFile, "out.bmp");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + leftFile + ": 1024x768, " + rightFile +
                                  " 1026x770: both cut to the 1024x768 they share\n");
}

TEST_F(DifferentSizes, ViewsMixedOverTheAreaTheyShareGetANoteSayingSo)
{
    const struct {
        ViewSize left, right, shared;
    } cases[] = {
        {{1200, 795}, {795, 1200}, {795, 795}}, // a landscape view and a portrait one
        {{640, 480}, {636, 478}, {636, 478}},   // a crop of a few pixels
        {{600, 480}, {640, 470}, {600, 470}},   // one wider, the other taller
    };
    for (const auto& c : cases) {
        const std::string left = write(resized(pair->left, c.left.width, c.left.height), "l.bmp");
        const std::string right =
            write(resized(pair->right, c.right.width, c.right.height), "r.bmp");
        const Outcome outcome = mix("--mode colour", left, right, "out.bmp");
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const auto text = [](ViewSize size) {
            return std::to_string(size.width) + "x" + std::to_string(size.height);
        };
        EXPECT_EQ(outcome.errors, "orva3d-mix: " + left + ": " + text(c.left) + ", " + right + " " +
                                      text(c.right) + ": both cut to the " + text(c.shared) +
                                      " they share\n");
        const TBitmap24 result = ReadPictureFile(path("out.bmp"));
        EXPECT_EQ(result.Width(), c.shared.width);
        EXPECT_EQ(result.Height(), c.shared.height);
    }
    const std::string both = path("both.mpo");
    WriteContent(both, MakeMpo(resized(pair->left, 640, 480), resized(pair->right, 480, 640)));
    const Outcome outcome = runMixer("--no-align " + both + " " + path("both.bmp"), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + both +
                                  ": left view 640x480, its right view 480x640: both cut to the "
                                  "480x480 they share\n");
}

TEST_F(DifferentSizes, AFileHoldingBothViewsIsNamedWithTheView)
{
    const std::string scaled = path("scaled.mpo");
    WriteContent(scaled, MakeMpo(pair->left, resized(pair->right, 1280, 960)));
    const Outcome note = runMixer("--no-align " + scaled + " " + path("out.bmp"), dir);
    EXPECT_EQ(note.status, 0) << note.errors;
    EXPECT_EQ(note.errors, "orva3d-mix: " + scaled +
                               ": right view 1280x960 scaled to 640x480 to match its left view\n");

    const std::string refused = path("refused.mpo");
    WriteContent(refused, MakeMpo(resized(pair->left, 741, 500), resized(pair->right, 1282, 1110)));
    const Outcome refusal = runMixer("--no-align " + refused + " " + path("refused.bmp"), dir);
    EXPECT_EQ(refusal.status, 1);
    EXPECT_EQ(refusal.errors, "orva3d-mix: " + refused +
                                  ": cannot mix views of different aspect ratios: its left view "
                                  "is 741x500, its right view is 1282x1110\n");
    EXPECT_FALSE(fs::exists(path("refused.bmp")));
}

} // namespace
} // namespace orva
