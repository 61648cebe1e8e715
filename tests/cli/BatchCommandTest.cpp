// Batch runs of the command-line mixer, run as a user runs them.
#include "core/bmp/BmpWriter.h"
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The views differ widely in the two channels the tests look at, red 200 against 60 and green 20
// against 150. An exchange of the eyes therefore shows far beyond the tolerance of the checks.
constexpr Bgr LeftColour{10, 20, 200}, RightColour{40, 150, 60};

// Left view on the left, right view on the right (swapped for cross-eyed).
TBitmap24 SideBySidePicture(int viewWidth, int height, bool crossEyed)
{
    // The whole picture first gets the colour of its left half, then the loop paints over the
    // right half. With a viewWidth of 8 that is columns 8 to 15.
    TBitmap24 picture = FilledPicture(2 * viewWidth, height, crossEyed ? RightColour : LeftColour);
    for (int y = 0; y < height; ++y)
        for (int x = viewWidth; x < 2 * viewWidth; ++x)
            SetPixel(picture, x, y, crossEyed ? LeftColour : RightColour);
    return picture;
}

// Whether the run's last line, the summary, ends in summary and the time it took.
bool endsWithSummary(const Outcome& outcome, const std::string& summary)
{
    const std::string& text = outcome.output;
    // The last " in " is the one before the time. Earlier lines may hold the same letters, in a
    // path for instance.
    const std::size_t end = text.rfind(" in ");
    // The text before the time only has to end in summary, so callers may pass just the tail: "4
    // skipped, 2 failed" matches "6 pairs: 0 mixed, 4 skipped, 2 failed". The newline check
    // demands that nothing follows the summary line.
    return end != std::string::npos && text.substr(0, end).ends_with(summary) &&
           text.find('\n', end) == text.size() - 1;
}

// Gives each test an input directory with six pairs, four that can be mixed and two that cannot,
// and the helpers to run the mixer on it and look at the results. Tests add their own files to
// "in" before they run the batch, and their expected counts build on these six.
class BatchCommand : public testing::Test {
protected:
    // Pairs a to d are good and cover different name endings and file formats, with d holding both
    // views in one file. The pairs bad and lone must fail, and notes.txt is no picture and counts
    // nowhere. A pair added here changes the summaries expected throughout the tests below.
    void SetUp() override
    {
        fs::create_directory(dir / "in");
        const TBitmap24 left = FilledPicture(16, 8, LeftColour);
        const TBitmap24 right = FilledPicture(16, 8, RightColour);
        WriteBmpFile(left, path("in/a_l.bmp"));
        WriteBmpFile(right, path("in/a_r.bmp"));
        WritePictureFile(left, path("in/b-left.png"), PictureFileFormat::Png);
        WritePictureFile(right, path("in/b-right.png"), PictureFileFormat::Png);
        WriteContent(dir / "in/cL.jpg", EncodeJpeg(left));
        WriteContent(dir / "in/cR.jpg", EncodeJpeg(right));
        WriteContent(dir / "in/d.mpo", MakeMpo(left, right));
        // The two signature letters of a BMP file and then almost nothing, so the name makes a
        // pair but reading the picture fails. Its right picture is a good one, which leaves the
        // left one as the only cause.
        WriteContent(dir / "in/bad_l.bmp", {'B', 'M', 1, 2, 3});
        WriteBmpFile(right, path("in/bad_r.bmp"));
        WriteBmpFile(left, path("in/lone_l.bmp"));
        WriteContent(dir / "in/notes.txt", {'h', 'i'});
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    Outcome runBatch(const std::string& extra = "", const std::string& out = "out")
    {
        // The extra options come after the fixed ones, and tests rely on the later one winning:
        // runBatch("--output-format mpo") writes out/a.mpo although bmp was asked for first.
        return runMixer("--no-align --output-format bmp --mode colour --batch " + path("in") +
                            " --out " + path(out) + " " + extra,
                        dir);
    }

    // Red from the left picture, green from the right one.
    void expectMixedFromTheLeftAndRightColours(const std::string& result, bool swapped = false)
    {
        TBitmap24 picture;
        picture.Load(path(result));
        // A quarter of the way across and halfway down, pixel (4, 4) of a 16x8 result, lies inside
        // the picture and away from its borders.
        const Bgr pixel = PixelAt(picture, picture.Width() / 4, picture.Height() / 2);
        // Some inputs are JPEG coded, which loses a little colour, so the values may be off by up
        // to 3. Swapped means that red must come from the right view and green from the left.
        EXPECT_NEAR(pixel.r, (swapped ? RightColour : LeftColour).r, 3) << result;
        EXPECT_NEAR(pixel.g, (swapped ? LeftColour : RightColour).g, 3) << result;
    }

    ScratchDirectory dir;
};

TEST_F(BatchCommand, MixesEveryPairAndGoesOnPastBadOnes)
{
    const Outcome outcome = runBatch();
    // Status 1 says that some pairs failed, even though the others were written. Status 2 is kept
    // for usage errors, as the last test checks.
    EXPECT_EQ(outcome.status, 1);
    for (const char* name : {"a", "b", "c", "d"})
        expectMixedFromTheLeftAndRightColours(std::string("out/") + name + ".bmp");
    EXPECT_FALSE(fs::exists(dir / "out/bad.bmp"));
    EXPECT_NE(outcome.errors.find("bad: failed: " + path("in/bad_l.bmp")), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.errors.find("lone: failed: no right picture for lone_l.bmp"),
              std::string::npos);
    // The last pair to end may be a failed one, told on the error stream.
    EXPECT_NE((outcome.output + outcome.errors).find("[6/6] "), std::string::npos);
    EXPECT_TRUE(endsWithSummary(outcome, "6 pairs: 4 mixed, 0 skipped, 2 failed"))
        << outcome.output;
}

TEST_F(BatchCommand, SecondRunSkipsWhatIsUpToDateUnlessForced)
{
    // This run only fills the output directory. The two failed pairs leave no result to be up to
    // date, so the second run tries them again and counts them as failed, not skipped.
    runBatch("--output-format png");
    EXPECT_TRUE(endsWithSummary(runBatch("--output-format png"), "4 skipped, 2 failed"));

    // A changed input makes its pair stale again.
    fs::last_write_time(dir / "in/a_r.bmp",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_TRUE(endsWithSummary(runBatch("--output-format png"), "1 mixed, 3 skipped, 2 failed"));
    EXPECT_TRUE(
        endsWithSummary(runBatch("--output-format png --force"), "4 mixed, 0 skipped, 2 failed"));
}

// Formats that hold both views name their results by their own endings: an
// MPO file's pictures are the pair's views, a GIF's frames too.
TEST_F(BatchCommand, ResultsOfTheViewsFormatsTakeTheirEndings)
{
    EXPECT_TRUE(endsWithSummary(runBatch("--output-format mpo"), "4 mixed, 0 skipped, 2 failed"));
    EXPECT_TRUE(endsWithSummary(runBatch("--output-format gif"), "4 mixed, 0 skipped, 2 failed"));
    for (const char* name : {"a", "b", "c", "d"}) {
        StereoRows views = OpenStereoInput({path(std::string("out/") + name + ".mpo")});
        // The views come back unmixed, so red is checked in the left one and green in the right
        // one, the channels where an exchange of the two would show.
        EXPECT_NEAR(PixelAt(ReadAllRows(*views.left), 3, 3).r, LeftColour.r, 3) << name;
        EXPECT_NEAR(PixelAt(ReadAllRows(*views.right), 3, 3).g, RightColour.g, 3) << name;
        const std::vector<std::uint8_t> gif =
            FileContent(dir / "out" / (name + std::string(".gif")));
        // The length is capped at the file's size, so a file shorter than six bytes fails the
        // comparison and is not read past its end.
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + std::min<std::size_t>(6, gif.size())),
                  "GIF89a")
            << name;
    }
}

TEST_F(BatchCommand, OtherSettingsRedoTheResults)
{
    runBatch();
    // The order of the runs matters: each is compared with what the one before it left behind.
    // When --depth 2 comes, out/a.bmp is newer than its inputs, so file times alone would skip it;
    // the changed setting must be noticed too.
    EXPECT_TRUE(endsWithSummary(runBatch(), "0 mixed, 4 skipped, 2 failed"));
    EXPECT_TRUE(endsWithSummary(runBatch("--depth 2"), "4 mixed, 0 skipped, 2 failed"));
    EXPECT_TRUE(endsWithSummary(runBatch("--depth 2"), "0 mixed, 4 skipped, 2 failed"));
    EXPECT_TRUE(
        endsWithSummary(runBatch("--depth 2 --output-format png"), "4 mixed, 0 skipped, 2 failed"));
    // The layout and then the glasses change while the result stays a.png. No missing file can
    // explain the redo, only the setting.
    EXPECT_TRUE(endsWithSummary(runBatch("--depth 2 --output-format png --output-layout sbs"),
                                "4 mixed, 0 skipped, 2 failed"));
    EXPECT_TRUE(endsWithSummary(runBatch("--depth 2 --output-format png --glasses amber-blue"),
                                "4 mixed, 0 skipped, 2 failed"));
    // Both files carry the same eighteen numbers, and encoded.txt has one more line on top.
    const std::string matrix = "1 0 0 0 0 0\n0 0 0 0 1 0\n0 0 0 0 0 1\n";
    WriteContent(dir / "linear.txt", std::vector<std::uint8_t>(matrix.begin(), matrix.end()));
    const std::string encoded = "encoded\n" + matrix;
    WriteContent(dir / "encoded.txt", std::vector<std::uint8_t>(encoded.begin(), encoded.end()));
    // A matrix takes the place of --mode.
    const auto runWithMatrix = [&](const char* file) {
        // Spelled out because runBatch passes --mode colour. Depth and format stay as in the runs
        // before, so the matrix is the change to be noticed.
        return runMixer("--no-align --depth 2 --output-format png --batch " + path("in") +
                            " --out " + path("out") + " --matrix " + path(file),
                        dir);
    };
    // Each file is used twice, first to redo the results and then to find them up to date. Going
    // from the first file to the second must redo them again.
    for (const char* file : {"linear.txt", "encoded.txt"}) {
        EXPECT_TRUE(endsWithSummary(runWithMatrix(file), "4 mixed, 0 skipped, 2 failed")) << file;
        EXPECT_TRUE(endsWithSummary(runWithMatrix(file), "0 mixed, 4 skipped, 2 failed")) << file;
    }
    // Each option that changes the result redoes it, --ghost and --converge among them.
    EXPECT_TRUE(endsWithSummary(runBatch("--mode dubois --ghost"), "4 mixed, 0 skipped, 2 failed"));
    EXPECT_TRUE(
        endsWithSummary(runBatch("--mode dubois --ghost 5,5"), "4 mixed, 0 skipped, 2 failed"));
}

// What a pair's job has to say names the pair, and --quiet silences it.
TEST_F(BatchCommand, NotesNameTheirPairAndQuietSilencesThem)
{
    WriteBmpFile(FilledPicture(16, 8, LeftColour), path("in/e_l.bmp"));
    // One row taller than its left picture, so the pair is cut to 16x8 and mixed with a note, not
    // failed.
    WriteBmpFile(FilledPicture(16, 9, RightColour), path("in/e_r.bmp"));
    const Outcome talking = runBatch();
    // A line of its own, wherever the workers' lines fall.
    EXPECT_NE(("\n" + talking.errors)
                  .find("\ne: " + path("in/e_l.bmp") + ": 16x8, " + path("in/e_r.bmp") +
                        " 16x9: both cut to the 16x8 they share\n"),
              std::string::npos)
        << talking.errors;
    // Without --force the pair would be up to date from the run before and have nothing to say,
    // and the check would prove nothing about --quiet. The list of failed pairs must stay even
    // then.
    const Outcome quiet = runBatch("--quiet --force");
    EXPECT_EQ(quiet.errors.find("they share"), std::string::npos) << quiet.errors;
    EXPECT_NE(quiet.errors.find("failed: bad"), std::string::npos) << quiet.errors;
}

TEST_F(BatchCommand, TellsOfFailuresAndLoosePicturesOnTheErrorStream)
{
    // The name has no ending for a side, so the picture belongs to no pair. It is told of once but
    // not counted: the summary below still speaks of 6 pairs.
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/holiday.bmp"));
    const Outcome outcome = runBatch();
    EXPECT_NE(outcome.errors.find("orva3d-mix: in no pair, left alone: holiday.bmp\n"),
              std::string::npos)
        << outcome.errors;
    EXPECT_TRUE(outcome.errors.ends_with("failed: bad, lone\n")) << outcome.errors;
    EXPECT_EQ(outcome.output.find("failed:"), std::string::npos) << outcome.output;

    const Outcome quiet = runBatch("--quiet --force");
    // Under --quiet a single line is left on the output stream, the summary. The progress lines of
    // the pairs are gone.
    EXPECT_EQ(std::count(quiet.output.begin(), quiet.output.end(), '\n'), 1) << quiet.output;
    EXPECT_TRUE(endsWithSummary(quiet, "6 pairs: 4 mixed, 0 skipped, 2 failed"));
}

TEST_F(BatchCommand, PairsTheFoldersOfATwinCameraRig)
{
    // The folders give the side here, not the file names, and their case does not matter: left
    // goes with Right.
    fs::create_directories(dir / "rig/left");
    fs::create_directories(dir / "rig/Right");
    WriteBmpFile(FilledPicture(16, 8, LeftColour), path("rig/left/IMG_0042.bmp"));
    WriteBmpFile(FilledPicture(16, 8, RightColour), path("rig/Right/IMG_0042.bmp"));
    // The names differ in their side letter and in the zeros before the number, yet L7 and R007
    // are one pair. The result takes the left picture's name, L7.bmp.
    WriteBmpFile(FilledPicture(16, 8, LeftColour), path("rig/left/L7.bmp"));
    WriteBmpFile(FilledPicture(16, 8, RightColour), path("rig/Right/R007.bmp"));
    const Outcome outcome = runMixer(
        "--mode colour --output-format bmp --batch " + path("rig") + " --out " + path("out"), dir);
    // The batch reads only the rig folder, so the bad pairs in "in" play no part and the status
    // can be 0.
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(endsWithSummary(outcome, "2 pairs: 2 mixed, 0 skipped, 0 failed"));
    expectMixedFromTheLeftAndRightColours("out/IMG_0042.bmp");
    expectMixedFromTheLeftAndRightColours("out/L7.bmp");
}

TEST_F(BatchCommand, AllGoodPairsExitZero)
{
    // With bad and lone gone, notes.txt is the only file left that is in no pair, and it must not
    // spoil the exit status.
    fs::remove(dir / "in/bad_l.bmp");
    fs::remove(dir / "in/bad_r.bmp");
    fs::remove(dir / "in/lone_l.bmp");
    const Outcome outcome = runBatch();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(endsWithSummary(outcome, "4 pairs: 4 mixed, 0 skipped, 0 failed"));
}

TEST_F(BatchCommand, OfADirectoryWithoutPairsFails)
{
    fs::create_directory(dir / "empty");
    const Outcome outcome = runMixer("--batch " + path("empty") + " --out " + path("out"), dir);
    // The command itself is well formed, so this is status 1 and not the 2 of a usage error.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.errors.starts_with("orva3d-mix: " + path("empty") +
                                           ": no stereo pairs found: pairs are named x_l and x_r"))
        << outcome.errors;
}

TEST_F(BatchCommand, PairsThatWouldWriteOneResultAllFail)
{
    // Together with a_l.bmp and a_r.bmp from SetUp, three pairs now share the name a and would all
    // write a.bmp. None of them may win, since the result would then depend on which was written
    // last.
    WriteContent(dir / "in/a.mpo",
                 MakeMpo(FilledPicture(4, 4, RightColour), FilledPicture(4, 4, LeftColour)));
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/a-left.bmp"));
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/a-right.bmp"));
    const Outcome outcome = runBatch();
    EXPECT_NE(outcome.errors.find(
                  "a: failed: 3 pairs would write a.bmp: a.mpo; a_l.bmp and a_r.bmp; a-left.bmp "
                  "and a-right.bmp\n"),
              std::string::npos)
        << outcome.output;
    EXPECT_FALSE(fs::exists(dir / "out/a.bmp"));
    // The six pairs of SetUp and the two added here make 8. The three named a fail along with bad
    // and lone, which leaves b, c and d.
    EXPECT_TRUE(endsWithSummary(outcome, "8 pairs: 3 mixed, 0 skipped, 5 failed"));
}

TEST_F(BatchCommand, NeverWritesOverItsOwnPictures)
{
    // x_lL.bmp and x_lR.bmp make x_l.bmp, the left picture of pair x.
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/x_lL.bmp"));
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/x_lR.bmp"));
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/x_l.bmp"));
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/x_r.bmp"));
    // And a result that is already there as a link to a picture of the run.
    fs::create_directory(dir / "out");
    // The result's path differs from the input's, so comparing names would not reveal that they
    // are one file. Writing through the link would destroy in/a_l.bmp.
    fs::create_symlink(dir / "in/a_l.bmp", dir / "out/a.bmp");
    // Taken before either run, so the comparisons below show byte for byte that the inputs were
    // left as they were.
    const auto leftOfX = FileContent(dir / "in/x_l.bmp");
    const auto leftOfA = FileContent(dir / "in/a_l.bmp");

    // With the output going into the input directory, x_l is refused but x still goes through: its
    // result x.bmp is not one of the pictures being read.
    const Outcome beside = runBatch("", "in");
    EXPECT_EQ(beside.status, 1);
    EXPECT_NE(beside.errors.find(
                  "x_l: failed: its result x_l.bmp would overwrite the picture x_l.bmp of this "
                  "run\n"),
              std::string::npos)
        << beside.output;
    EXPECT_EQ(FileContent(dir / "in/x_l.bmp"), leftOfX);
    expectMixedFromTheLeftAndRightColours("in/x.bmp");

    // The run before left a result such as b.bmp in the input directory. That name has no ending
    // for a side, so it joins no pair, and b is still mixed from its own two pictures.
    const Outcome linked = runBatch();
    EXPECT_NE(linked.errors.find("a: failed: its result a.bmp is the picture a_l.bmp of this run"),
              std::string::npos)
        << linked.output;
    EXPECT_EQ(FileContent(dir / "in/a_l.bmp"), leftOfA);
    expectMixedFromTheLeftAndRightColours("out/b.bmp");
}

TEST_F(BatchCommand, EntriesThatCannotBeReadFailOnlyTheirPair)
{
    // The directory listing still shows this link and the dangling one below, so both make pairs
    // by name. The trouble comes only when the file is opened, and then it must stay with that one
    // pair.
    fs::create_symlink("loop_l.bmp", dir / "in/loop_l.bmp"); // a link to itself
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/loop_r.bmp"));
    fs::create_symlink("missing.bmp", dir / "in/gone_l.bmp");
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/gone_r.bmp"));
    // A directory makes no pair, whatever its name. The total is therefore 8, the six of SetUp
    // with loop and gone, and the failures are bad, lone, loop and gone.
    fs::create_directory(dir / "in/folder_l.bmp");
    const Outcome outcome = runBatch();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("loop: failed: " + path("in/loop_l.bmp") +
                                  ": cannot open the file: Too many levels of symbolic links\n"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.errors.find("gone: failed: " + path("in/gone_l.bmp") +
                                  ": cannot open the file: No such file or directory\n"),
              std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("folder"), std::string::npos) << outcome.output;
    EXPECT_TRUE(endsWithSummary(outcome, "8 pairs: 4 mixed, 0 skipped, 4 failed"))
        << outcome.output;
}

TEST_F(BatchCommand, SwapExchangesTheEyesOfEveryKindOfPair)
{
    // Adds a single file with its views side by side, so that the swap is tried on separate files,
    // on an MPO file and on a split picture.
    WritePictureFile(SideBySidePicture(8, 8, false), path("in/e_sbs.png"), PictureFileFormat::Png);
    const Outcome outcome = runBatch("--swap");
    // With the eyes exchanged, red must be near 60, from the right view, and green near 20, from
    // the left.
    for (const char* name : {"a", "b", "c", "d", "e"})
        expectMixedFromTheLeftAndRightColours(std::string("out/") + name + ".bmp", true);
    EXPECT_TRUE(endsWithSummary(outcome, "7 pairs: 5 mixed, 0 skipped, 2 failed"))
        << outcome.output;
}

TEST_F(BatchCommand, PicturesThatHoldBothViewsArePairsOnTheirOwn)
{
    // A .jps file is read cross-eyed, with the right view on the left half. The picture is made
    // that way, so the result must come out with the eyes in their usual places.
    WriteContent(dir / "in/j.jps", EncodeJpeg(SideBySidePicture(16, 8, true)));
    WritePictureFile(SideBySidePicture(8, 8, false), path("in/k.left-right.png"),
                     PictureFileFormat::Png);
    // Here each view is squeezed to half its width, so the picture is 8 pixels wide in all and
    // holds two views of 4.
    WritePictureFile(SideBySidePicture(4, 8, false), path("in/m_hsbs.png"), PictureFileFormat::Png);
    // Nine columns cannot be halved, so this one must fail by itself while the three above are
    // mixed.
    WritePictureFile(FilledPicture(9, 4, LeftColour), path("in/odd_sbs.png"),
                     PictureFileFormat::Png);
    const Outcome outcome = runBatch();
    expectMixedFromTheLeftAndRightColours("out/j.bmp");
    expectMixedFromTheLeftAndRightColours("out/k.bmp");
    expectMixedFromTheLeftAndRightColours("out/m.bmp");
    TBitmap24 squeezed;
    squeezed.Load(path("out/m.bmp"));
    EXPECT_EQ(squeezed.Width(), 8); // each 4-pixel view stretched back to 8
    EXPECT_NE(outcome.errors.find("odd: failed: " + path("in/odd_sbs.png") +
                                  ": cannot split it into two views for --layout sbs: its "
                                  "width, 9 pixels, is odd\n"),
              std::string::npos)
        << outcome.output;
}

TEST_F(BatchCommand, ControlCharactersInNamesAreEscapedInTheReport)
{
    // This pair succeeds and the next one lacks its right picture, so escaping is checked both in
    // a line of success and in one of failure.
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/new\nline_l.bmp"));
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("in/new\nline_r.bmp"));
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("in/tab\there_l.bmp"));
    const Outcome outcome = runBatch();
    EXPECT_NE(outcome.output.find("] new\\nline: wrote " + path("out") + "/new\\nline.bmp\n"),
              std::string::npos)
        << outcome.output;
    // The count below is 8 pairs, the summary and the list of failures, 10 lines over both
    // streams. A newline let through from a name would raise it.
    EXPECT_NE(outcome.errors.find("] tab\\there: failed: no right picture for tab\\there_l.bmp\n"),
              std::string::npos)
        << outcome.output;
    // One line per pair, the summary and the list of failed pairs.
    EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n') +
                  std::count(outcome.errors.begin(), outcome.errors.end(), '\n'),
              10);
    // Only the report is escaped. The file on disk keeps the real newline in its name.
    expectMixedFromTheLeftAndRightColours("out/new\nline.bmp");
}

TEST_F(BatchCommand, LargePairsThatFitOnlyOneAtATimeTakeTurns)
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer reserves a huge range of addresses for its own use, so a process under such a
    // cap could not even start.
    GTEST_SKIP() << "the address space of a sanitized process cannot be capped";
#endif
    // Each pair's three 27 MB pictures fit under the cap of 180 MiB, two
    // pairs at once do not: mixed side by side, one of them failed.
    fs::create_directory(dir / "big");
    // 3000 x 3000 pixels of 3 bytes are 27 MB. Two pairs at once would need 162 MB of the cap's
    // 188.7 MB, which leaves less than 27 MB for the program itself and its threads.
    WritePictureFile(FilledPicture(3000, 3000, LeftColour), path("big/p_l.png"),
                     PictureFileFormat::Png);
    WritePictureFile(FilledPicture(3000, 3000, RightColour), path("big/p_r.png"),
                     PictureFileFormat::Png);
    fs::copy_file(dir / "big/p_l.png", dir / "big/q_l.png");
    fs::copy_file(dir / "big/p_r.png", dir / "big/q_r.png");
    // ulimit -v counts in KiB, hence 180 * 1024. It is set in the shell that starts the mixer, so
    // the test's own process is not capped.
    const Outcome outcome = runMixer("--batch " + path("big") + " --out " + path("out"), dir,
                                     "ulimit -v " + std::to_string(180 * 1024) + "; ");
    EXPECT_EQ(outcome.status, 0) << outcome.output << outcome.errors;
    EXPECT_TRUE(endsWithSummary(outcome, "2 pairs: 2 mixed, 0 skipped, 0 failed"))
        << outcome.output;
}

// The pairs a share wrote, by result name.
std::set<std::string> ResultsIn(const fs::path& directory)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        if (!entry.path().filename().string().starts_with('.'))
            names.insert(entry.path().filename().string());
    return names;
}

TEST_F(BatchCommand, SharesCoverEveryPairExactlyOnce)
{
    for (int i = 0; i < 12; ++i) {
        const std::string name = "in/p" + std::to_string(i);
        WriteBmpFile(FilledPicture(4, 4, LeftColour), path(name + "_l.bmp"));
        WriteBmpFile(FilledPicture(4, 4, RightColour), path(name + "_r.bmp"));
    }
    const int shares = 3;
    // The multiset keeps duplicates. A pair written by two shares would make it larger than the
    // set built from it below, and a pair left out would make both smaller, so 16 in both means
    // exactly once.
    std::multiset<std::string> written;
    std::vector<std::set<std::string>> perShare;
    for (int k = 1; k <= shares; ++k) {
        const std::string out = "out" + std::to_string(k);
        const Outcome outcome =
            runBatch("--shard " + std::to_string(k) + "/" + std::to_string(shares), out);
        // Status 1 is expected here, as the failing pairs fall to some share, but 2 would mean
        // that the option was refused. The test stops then, because the later loop needs an entry
        // in perShare for every share.
        ASSERT_NE(outcome.status, 2) << outcome.errors;
        perShare.push_back(ResultsIn(dir / out));
        written.insert(perShare.back().begin(), perShare.back().end());
    }
    // 12 new pairs and a, b, c, d: every one written by exactly one share.
    EXPECT_EQ(written.size(), 16u);
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()).size(), 16u);
    for (const auto& share : perShare)
        EXPECT_LT(share.size(), 16u); // each share does part of the work

    // A pair added elsewhere moves no other pair to another share.
    WriteContent(dir / "in/late.mpo",
                 MakeMpo(FilledPicture(4, 4, LeftColour), FilledPicture(4, 4, RightColour)));
    for (int k = 1; k <= shares; ++k) {
        // A new directory for each share makes all its pairs be written afresh, so the listing
        // shows exactly what the share was given.
        const std::string out = "again" + std::to_string(k);
        runBatch("--shard " + std::to_string(k) + "/" + std::to_string(shares), out);
        std::set<std::string> again = ResultsIn(dir / out);
        // Only the share that got the new pair has this name; in the others the erase does
        // nothing.
        again.erase("late.bmp");
        EXPECT_EQ(again, perShare[k - 1]) << "share " << k;
    }
}

TEST_F(BatchCommand, OptionsThatNeedAnotherAreUsageErrors)
{
    WriteBmpFile(FilledPicture(4, 4, LeftColour), path("l.bmp"));
    // One good picture serves as both views, so this command would work by itself and only the
    // option added to it can be refused.
    const std::string pair = path("l.bmp") + " " + path("l.bmp") + " " + path("o.bmp");
    // The first four give options of a batch to a single pair, and the fifth asks for --suggest in
    // a batch. The last three are shares outside 1 to n: 3 of 2, 0 of 2 and 1 of 0.
    for (const std::string& arguments :
         {"--out " + path("x") + " " + pair, "--force " + pair, "--shard 1/2 " + pair,
          "--jobs 2 " + pair, "--suggest --batch " + path("in") + " --out " + path("out"),
          "--batch " + path("in") + " --out " + path("out") + " --shard 3/2",
          "--batch " + path("in") + " --out " + path("out") + " --shard 0/2",
          "--batch " + path("in") + " --out " + path("out") + " --shard 1/0"}) {
        const Outcome outcome = runMixer(arguments, dir);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_NE(outcome.errors.find("Try 'orva3d-mix --help'"), std::string::npos) << arguments;
    }
    // The refusal must come before any work: neither the result of the single pair nor the output
    // directory may exist.
    EXPECT_FALSE(fs::exists(dir / "o.bmp"));
    EXPECT_FALSE(fs::exists(dir / "out"));
}

} // namespace
} // namespace orva
