// --crop and --resize through the real program: which part of each view a
// result shows, worked out by hand from pictures whose pixels tell where
// they lie (blue is x, green y, red the file).
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr std::uint8_t LeftFile = 100, RightFile = 200;

class ViewFraming : public testing::Test {
protected:
    // Views of width × height, the right one larger by extra pixels each way.
    void writeViews(int width, int height, int extra = 0)
    {
        WriteBmpFile(CoordinatePicture(width, height, LeftFile), (dir / "l.bmp").string());
        WriteBmpFile(CoordinatePicture(width + extra, height + extra, RightFile),
                     (dir / "r.bmp").string());
    }
    // Mixes the views side by side with options into out; the result read back.
    TBitmap24 sideBySide(const std::string& options, const std::string& out = "out.bmp")
    {
        const Outcome outcome =
            runMixer("--output-layout sbs " + options + " " + (dir / "l.bmp").string() + " " +
                         (dir / "r.bmp").string() + " " + (dir / out).string(),
                     dir);
        notes = outcome.errors;
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        return ReadPictureFile((dir / out).string());
    }

    ScratchDirectory dir;
    std::string notes;
};

struct CropCase {
    const char* ratio;
    // The part of the 100 × 60 views both show that the ratio keeps.
    int x, y, width, height;
};

class ViewFramingCrop : public ViewFraming, public testing::WithParamInterface<CropCase> {};

// The largest centred rectangle of the ratio, the same part of both views,
// within what both show: the right view's extra column and row (a crop's
// difference, mixed as it is) are not part of it.
TEST_P(ViewFramingCrop, KeepsTheLargestCentredRectangleOfTheRatio)
{
    const CropCase& c = GetParam();
    writeViews(100, 60, 1);
    const TBitmap24 result = sideBySide(std::string("--crop ") + c.ratio);
    ASSERT_EQ(result.Width(), 2 * c.width);
    ASSERT_EQ(result.Height(), c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const std::uint8_t viewX = std::uint8_t(c.x + x), viewY = std::uint8_t(c.y + y);
            ASSERT_EQ(PixelAt(result, x, y), (Bgr{viewX, viewY, LeftFile})) << x << ", " << y;
            ASSERT_EQ(PixelAt(result, c.width + x, y), (Bgr{viewX, viewY, RightFile}))
                << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ViewFramingCrop,
                         testing::Values(CropCase{"1:1", 20, 0, 60, 60},
                                         CropCase{"16:9", 0, 2, 100, 56},
                                         CropCase{"4:3", 10, 0, 80, 60},
                                         CropCase{"2.5:5", 35, 0, 30, 60},
                                         CropCase{"5:3", 0, 0, 100, 60}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Reducing by two averages each 2 × 2 block, a half rounded up: the block
// from (2u, 2v) holds x = 2u and 2u + 1, so its blue is 2u + 1.
TEST_F(ViewFraming, ResizeAveragesTheViewsDownToTheSizeAsked)
{
    writeViews(8, 6);
    for (const char* size : {"--resize 4", "--resize x3"}) {
        const TBitmap24 result = sideBySide(size);
        ASSERT_EQ(result.Width(), 8) << size;
        ASSERT_EQ(result.Height(), 3) << size;
        for (int v = 0; v < 3; ++v)
            for (int u = 0; u < 4; ++u) {
                const Bgr mean{std::uint8_t(2 * u + 1), std::uint8_t(2 * v + 1), LeftFile};
                ASSERT_EQ(PixelAt(result, u, v), mean) << size;
            }
    }
    // Cut first, then reduced: the 6 × 6 square from (1, 0), halved.
    const TBitmap24 square = sideBySide("--crop 1:1 --resize 3");
    ASSERT_EQ(square.Width(), 6);
    ASSERT_EQ(square.Height(), 3);
    EXPECT_EQ(PixelAt(square, 0, 0), (Bgr{2, 1, LeftFile}));
    EXPECT_EQ(PixelAt(square, 5, 2), (Bgr{6, 5, RightFile}));
}

// Views that are the size asked for or smaller are not enlarged, and a note says so.
TEST_F(ViewFraming, ResizeNeverEnlarges)
{
    writeViews(8, 6);
    const TBitmap24 plain = sideBySide("", "plain.bmp");
    EXPECT_EQ(sideBySide("--resize 100"), plain);
    EXPECT_EQ(notes, "orva3d-mix: " + (dir / "l.bmp").string() +
                         ": views 8 × 6 are no wider than --resize 100: mixed at their size, as "
                         "resizing only reduces\n");
    EXPECT_EQ(sideBySide("--resize x6", "same.bmp"), plain);
    EXPECT_EQ(notes, "orva3d-mix: " + (dir / "l.bmp").string() +
                         ": views 8 × 6 are no taller than --resize x6: mixed at their size, as "
                         "resizing only reduces\n");
}

TEST_F(ViewFraming, ARatioThatLeavesNoPixelFailsThePair)
{
    writeViews(8, 6);
    const Outcome outcome =
        runMixer("--crop 100:1 " + (dir / "l.bmp").string() + " " + (dir / "r.bmp").string() + " " +
                     (dir / "out.bmp").string(),
                 dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + (dir / "l.bmp").string() +
                                  ": --crop 100:1 leaves no pixel of views 8 × 6\n");
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

// After --align the ratio is cut from the part both corrected views share:
// a camera's MPO file gives a result of exactly the ratio, as large as fits.
TEST_F(ViewFraming, AfterAlignmentTheResultHasTheRatio)
{
    const fs::path out = dir / "aligned.png";
    const Outcome outcome = runMixer(
        "--crop 16:9 " + std::string(ORVA_REALPAIRS_DIR "/sugarshack.mpo ") + out.string(), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const TBitmap24 result = ReadPictureFile(out.string());
    const TBitmap24 whole = [&] {
        const fs::path full = dir / "full.png";
        EXPECT_EQ(runMixer(std::string(ORVA_REALPAIRS_DIR "/sugarshack.mpo ") + full.string(), dir)
                      .status,
                  0);
        return ReadPictureFile(full.string());
    }();
    // The aligned views are narrower than 16:9, so the ratio keeps their width.
    EXPECT_EQ(result.Width(), whole.Width());
    EXPECT_EQ(result.Height(), whole.Width() * 9 / 16);
}

// A batch run frames every pair, whatever holds its views, in any layout;
// its record of the settings tells a pair framed otherwise, which is mixed
// again.
TEST_F(ViewFraming, BatchRunsFrameEveryPair)
{
    fs::create_directory(dir / "in");
    WriteBmpFile(CoordinatePicture(40, 30, LeftFile), (dir / "in" / "a_l.bmp").string());
    WriteBmpFile(CoordinatePicture(40, 30, RightFile), (dir / "in" / "a_r.bmp").string());
    WriteBmpFile(CoordinatePicture(80, 30, LeftFile), (dir / "in" / "b_sbs.bmp").string());
    const auto batch = [&](const std::string& framing) {
        return runMixer("--batch " + (dir / "in").string() + " --out " + (dir / "out").string() +
                            " --quiet --no-align --output-format bmp --output-layout over-under " +
                            framing,
                        dir);
    };
    const Outcome first = batch("--crop 1:1 --resize 10");
    ASSERT_EQ(first.status, 0) << first.errors;
    for (const char* name : {"a.bmp", "b.bmp"}) {
        const TBitmap24 result = ReadPictureFile((dir / "out" / name).string());
        EXPECT_EQ(result.Width(), 10) << name;
        EXPECT_EQ(result.Height(), 20) << name;
    }
    EXPECT_NE(batch("--crop 1:1 --resize 10").output.find("0 mixed, 2 skipped"), std::string::npos);
    EXPECT_NE(batch("--crop 1:1 --resize x8").output.find("2 mixed, 0 skipped"), std::string::npos);
    EXPECT_EQ(ReadPictureFile((dir / "out" / "a.bmp").string()).Height(), 16);
}

} // namespace
} // namespace orva
