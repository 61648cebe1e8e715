// One picture holding both views, given to the command-line mixer.
#include "cli/job/RunJob.h"
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"
#include "tests/support/WholePictureMix.h"

#include <gtest/gtest.h>

#include <iostream>

namespace orva {
namespace {

// What the jobs say, on the test's error stream.
StreamNotes notes(std::cerr);

using namespace testing_support;
namespace fs = std::filesystem;

// The channels differ by 30, 130 and 140, far beyond the tolerance of 3 used below, so a mixed
// pixel shows which view each channel came from.
constexpr Bgr LeftColour{10, 20, 200}, RightColour{40, 150, 60};

// Two views of 12 × 8 pixels; first is the one on the left (or on top).
TBitmap24 TwoViews(Bgr first, Bgr second, bool overUnder, int squeeze = 1)
{
    // Squeezing shortens the views along the axis on which they are joined. With squeeze 2, side
    // by side gives two views of 6 × 8 and over-under two of 12 × 4, so either picture is 12 × 8.
    // Unsqueezed they are 24 × 8 and 12 × 16.
    const int width = 12 / (overUnder ? 1 : squeeze), height = 8 / (overUnder ? squeeze : 1);
    TBitmap24 picture =
        FilledPicture(overUnder ? width : 2 * width, overUnder ? 2 * height : height, first);
    // The picture starts out filled with the first colour. Only the right or the lower half is
    // painted over, so the first view needs no loop of its own.
    for (int y = overUnder ? height : 0; y < picture.Height(); ++y)
        for (int x = overUnder ? 0 : width; x < picture.Width(); ++x)
            SetPixel(picture, x, y, second);
    return picture;
}

// The file name matters twice: its extension picks the encoder in the test, and where options
// names no layout, the mixer has nothing but the name to tell it how the views lie.
struct SideBySideCase {
    const char* file;
    const char* options;
    TBitmap24 picture;
    bool swapped = false; // the result's red comes from the right view
};

// GoogleTest finds this by argument lookup and uses it to describe a failing case. Without it the
// message would show the struct's raw bytes.
void PrintTo(const SideBySideCase& c, std::ostream* out)
{
    *out << c.file << ' ' << c.options;
}

class SideBySideCommand : public testing::TestWithParam<SideBySideCase> {};

TEST_P(SideBySideCommand, MixesTheTwoViews)
{
    const SideBySideCase& c = GetParam();
    ScratchDirectory dir;
    const fs::path input = dir / c.file;
    // The last branch takes both .jpg and .jps, since a JPS file is a JPEG by another name. For
    // capoda.left-right.png, extension() gives just .png.
    if (input.extension() == ".png")
        WritePictureFile(c.picture, input.string(), PictureFileFormat::Png);
    else if (input.extension() == ".bmp")
        WriteBmpFile(c.picture, input.string());
    else
        WriteContent(input, EncodeJpeg(c.picture));
    const Outcome outcome = runMixer(std::string("--no-align --mode colour ") + c.options + " " +
                                         input.string() + " " + (dir / "out.bmp").string(),
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load((dir / "out.bmp").string());
    // The same size is expected of each layout, squeezed or not: a squeezed view must come out at
    // its full 12 × 8 again.
    EXPECT_EQ(result.Width(), 12);
    EXPECT_EQ(result.Height(), 8);
    // Each view is one flat colour, so a single pixel away from the edges speaks for the picture.
    // The tolerance leaves room for JPEG loss.
    const Bgr pixel = PixelAt(result, 4, 4);
    EXPECT_NEAR(pixel.r, (c.swapped ? RightColour : LeftColour).r, 3);
    EXPECT_NEAR(pixel.g, (c.swapped ? LeftColour : RightColour).g, 3);
}

// TwoViews gets its colours in the order they lie in the picture, so the cross, right-left and
// .jps cases put the right view first and still expect red from the left. With --swap the picture
// keeps the left view first and the expected channels change over instead.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SideBySideCommand,
    testing::Values(
        SideBySideCase{"pair.png", "--layout sbs", TwoViews(LeftColour, RightColour, false)},
        SideBySideCase{"pair.bmp", "--layout=sbs", TwoViews(LeftColour, RightColour, false)},
        SideBySideCase{"pair.png", "--layout cross", TwoViews(RightColour, LeftColour, false)},
        SideBySideCase{"pair.jps", "", TwoViews(RightColour, LeftColour, false)},
        SideBySideCase{"pair.bmp", "--layout over-under", TwoViews(LeftColour, RightColour, true)},
        SideBySideCase{"pair.png", "--layout sbs --squeezed",
                       TwoViews(LeftColour, RightColour, false, 2)},
        SideBySideCase{"pair.bmp", "--layout over-under --squeezed",
                       TwoViews(LeftColour, RightColour, true, 2)},
        SideBySideCase{"pair.bmp", "--layout sbs --swap", TwoViews(LeftColour, RightColour, false),
                       true},
        SideBySideCase{"pair.png", "--layout right-left", TwoViews(RightColour, LeftColour, false)},
        SideBySideCase{"capoda.left-right.png", "", TwoViews(LeftColour, RightColour, false)},
        SideBySideCase{"pair_hou.bmp", "", TwoViews(LeftColour, RightColour, true, 2)},
        SideBySideCase{"pair.top-bottom.jpg", "--swap", TwoViews(LeftColour, RightColour, true),
                       true}));

TEST(SideBySideCommandErrors, PictureThatCannotBeSplitFailsNamingFileAndLayout)
{
    ScratchDirectory dir;
    // A width of 9 cannot be halved, while the height of 4 could be: the message must name the
    // side that the layout splits.
    WriteBmpFile(FilledPicture(9, 4, LeftColour), (dir / "odd.bmp").string());
    const Outcome outcome = runMixer(
        "--layout sbs " + (dir / "odd.bmp").string() + " " + (dir / "out.bmp").string(), dir);
    EXPECT_EQ(outcome.status, 1);
    // Compares the whole error output, so an extra note or a second message would fail the test
    // too.
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + (dir / "odd.bmp").string() +
                                  ": cannot split it into two views for --layout sbs: its width, "
                                  "9 pixels, is odd\n");
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

// A picture that cannot be read twice (here a pipe on standard input, read
// whole) still gives both views: each of the layouts reads it once and
// mixes what the same picture as a file gives. A second read of the pipe
// would find it empty and fail.
TEST(SideBySideRoutes, PipedPictureIsReadOnceForBothViews)
{
    ScratchDirectory dir;
    // Both sides are even, so one picture can be split by each of the three layouts.
    WriteContent(dir / "pair.jpg", EncodeJpeg(NoisePicture(48, 32, 3)));
    for (const char* layout : {"sbs", "cross", "over-under"}) {
        const std::string options =
            std::string("--no-align --mode colour --layout ") + layout + " ";
        // The last argument goes in front of the mixer's command, which makes cat feed the picture
        // to its standard input.
        const Outcome piped = runMixer(options + "/dev/stdin " + (dir / "piped.bmp").string(), dir,
                                       "cat " + (dir / "pair.jpg").string() + " | ");
        ASSERT_EQ(piped.status, 0) << layout << ": " << piped.errors;
        // Must succeed before the comparison, or file.bmp could be missing or left from the
        // previous layout.
        ASSERT_EQ(
            runMixer(options + (dir / "pair.jpg").string() + " " + (dir / "file.bmp").string(), dir)
                .status,
            0);
        EXPECT_EQ(FileContent(dir / "piped.bmp"), FileContent(dir / "file.bmp")) << layout;
    }
}

// Each view read row by row from its own reader of the file gives the bytes of
// the picture read whole and split, with shifts that start the views' rows
// away from their first.
TEST(SideBySideRoutes, StreamedViewsGiveTheBytesOfTheWholePicture)
{
    ScratchDirectory dir;
    // Gives views of 48 × 64 side by side or 96 × 32 over-under, large enough to keep a common
    // area after the shifts of 7 and -5.
    const TBitmap24 picture = NoisePicture(96, 64, 5);
    WriteBmpFile(picture, (dir / "pair.bmp").string());
    WritePictureFile(picture, (dir / "pair.png").string(), PictureFileFormat::Png);
    WriteContent(dir / "pair.jpg", EncodeJpeg(picture));
    for (const char* file : {"pair.bmp", "pair.png", "pair.jpg"})
        for (const StereoLayout layout :
             {StereoLayout::SideBySide, StereoLayout::CrossEyed, StereoLayout::OverUnder})
            for (const bool squeezed : {false, true}) {
                // rightPath is left out because the one file holds both views. Three files, three
                // layouts and two squeeze settings make 18 jobs, each mixed by both routes.
                MixJob job{.input = {.leftPath = (dir / file).string(),
                                     .layout = layout,
                                     .squeezed = squeezed}};
                job.composition.mode = TMixMode::mmColour;
                job.composition.depth = 7;
                job.composition.upDown = -5;
                // The two output files are reused by each round, and both are written again before
                // they are compared.
                job.output.path = (dir / "whole.bmp").string();
                MixWhole(job);
                job.output.path = (dir / "streamed.bmp").string();
                RunJob(job, notes);
                EXPECT_EQ(FileContent(dir / "streamed.bmp"), FileContent(dir / "whole.bmp"))
                    << file << ' ' << LayoutName(layout) << (squeezed ? " squeezed" : "");
            }
}

} // namespace
} // namespace orva
