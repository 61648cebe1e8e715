// --align and --suggest as a user meets them: what they print, the files
// they write and refuse to write, and their exit status.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The tests below share one path: busyScene draws a picture twice as wide and high as a view, view
// cuts what a camera would see of it, and writePair or MakeMpo turns two such views into input for
// the real mixer program, run as a process of its own. Because the second camera's offset and roll
// are chosen here, the figures the mixer prints and the pictures it writes can be checked against
// known numbers.
constexpr int Width = 640, Height = 480;

// Grey rectangles of every size on grey: detail everywhere, and red, green
// and blue alike, so that a lined-up colour anaglyph of it is grey.
TBitmap24 busyScene(int width, int height, unsigned seed)
{
    // The same seed gives the same scene on every platform, since the standard fixes what mt19937
    // yields. Plain remainders keep it so, where the library's distributions may differ between
    // implementations.
    std::mt19937 random(seed);
    TBitmap24 scene = FilledPicture(width, height, {128, 128, 128});
    // Sides run from 3 to 42 pixels. A rectangle starts inside the scene and is cut off at the
    // right and bottom edges by the std::min bounds, so no pixel is set outside it.
    for (int i = 0; i < 1500; ++i) {
        const int w = 3 + int(random() % 40), h = 3 + int(random() % 40);
        const int x0 = int(random() % width), y0 = int(random() % height);
        const auto grey = static_cast<std::uint8_t>(random() % 256);
        for (int y = y0; y < std::min(height, y0 + h); ++y)
            for (int x = x0; x < std::min(width, x0 + w); ++x)
                SetPixel(scene, x, y, {grey, grey, grey});
    }
    return scene;
}

// The part of scene a camera sees when it looks at (x, y) turned by
// rollDegrees: scene (x + u cos − v sin, y + u sin + v cos) for view pixel
// (u, v) measured from the view's centre. Nearest pixel.
TBitmap24 view(const TBitmap24& scene, double x, double y, double rollDegrees = 0)
{
    // A positive roll turns the camera, so the picture it takes appears turned the other way. At
    // 20°, the pixel 100 right of the centre shows the scene 94 right of and 34 below (x, y).
    const double angle = rollDegrees * 3.14159265358979 / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    TBitmap24 picture(Width, Height);
    for (int v = 0; v < Height; ++v)
        for (int u = 0; u < Width; ++u) {
            // Pixel (320, 240) counts as the centre and shows scene point (x, y) itself, whatever
            // the roll.
            const double du = u - Width / 2.0, dv = v - Height / 2.0;
            const int sx = int(std::lround(x + du * c - dv * s));
            const int sy = int(std::lround(y + du * s + dv * c));
            SetPixel(picture, u, v, PixelAt(scene, sx, sy));
        }
    return picture;
}

// GoogleTest builds a new fixture for each test, so the pictures a test writes and the mixer's
// results sit together in a directory object of that test's own.
class AlignCommand : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A pair whose right view sees every detail distanceX right of and
    // distanceY below its place in the left view.
    std::string writePair(int distanceX, int distanceY, double rollDegrees = 0)
    {
        // The scene leaves half a view of margin on each side: the left view takes columns 320 to
        // 959 of 1280. That margin is what lets the right camera move and roll by 20° without
        // looking past the edge. Larger distances or rolls need checking against it.
        const TBitmap24 scene = busyScene(2 * Width, 2 * Height, 3);
        WriteBmpFile(view(scene, Width, Height), path("left.bmp"));
        // Moving the camera left moves details right. With distanceX 18 it looks at column 622, so
        // the detail at scene column 640 lands on view column 338 instead of 320. The roll is
        // given to this view alone.
        WriteBmpFile(view(scene, Width - distanceX, Height - distanceY, rollDegrees),
                     path("right.bmp"));
        // Both paths in one string, left first, ready to be put into a command line.
        return path("left.bmp") + " " + path("right.bmp");
    }

    ScratchDirectory dir;
};

TEST_F(AlignCommand, SuggestReportsTheShiftAndTheCorrection)
{
    const std::string pair = writePair(18, 4);
    const Outcome text = runMixer("--suggest " + pair, dir);
    ASSERT_EQ(text.status, 0) << text.errors;
    // A distance of 18 across takes depth −18, one of 4 down up/down −4.
    EXPECT_TRUE(text.output.starts_with("--depth -18 --updown -4\n")) << text.output;
    // The depth figure is the distance over the view's width: 18 / 640 = 2.8 %. The "after" line
    // is matched only up to its first decimal, which leaves room for a few hundredths of a pixel.
    for (const char* line :
         {"--align corrects the right view: -4.0 px down, roll 0.00°",
          "lens distortion: none found", "vertical disparity before: 4.00 px median",
          "vertical disparity after:  0.0", "depth: near 2.8 %"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << " in\n" << text.output;

    const Outcome json = runMixer("--suggest --json " + pair, dir);
    ASSERT_EQ(json.status, 0) << json.errors;
    EXPECT_TRUE(json.output.starts_with("{\"depth\": -18, \"updown\": -4, ")) << json.output;
    EXPECT_TRUE(json.output.ends_with("]}\n")) << json.output;
    // Together with the ending checked above, a single line feed means the whole report is one
    // line.
    EXPECT_EQ(std::count(json.output.begin(), json.output.end(), '\n'), 1);
    EXPECT_NE(json.output.find("\"vertical_disparity_after_px\": {\"median\": 0.0"),
              std::string::npos)
        << json.output;
}

TEST_F(AlignCommand, SuggestThatCannotWriteItsReportFails)
{
    // Every write to /dev/full fails as if the disk were full. The command is put together here
    // because standard output itself must be redirected, and the error text goes to a file to be
    // read back.
    const std::string command = std::string(ORVA_MIX_PROGRAM) + " --suggest " + writePair(6, 0) +
                                " >/dev/full 2>" + path("errors.txt");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto errors = FileContent(dir / "errors.txt");
    EXPECT_EQ(std::string(errors.begin(), errors.end()),
              "orva3d-mix: standard output: No space left on device\n");
}

// Wherever memory runs out, while reading, loading the aligner, starting its
// threads or matching, the user is told so about the file.
TEST_F(AlignCommand, SuggestOutOfMemorySaysSoNamingTheFile)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the memory cap needs a build without the address sanitizer";
#endif
    const std::string file = ORVA_REALPAIRS_DIR "/frozenpond.mpo";
    const std::string told = "orva3d-mix: " + file + ": not enough memory for ";
    bool succeeded = false;
    // Twenty caps, from far too little to enough, make memory run out at different points of the
    // work.
    for (int megabytes = 8; megabytes <= 160; megabytes += 8) {
        // The shell's ulimit -d counts in KiB, hence the shift: 8 MiB becomes 8192. It is set in
        // front of the command, so it binds the mixer and not this test.
        const Outcome outcome = runMixer("--suggest " + file, dir,
                                         "ulimit -d " + std::to_string(megabytes << 10) + "; ");
        succeeded |= outcome.status == 0;
        if (outcome.status == 0)
            continue;
        EXPECT_EQ(outcome.status, 1) << megabytes << " MiB";
        // The whole error text is compared, so a second message or a stray line from a library
        // fails the test too.
        EXPECT_TRUE(outcome.errors == told + "a picture of this size\n" ||
                    outcome.errors == told + "pictures of this size\n")
            << megabytes << " MiB: " << outcome.errors;
    }
    // Without this, a mixer that ran out of memory at every cap would pass.
    EXPECT_TRUE(succeeded) << "not even 160 MiB were enough";
}

TEST_F(AlignCommand, PairsWithNothingToMatchAreRefused)
{
    const TBitmap24 flat = FilledPicture(600, 400, {90, 90, 90});
    WriteBmpFile(flat, path("flat-l.bmp"));
    WriteBmpFile(flat, path("flat-r.bmp"));
    // Different seeds give two unrelated scenes: plenty of detail in each, but none in common. The
    // flat pair covers the opposite case, no detail at all.
    WriteBmpFile(busyScene(Width, Height, 1), path("one.bmp"));
    WriteBmpFile(busyScene(Width, Height, 2), path("other.bmp"));
    for (const auto& [leftName, rightName] :
         {std::pair{"flat-l.bmp", "flat-r.bmp"}, std::pair{"one.bmp", "other.bmp"}}) {
        const std::string left = path(leftName), pair = left + " " + path(rightName);
        const Outcome suggestion = runMixer("--suggest " + pair, dir);
        EXPECT_EQ(suggestion.status, 1) << pair;
        // A refused suggestion prints nothing on standard output, so a script reading it never
        // gets part of a report.
        EXPECT_EQ(suggestion.output, "") << pair;
        EXPECT_TRUE(suggestion.errors.starts_with("orva3d-mix: " + left + ": cannot align: "))
            << suggestion.errors;
        const Outcome mix = runMixer("--align " + pair + " " + path("out.bmp"), dir);
        EXPECT_EQ(mix.status, 1) << pair;
        EXPECT_FALSE(fs::exists(dir / "out.bmp")) << pair;
    }
}

TEST_F(AlignCommand, AFileOfBothViewsWithNothingToAlignOnIsMixedAsItIsWithAWarning)
{
    // A flat camera file, and a side-by-side picture too small to align.
    const TBitmap24 flat = FilledPicture(600, 400, {90, 90, 90});
    WriteContent(dir / "flat.mpo", MakeMpo(flat, flat));
    // Split down the middle, this gives two views of 16 by 12 pixels.
    WriteBmpFile(NoisePicture(32, 12, 5), path("tiny.bmp"));
    for (const auto& [options, file] :
         {std::pair{"", "flat.mpo"}, std::pair{"--layout sbs ", "tiny.bmp"}}) {
        const std::string input = std::string(options) + path(file);
        // The mix with aligning turned off is the reference that the fallback must equal byte for
        // byte.
        const Outcome plain = runMixer("--no-align " + input + " " + path("plain.bmp"), dir);
        ASSERT_EQ(plain.status, 0) << plain.errors;
        const Outcome mix = runMixer(input + " " + path("out.bmp"), dir);
        EXPECT_EQ(mix.status, 0) << file;
        EXPECT_TRUE(mix.errors.starts_with("orva3d-mix: " + path(file) + ": cannot align: "))
            << mix.errors;
        EXPECT_TRUE(mix.errors.ends_with("; mixed unaligned\n")) << mix.errors;
        // One line only: the warning must not be joined by a second message about the same file.
        EXPECT_EQ(std::count(mix.errors.begin(), mix.errors.end(), '\n'), 1) << mix.errors;
        EXPECT_EQ(FileContent(path("out.bmp")), FileContent(path("plain.bmp"))) << file;

        // Asked for, the alignment that cannot be made fails.
        const Outcome asked = runMixer("--align " + input + " " + path("asked.bmp"), dir);
        EXPECT_EQ(asked.status, 1) << file;
        EXPECT_TRUE(asked.errors.starts_with("orva3d-mix: " + path(file) + ": cannot align: "))
            << asked.errors;
        EXPECT_FALSE(fs::exists(dir / "asked.bmp")) << file;
    }
}

TEST_F(AlignCommand, ABatchMixesItsFilesOfBothViewsWithNothingToAlignOnAsTheyAre)
{
    const TBitmap24 flat = FilledPicture(600, 400, {90, 90, 90});
    fs::create_directory(dir / "in");
    WriteContent(dir / "in" / "flat.mpo", MakeMpo(flat, flat));
    WriteContent(dir / "in" / "tiny.mpo",
                 MakeMpo(NoisePicture(16, 12, 1), NoisePicture(16, 12, 2)));
    const Outcome batch =
        runMixer("--batch " + path("in") + " --out " + path("out") + " --jobs 1", dir);
    EXPECT_EQ(batch.status, 0) << batch.errors << batch.output;
    for (const char* name : {"flat", "tiny"}) {
        EXPECT_TRUE(fs::exists(dir / "out" / (std::string(name) + ".jpg"))) << name;
        // Searched for anywhere in the text, since both files' warnings share it; the order of the
        // two is left open.
        EXPECT_NE(batch.errors.find(path("in/" + std::string(name) + ".mpo") + ": cannot align: "),
                  std::string::npos)
            << batch.errors;
    }
    // One warning for each of the two files and nothing else.
    EXPECT_EQ(std::count(batch.errors.begin(), batch.errors.end(), '\n'), 2) << batch.errors;
}

TEST_F(AlignCommand, ColoursThatCannotBeMatchedAreMixedAsTheyAreWithOneLine)
{
    const TBitmap24 flat = FilledPicture(600, 400, {90, 90, 90});
    WriteBmpFile(flat, path("flat-l.bmp"));
    // The flat views plainly differ in colour, yet offer no details around which to compare them.
    WriteBmpFile(FilledPicture(600, 400, {120, 60, 90}), path("flat-r.bmp"));
    WriteBmpFile(busyScene(Width, Height, 1), path("one.bmp"));
    WriteBmpFile(busyScene(Width, Height, 2), path("other.bmp"));
    for (const auto& [leftName, rightName] :
         {std::pair{"flat-l.bmp", "flat-r.bmp"}, std::pair{"one.bmp", "other.bmp"}}) {
        const std::string pair = path(leftName) + " " + path(rightName);
        const Outcome plain = runMixer(pair + " " + path("plain.bmp"), dir);
        ASSERT_EQ(plain.status, 0) << plain.errors;
        const Outcome mix = runMixer("--match-colours " + pair + " " + path("out.bmp"), dir);
        EXPECT_EQ(mix.status, 0) << pair;
        EXPECT_TRUE(mix.errors.starts_with(
            "orva3d-mix: Colours not matched, the views mixed as they are: "))
            << mix.errors;
        // The single line also shows that no alignment warning is added for views given as two
        // files.
        EXPECT_EQ(std::count(mix.errors.begin(), mix.errors.end(), '\n'), 1) << mix.errors;
        EXPECT_EQ(FileContent(path("out.bmp")), FileContent(path("plain.bmp"))) << pair;
    }
}

TEST_F(AlignCommand, ImplausibleCorrectionsAreRefusedWithTheirFigures)
{
    // The roll is ten times the 2° that AlignLinesUpAnMpoAndCropsToWhatBothViewsShow expects to be
    // corrected.
    const Outcome outcome =
        runMixer("--align " + writePair(10, 0, 20) + " " + path("out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("cannot align: the views would need a roll of 20.0°"),
              std::string::npos)
        << outcome.errors;
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

// In colour mode red comes from the left view and green from the right: where
// a grey scene lines up, the two are equal.
double redGreenMismatch(const TBitmap24& anaglyph)
{
    double sum = 0;
    for (int y = 0; y < anaglyph.Height(); ++y)
        for (int x = 0; x < anaglyph.Width(); ++x) {
            const Bgr pixel = PixelAt(anaglyph, x, y);
            sum += std::abs(pixel.r - pixel.g);
        }
    // The mean per pixel, so that a cropped picture can be compared with an uncropped one. A pixel
    // with red 200 and green 170 adds 30 to the sum; a perfectly lined-up grey scene gives 0.
    return sum / (double(anaglyph.Width()) * anaglyph.Height());
}

TEST_F(AlignCommand, AlignLinesUpAnMpoAndCropsToWhatBothViewsShow)
{
    const TBitmap24 scene = busyScene(2 * Width, 2 * Height, 5);
    WriteContent(dir / "pair.mpo",
                 MakeMpo(view(scene, Width, Height), view(scene, Width - 14, Height - 6, 2)));
    // Aligning must be switched off by name here, because a file of both views is otherwise
    // aligned unasked.
    const Outcome plain =
        runMixer("--no-align --mode colour " + path("pair.mpo") + " " + path("plain.bmp"), dir);
    ASSERT_EQ(plain.status, 0) << plain.errors;
    const Outcome aligned =
        runMixer("--mode colour --align " + path("pair.mpo") + " " + path("aligned.bmp"), dir);
    ASSERT_EQ(aligned.status, 0) << aligned.errors;

    const TBitmap24 result = ReadPictureFile(path("aligned.bmp"));
    // The roll of 2° and the shift cost a border on every side.
    EXPECT_LT(result.Width(), Width - 14);
    // The lower bounds, 480 across and 360 down, catch a crop that throws away far more than the
    // correction costs.
    EXPECT_GT(result.Width(), Width * 3 / 4);
    EXPECT_LT(result.Height(), Height - 6);
    EXPECT_GT(result.Height(), Height * 3 / 4);
    // JPEG and resampling leave a little; unaligned, the views hardly meet.
    EXPECT_LT(redGreenMismatch(result), 6);
    // The control: it shows that this scene does give a large mismatch when left alone, without
    // which the small one above would prove nothing.
    EXPECT_GT(redGreenMismatch(ReadPictureFile(path("plain.bmp"))), 20);
}

TEST_F(AlignCommand, BatchLinesTellWhatIsLeftOfTheVerticalDisparity)
{
    // Only the files are wanted here, so the returned paths are dropped. The renaming below gives
    // them the endings _l and _r, by which the batch takes them as one pair named p.
    writePair(8, 3);
    fs::create_directory(dir / "in");
    fs::rename(dir / "left.bmp", dir / "in/p_l.bmp");
    fs::rename(dir / "right.bmp", dir / "in/p_r.bmp");
    const Outcome outcome =
        runMixer("--align --batch " + path("in") + " --out " + path("out"), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_NE(
        outcome.output.find("[1/1] p: wrote " + path("out/p.jpg") + "; vertical disparity 0.0"),
        std::string::npos)
        << outcome.output;
}

} // namespace
} // namespace orva
