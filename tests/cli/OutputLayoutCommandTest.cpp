// The command-line mixer's results that hold the two views as they are.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <utility>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Coordinate pictures: blue is x, green y, red tells the file.
constexpr int Width = 8, Height = 6;
constexpr std::uint8_t LeftFile = 100, RightFile = 200;

using View = std::function<Bgr(int x, int y)>;

// With --depth 2 --updown 2 each view loses a column and a row on each side:
// the left picture is read from (2, 2) on, the right one from (0, 0).
View croppedView(std::uint8_t file, int offset)
{
    return [file, offset](int x, int y) {
        return Bgr{std::uint8_t(x + offset), std::uint8_t(y + offset), file};
    };
}

Bgr mean(Bgr a, Bgr b)
{
    const auto half = [](int p, int q) { return std::uint8_t((p + q + 1) / 2); };
    return {half(a.b, b.b), half(a.g, b.g), half(a.r, b.r)};
}

struct LayoutCase {
    const char* options;
    const char* out;
    int width, height;
    // The result's pixel at (x, y), from the left and right views.
    Bgr (*pixel)(const View& left, const View& right, int x, int y, int viewWidth, int viewHeight);
};

void PrintTo(const LayoutCase& c, std::ostream* out)
{
    *out << c.options << ' ' << c.out;
}

Bgr sideBySide(const View& left, const View& right, int x, int y, int w, int)
{
    return x < w ? left(x, y) : right(x - w, y);
}
Bgr crossEyed(const View& left, const View& right, int x, int y, int w, int)
{
    return x < w ? right(x, y) : left(x - w, y);
}
Bgr overUnder(const View& left, const View& right, int x, int y, int, int h)
{
    return y < h ? left(x, y) : right(x, y - h);
}
Bgr halfSideBySide(const View& left, const View& right, int x, int y, int w, int)
{
    const View& view = x < w / 2 ? left : right;
    const int column = 2 * (x % (w / 2));
    return mean(view(column, y), view(column + 1, y));
}
Bgr halfOverUnder(const View& left, const View& right, int x, int y, int, int h)
{
    const View& view = y < h / 2 ? left : right;
    const int row = 2 * (y % (h / 2));
    return mean(view(x, row), view(x, row + 1));
}

// Woven layouts: each view's own pixel at each place, rows and columns
// counted from 0 at the result's top left.
Bgr rowInterleaved(const View& left, const View& right, int x, int y, int, int)
{
    return y % 2 == 0 ? left(x, y) : right(x, y);
}
Bgr columnInterleaved(const View& left, const View& right, int x, int y, int, int)
{
    return x % 2 == 0 ? left(x, y) : right(x, y);
}
Bgr checkerboard(const View& left, const View& right, int x, int y, int, int)
{
    return (x + y) % 2 == 0 ? left(x, y) : right(x, y);
}

class OutputLayoutCommand : public testing::TestWithParam<LayoutCase> {};

// Every pixel of the result is compared with the view pixel the layout puts
// there, with shifts that crop the views and the eyes exchanged or not.
TEST_P(OutputLayoutCommand, PlacesTheCroppedViewsAsTheyAre)
{
    const LayoutCase& c = GetParam();
    ScratchDirectory dir;
    WriteBmpFile(CoordinatePicture(Width, Height, LeftFile), (dir / "left.bmp").string());
    WriteBmpFile(CoordinatePicture(Width, Height, RightFile), (dir / "right.bmp").string());
    for (const bool swap : {false, true}) {
        const fs::path out = dir / c.out;
        // The anaglyph's colour settings leave these layouts' pixels alone.
        const Outcome outcome =
            runMixer(std::string("--depth 2 --updown 2 --mode colour --gamma 20 --red 30 ") +
                         (swap ? "--swap " : "") + c.options + " " + (dir / "left.bmp").string() +
                         " " + (dir / "right.bmp").string() + " " + out.string(),
                     dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const TBitmap24 result = ReadPictureFile(out.string());
        ASSERT_EQ(result.Width(), c.width);
        ASSERT_EQ(result.Height(), c.height);
        const View left = croppedView(swap ? RightFile : LeftFile, 2);
        const View right = croppedView(swap ? LeftFile : RightFile, 0);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(result, x, y), c.pixel(left, right, x, y, Width - 2, Height - 2))
                    << "at " << x << ", " << y << (swap ? " swapped" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OutputLayoutCommand,
    testing::Values(
        LayoutCase{"--output-layout sbs", "out.png", 12, 4, sideBySide},
        LayoutCase{"--output-layout=sbs", "out.bmp", 12, 4, sideBySide},
        LayoutCase{"--output-layout cross", "out.bmp", 12, 4, crossEyed},
        LayoutCase{"--output-layout over-under", "out.png", 6, 8, overUnder},
        LayoutCase{"--output-layout over-under", "out.bmp", 6, 8, overUnder},
        LayoutCase{"--output-layout half-sbs", "out.png", 6, 4, halfSideBySide},
        LayoutCase{"--output-layout half-over-under", "out.bmp", 6, 4, halfOverUnder},
        LayoutCase{"--output-layout row-interleaved", "out.bmp", 6, 4, rowInterleaved},
        LayoutCase{"--output-layout row-interleaved", "out.png", 6, 4, rowInterleaved},
        LayoutCase{"--output-layout column-interleaved", "out.bmp", 6, 4, columnInterleaved},
        LayoutCase{"--output-layout=column-interleaved", "out.png", 6, 4, columnInterleaved},
        LayoutCase{"--output-layout checkerboard", "out.bmp", 6, 4, checkerboard},
        LayoutCase{"--output-layout checkerboard", "out.png", 6, 4, checkerboard}));

// An odd width or height leaves the woven layouts' last column and row to the
// left view where the pattern starts with it; a view of one pixel is enough.
// Views of either format into a BMP, which stores its rows bottom up: BMP
// views are read up along with it, PNG views down, each band's rows then put
// in the file's order.
TEST(OutputLayoutWoven, OddAndTinyViewsKeepEveryPixel)
{
    ScratchDirectory dir;
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{1, 1}, std::pair{1, 4}})
        for (const PictureFileFormat views : {PictureFileFormat::Bmp, PictureFileFormat::Png}) {
            const std::string leftFile = (dir / ("left" + ExtensionOf(views))).string();
            const std::string rightFile = (dir / ("right" + ExtensionOf(views))).string();
            WritePictureFile(CoordinatePicture(width, height, LeftFile), leftFile, views);
            WritePictureFile(CoordinatePicture(width, height, RightFile), rightFile, views);
            const View left = croppedView(LeftFile, 0), right = croppedView(RightFile, 0);
            for (const LayoutCase& c :
                 {LayoutCase{"row-interleaved", "r.bmp", 0, 0, rowInterleaved},
                  LayoutCase{"column-interleaved", "c.png", 0, 0, columnInterleaved},
                  LayoutCase{"checkerboard", "k.bmp", 0, 0, checkerboard}}) {
                const fs::path out = dir / c.out;
                const Outcome outcome =
                    runMixer(std::string("--output-layout ") + c.options + " " + leftFile + " " +
                                 rightFile + " " + out.string(),
                             dir);
                ASSERT_EQ(outcome.status, 0) << outcome.errors;
                const TBitmap24 result = ReadPictureFile(out.string());
                ASSERT_EQ(result.Width(), width);
                ASSERT_EQ(result.Height(), height);
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(PixelAt(result, x, y), c.pixel(left, right, x, y, width, height))
                            << c.options << " from " << leftFile << " " << width << "x" << height
                            << " at " << x << ", " << y;
            }
        }
}

// The half layouts' box filter, worked by hand on two pixels: each channel
// the mean of the pair, a half rounded up.
TEST(OutputLayoutHalves, AverageEachPairOfPixels)
{
    ScratchDirectory dir;
    TBitmap24 view = FilledPicture(2, 2, {10, 20, 30});
    SetPixel(view, 1, 0, {21, 40, 61});
    SetPixel(view, 1, 1, {21, 40, 61});
    WriteBmpFile(view, (dir / "view.bmp").string());
    const std::string views = (dir / "view.bmp").string() + " " + (dir / "view.bmp").string();
    ASSERT_EQ(
        runMixer("--output-layout half-sbs " + views + " " + (dir / "w.bmp").string(), dir).status,
        0);
    EXPECT_EQ(ReadPictureFile((dir / "w.bmp").string()), FilledPicture(2, 2, {16, 30, 46}));

    TBitmap24 tall = FilledPicture(1, 2, {10, 20, 30});
    SetPixel(tall, 0, 1, {21, 40, 61});
    WriteBmpFile(tall, (dir / "tall.bmp").string());
    const std::string talls = (dir / "tall.bmp").string() + " " + (dir / "tall.bmp").string();
    ASSERT_EQ(
        runMixer("--output-layout half-over-under " + talls + " " + (dir / "h.bmp").string(), dir)
            .status,
        0);
    EXPECT_EQ(ReadPictureFile((dir / "h.bmp").string()), FilledPicture(1, 2, {16, 30, 46}));
}

// A batch weaves every kind of pair: two files, and one picture whose name
// says it holds both views side by side.
TEST(OutputLayoutWoven, BatchWeavesEveryPair)
{
    ScratchDirectory dir;
    fs::create_directory(dir / "in");
    WriteBmpFile(CoordinatePicture(Width, Height, LeftFile), (dir / "in/a_l.bmp").string());
    WriteBmpFile(CoordinatePicture(Width, Height, RightFile), (dir / "in/a_r.bmp").string());
    TBitmap24 both(2 * Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            SetPixel(both, x, y, PixelAt(CoordinatePicture(Width, Height, LeftFile), x, y));
            SetPixel(both, Width + x, y,
                     PixelAt(CoordinatePicture(Width, Height, RightFile), x, y));
        }
    WritePictureFile(both, (dir / "in/b.left-right.png").string(), PictureFileFormat::Png);
    const View left = croppedView(LeftFile, 0), right = croppedView(RightFile, 0);
    for (const LayoutCase& c : {LayoutCase{"row-interleaved", "", 0, 0, rowInterleaved},
                                LayoutCase{"column-interleaved", "", 0, 0, columnInterleaved},
                                LayoutCase{"checkerboard", "", 0, 0, checkerboard}}) {
        const Outcome outcome = runMixer(
            std::string("--no-align --output-format png --output-layout ") + c.options +
                " --batch " + (dir / "in").string() + " --out " + (dir / c.options).string(),
            dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        for (const char* name : {"a.png", "b.png"}) {
            const TBitmap24 result = ReadPictureFile((dir / c.options / name).string());
            ASSERT_EQ(result.Width(), Width) << c.options << " " << name;
            ASSERT_EQ(result.Height(), Height) << c.options << " " << name;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    ASSERT_EQ(PixelAt(result, x, y), c.pixel(left, right, x, y, Width, Height))
                        << c.options << " " << name << " at " << x << ", " << y;
        }
    }
}

// Views taller than a band of the result (about 256 KiB) reach the file in
// many bands, the right view's rows put aside until the left view's are
// written; the half layout averages pairs of rows across the bands' edges
// and leaves out the odd last row.
TEST(OutputLayoutStacked, ViewsOfManyBandsStackInOrder)
{
    ScratchDirectory dir;
    constexpr int Wide = 2000, Tall = 101;
    const TBitmap24 left = NoisePicture(Wide, Tall, 1), right = NoisePicture(Wide, Tall, 2);
    WriteBmpFile(left, (dir / "left.bmp").string());
    WriteBmpFile(right, (dir / "right.bmp").string());
    const auto view = [](const TBitmap24& picture) {
        return [&picture](int x, int y) { return PixelAt(picture, x, y); };
    };
    for (const LayoutCase& c :
         {LayoutCase{"over-under", "ou.bmp", Wide, 2 * Tall, overUnder},
          LayoutCase{"over-under", "ou.png", Wide, 2 * Tall, overUnder},
          LayoutCase{"half-over-under", "h.bmp", Wide, Tall - 1, halfOverUnder},
          LayoutCase{"half-over-under", "h.png", Wide, Tall - 1, halfOverUnder}}) {
        const fs::path out = dir / c.out;
        const Outcome outcome = runMixer(std::string("--output-layout ") + c.options + " " +
                                             (dir / "left.bmp").string() + " " +
                                             (dir / "right.bmp").string() + " " + out.string(),
                                         dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const TBitmap24 result = ReadPictureFile(out.string());
        ASSERT_EQ(result.Width(), c.width);
        ASSERT_EQ(result.Height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(result, x, y), c.pixel(view(left), view(right), x, y, Wide, Tall))
                    << c.options << " " << c.out << " at " << x << ", " << y;
    }
}

// Views taller than a band reach the composer in many bands, each woven by
// its rows' places in the whole result: a BMP's are made from the bottom up,
// its bands of 43 rows (a row of 2000 pixels) starting 47 rows, an odd
// number, below the top of 90; a PNG's from the top down.
TEST(OutputLayoutWoven, ViewsOfManyBandsWeaveByTheirRowsInTheResult)
{
    ScratchDirectory dir;
    constexpr int Wide = 2000, Tall = 90;
    const TBitmap24 left = NoisePicture(Wide, Tall, 1), right = NoisePicture(Wide, Tall, 2);
    WriteBmpFile(left, (dir / "left.bmp").string());
    WriteBmpFile(right, (dir / "right.bmp").string());
    const auto view = [](const TBitmap24& picture) {
        return [&picture](int x, int y) { return PixelAt(picture, x, y); };
    };
    for (const LayoutCase& c : {LayoutCase{"row-interleaved", "r.bmp", Wide, Tall, rowInterleaved},
                                LayoutCase{"row-interleaved", "r.png", Wide, Tall, rowInterleaved},
                                LayoutCase{"checkerboard", "k.bmp", Wide, Tall, checkerboard},
                                LayoutCase{"checkerboard", "k.png", Wide, Tall, checkerboard}}) {
        const fs::path out = dir / c.out;
        const Outcome outcome = runMixer(std::string("--output-layout ") + c.options + " " +
                                             (dir / "left.bmp").string() + " " +
                                             (dir / "right.bmp").string() + " " + out.string(),
                                         dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const TBitmap24 result = ReadPictureFile(out.string());
        ASSERT_EQ(result.Width(), c.width);
        ASSERT_EQ(result.Height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(PixelAt(result, x, y), c.pixel(view(left), view(right), x, y, Wide, Tall))
                    << c.options << " " << c.out << " at " << x << ", " << y;
    }
}

// The right view waits in a temporary file in $TMPDIR: where none can be
// made, the mix fails naming that folder and leaves no result.
TEST(OutputLayoutStacked, ATemporaryFolderThatCannotBeUsedFailsNamingIt)
{
    ScratchDirectory dir;
    WriteBmpFile(NoisePicture(8, 6, 1), (dir / "left.bmp").string());
    WriteBmpFile(NoisePicture(8, 6, 2), (dir / "right.bmp").string());
    const fs::path missing = dir / "missing";
    const Outcome outcome =
        runMixer("--output-layout over-under " + (dir / "left.bmp").string() + " " +
                     (dir / "right.bmp").string() + " " + (dir / "out.png").string(),
                 dir, "TMPDIR=" + missing.string() + " ");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + missing.string() +
                                  ": no temporary file can be made here: No such file or "
                                  "directory; set TMPDIR to a folder you can write to\n");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

// A result read back as a picture of that layout gives the same views, so
// writing it again gives the same picture.
TEST(OutputLayoutRoundTrip, PairPictureWrittenAgainIsTheSame)
{
    ScratchDirectory dir;
    WriteBmpFile(NoisePicture(10, 6, 1), (dir / "left.bmp").string());
    WriteBmpFile(NoisePicture(10, 6, 2), (dir / "right.bmp").string());
    for (const char* layout : {"sbs", "cross", "over-under"}) {
        const std::string first = (dir / "first.png").string();
        const std::string again = (dir / "again.png").string();
        ASSERT_EQ(runMixer(std::string("--output-layout ") + layout + " " +
                               (dir / "left.bmp").string() + " " + (dir / "right.bmp").string() +
                               " " + first,
                           dir)
                      .status,
                  0);
        const Outcome outcome =
            runMixer(std::string("--no-align --layout ") + layout + " --output-layout " + layout +
                         " " + first + " " + again,
                     dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        EXPECT_EQ(ReadPictureFile(again), ReadPictureFile(first)) << layout;
    }
}

// A JPEG of a woven layout is one view's size, half its pixels from each
// view: its mean colour lies midway between theirs, a JPEG's errors evened out.
TEST(OutputLayoutFormats, JpegOfAWovenLayoutIsOneViewsSizeAndHalfOfEach)
{
    ScratchDirectory dir;
    constexpr Bgr Left{10, 20, 200}, Right{50, 180, 40};
    WriteBmpFile(FilledPicture(16, 8, Left), (dir / "left.bmp").string());
    WriteBmpFile(FilledPicture(16, 8, Right), (dir / "right.bmp").string());
    for (const char* layout : {"row-interleaved", "column-interleaved", "checkerboard"}) {
        const Outcome outcome =
            runMixer(std::string("--output-layout ") + layout + " " + (dir / "left.bmp").string() +
                         " " + (dir / "right.bmp").string() + " " + (dir / "out.jpg").string(),
                     dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        const TBitmap24 result = ReadPictureFile((dir / "out.jpg").string());
        ASSERT_EQ(result.Width(), 16) << layout;
        ASSERT_EQ(result.Height(), 8) << layout;
        double red = 0, green = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                red += PixelAt(result, x, y).r / 128.0;
                green += PixelAt(result, x, y).g / 128.0;
            }
        EXPECT_NEAR(red, (Left.r + Right.r) / 2.0, 4) << layout;
        EXPECT_NEAR(green, (Left.g + Right.g) / 2.0, 4) << layout;
    }
}

// Any output format takes the layouts; a JPEG's pixels are not exact.
TEST(OutputLayoutFormats, JpegResultHasTheLayoutsSize)
{
    ScratchDirectory dir;
    WriteBmpFile(FilledPicture(16, 8, {10, 20, 200}), (dir / "left.bmp").string());
    WriteBmpFile(FilledPicture(16, 8, {40, 150, 60}), (dir / "right.bmp").string());
    const Outcome outcome =
        runMixer("--output-layout over-under " + (dir / "left.bmp").string() + " " +
                     (dir / "right.bmp").string() + " " + (dir / "out.jpg").string(),
                 dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const TBitmap24 result = ReadPictureFile((dir / "out.jpg").string());
    ASSERT_EQ(result.Width(), 16);
    ASSERT_EQ(result.Height(), 16);
    EXPECT_NEAR(PixelAt(result, 8, 2).r, 200, 4);
    EXPECT_NEAR(PixelAt(result, 8, 13).g, 150, 4);
}

// A JPS file is a JPEG with the right view on the left; read back, the mixer
// takes it as cross-eyed by its name and finds the views where they were.
TEST(OutputLayoutJps, IsAJpegOfTheCrossEyedLayoutThatReadsBack)
{
    ScratchDirectory dir;
    constexpr Bgr Left{10, 20, 200}, Right{40, 150, 60};
    WriteBmpFile(FilledPicture(16, 8, Left), (dir / "left.bmp").string());
    WriteBmpFile(FilledPicture(16, 8, Right), (dir / "right.bmp").string());
    const std::string jps = (dir / "out.jps").string();
    const Outcome outcome = runMixer("--output-format jps " + (dir / "left.bmp").string() + " " +
                                         (dir / "right.bmp").string() + " " + jps,
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const std::vector<std::uint8_t> bytes = FileContent(jps);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    const TBitmap24 result = ReadPictureFile(jps);
    ASSERT_EQ(result.Width(), 32);
    ASSERT_EQ(result.Height(), 8);
    EXPECT_NEAR(PixelAt(result, 4, 4).g, Right.g, 4);
    EXPECT_NEAR(PixelAt(result, 20, 4).r, Left.r, 4);

    const std::string back = (dir / "back.png").string();
    ASSERT_EQ(runMixer("--no-align --output-layout sbs " + jps + " " + back, dir).status, 0);
    const TBitmap24 views = ReadPictureFile(back);
    ASSERT_EQ(views.Width(), 32);
    EXPECT_NEAR(PixelAt(views, 4, 4).r, Left.r, 4);
    EXPECT_NEAR(PixelAt(views, 20, 4).g, Right.g, 4);
}

// A name ending in .jps is not enough to write one, and a JPS holds no
// layout but its own.
TEST(OutputLayoutJps, IsWrittenOnlyWhenAskedForInItsLayout)
{
    ScratchDirectory dir;
    WriteBmpFile(FilledPicture(4, 4, {1, 2, 3}), (dir / "a.bmp").string());
    const std::string pair = (dir / "a.bmp").string() + " " + (dir / "a.bmp").string() + " ";
    const Outcome named = runMixer(pair + (dir / "out.jps").string(), dir);
    EXPECT_EQ(named.status, 2);
    EXPECT_NE(named.errors.find("give --output-format jps"), std::string::npos) << named.errors;
    const Outcome otherLayout =
        runMixer("--output-format jps --output-layout sbs " + pair + (dir / "o.jps").string(), dir);
    EXPECT_EQ(otherLayout.status, 2);
    EXPECT_NE(otherLayout.errors.find("takes no --output-layout but cross"), std::string::npos)
        << otherLayout.errors;
    EXPECT_FALSE(fs::exists(dir / "out.jps"));
    EXPECT_FALSE(fs::exists(dir / "o.jps"));
}

TEST(OutputLayoutErrors, UnknownLayoutIsRefusedWithTheWords)
{
    ScratchDirectory dir;
    const Outcome outcome = runMixer("--output-layout side a.bmp b.bmp out.bmp", dir);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.errors.find("--output-layout is anaglyph, sbs, cross, over-under, half-sbs, "
                                  "half-over-under, wiggle, row-interleaved, column-interleaved "
                                  "or checkerboard, not \"side\""),
              std::string::npos)
        << outcome.errors;
}

} // namespace
} // namespace orva
