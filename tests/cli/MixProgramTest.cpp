// Runs the command-line mixer as a user would and checks its exit status,
// its messages and the file it leaves.
#include "core/bmp/BmpWriter.h"
#include "core/picture/Bitmap24.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/LockedDirectory.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;

class MixCommand : public testing::Test {
protected:
    void SetUp() override
    {
        // The six channel values of the two pictures all differ, so any mixed pixel shows where
        // each channel came from. The sizes, 8x6 and 9x5, differ in both directions, so the common
        // area of 8x5 is neither picture's own size.
        WriteBmpFile(FilledPicture(8, 6, {10, 20, 30}), dir / "left.bmp");
        WriteBmpFile(FilledPicture(9, 5, {40, 50, 60}), dir / "right.bmp");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // What the mixer says first of the pair's views, which differ in size.
    std::string sharedAreaNote() const
    {
        // Tests that compare the whole error output must put this before the error they expect,
        // provided the mixer got as far as knowing both sizes.
        return "orva3d-mix: " + path("left.bmp") + ": 8x6, " + path("right.bmp") +
               " 9x5: both cut to the 8x5 they share\n";
    }

    ScratchDirectory dir;
};

TEST_F(MixCommand, MixesAPairIntoAnAnaglyph)
{
    const Outcome outcome = runMixer(
        "--mode colour " + path("left.bmp") + " " + path("right.bmp") + " " + path("out.bmp"), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    EXPECT_EQ(result.Width(), 8);
    EXPECT_EQ(result.Height(), 5);
    // This is the last pixel of the 8x5 result, so the mix has to reach its far corner. Members
    // are blue, green, red: 40 and 50 come from the right picture, 30 from the left.
    EXPECT_EQ(PixelAt(result, 7, 4), (Bgr{40, 50, 30}));
}

// Each pair of glasses has faithful curves of its own.
TEST_F(MixCommand, MixesFaithfullyForEveryPairOfGlasses)
{
    std::vector<Bgr> pixels;
    for (const std::string glasses : {"red-cyan", "green-magenta", "amber-blue"}) {
        const std::string out = path(glasses + ".bmp");
        const Outcome outcome = runMixer("--mode faithful --glasses " + glasses + " " +
                                             path("left.bmp") + " " + path("right.bmp") + " " + out,
                                         dir);
        // A failed run ends the test, so the comparisons after the loop can rely on three entries.
        ASSERT_EQ(outcome.status, 0) << glasses << ": " << outcome.errors;
        TBitmap24 result;
        result.Load(out);
        EXPECT_EQ(result.Width(), 8);
        EXPECT_EQ(result.Height(), 5);
        pixels.push_back(PixelAt(result, 3, 2));
    }
    // All three pairings are compared, since two differences alone would still allow the first and
    // last glasses to share their curves.
    EXPECT_NE(pixels[0], pixels[1]);
    EXPECT_NE(pixels[1], pixels[2]);
    EXPECT_NE(pixels[0], pixels[2]);
}

TEST_F(MixCommand, SwapTakesRedFromTheSecondPicture)
{
    const Outcome outcome = runMixer("--mode colour --swap " + path("left.bmp") + " " +
                                         path("right.bmp") + " " + path("out.bmp"),
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    // The reverse of the plain mix: blue 10 and green 20 now come from left.bmp, and red 60 from
    // right.bmp.
    EXPECT_EQ(PixelAt(result, 0, 0), (Bgr{10, 20, 60}));
}

TEST_F(MixCommand, MissingInputFailsWithItsNameAndWritesNothing)
{
    const Outcome outcome =
        runMixer(path("left.bmp") + " " + path("nope.bmp") + " " + path("out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    // No note about a shared area comes first, because without the second picture there is no
    // second size to compare.
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("nope.bmp") +
                                  ": cannot open the file: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
}

TEST_F(MixCommand, HugeClaimFailsAtOnceNamingTheSize)
{
    // The claim is 2,500,000,000 pixels against a limit of 268,435,456. The product is also more
    // than a signed 32-bit integer can hold, so a count kept in one could not be compared with the
    // limit.
    BmpFields claim;
    claim.width = 50000;
    claim.height = 50000;
    WriteContent(dir / "huge.bmp", MakeBmp(claim));
    const Outcome outcome =
        runMixer(path("left.bmp") + " " + path("huge.bmp") + " " + path("out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("huge.bmp") +
                                  ": picture too large: 50000 × 50000 pixels; at most "
                                  "268435456 are read\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
}

// BMP output takes the mixer's own route, PNG output the one of every format;
// both name the output.
TEST_F(MixCommand, EmptyResultFailsNamingTheOutputAndWritesNothing)
{
    // The common area is 8 wide and the shift is 8, well past the half, 4, from which nothing is
    // left to write.
    for (const std::string output : {"out.bmp", "out.png"}) {
        const Outcome outcome = runMixer(
            "--depth 8 " + path("left.bmp") + " " + path("right.bmp") + " " + path(output), dir);
        EXPECT_EQ(outcome.status, 1);
        // The note comes first because the sizes are known before the result turns out to be
        // empty.
        EXPECT_EQ(outcome.errors, sharedAreaNote() + "orva3d-mix: " + path(output) +
                                      ": nothing to write: the depth or up/down shift is at "
                                      "least half the common picture size\n");
        EXPECT_FALSE(std::filesystem::exists(dir / output));
    }
}

TEST_F(MixCommand, UnwritableOutputFailsWithTheReason)
{
    const Outcome outcome = runMixer(
        path("left.bmp") + " " + path("right.bmp") + " " + path("no/such/dir/out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    // The shared-area note shows that both inputs had been read before saving failed.
    EXPECT_EQ(outcome.errors, sharedAreaNote() + "orva3d-mix: " + path("no/such/dir/out.bmp") +
                                  ": No such file or directory\n");
    // The missing parent directories must not be created along the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

// Saving over an earlier result: a save that fails leaves it exactly as it
// was, with no temporary file beside it. The mixer's messages go to a second
// directory so that the output directory can be locked.
class SavingOverAFile : public MixCommand {
protected:
    // Replaces the small pair of the base fixture. Both pictures are 200x150, so the mixer prints
    // no shared-area note and the error texts checked below stand alone.
    void SetUp() override
    {
        WriteBmpFile(CoordinatePicture(200, 150, 1), dir / "left.bmp");
        WriteBmpFile(CoordinatePicture(200, 150, 2), dir / "right.bmp");
        // A fatal failure in SetUp keeps the test body from running, so no test starts without an
        // earlier out.bmp to protect.
        ASSERT_EQ(runMixer("--mode mono " + mixIntoOut(), logs).status, 0);
        previous = FileContent(dir / "out.bmp");
    }
    // Holds only the file names. Options have to be put in front by the caller, as SetUp does.
    std::string mixIntoOut() const
    {
        return path("left.bmp") + " " + path("right.bmp") + " " + path("out.bmp");
    }
    // The single place where the promise is checked: status 1, one message naming the output, the
    // old bytes still there, and no additional file.
    void expectPreviousKept(const Outcome& outcome, const std::string& reason) const
    {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("out.bmp") + ": " + reason + "\n");
        EXPECT_EQ(FileContent(dir / "out.bmp"), previous);
        // A set sorts the names, so the order in which the directory lists them does not matter.
        // The mixer's captured messages are in logs and so do not appear here.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"left.bmp", "right.bmp", "out.bmp"}));
    }

    ScratchDirectory logs;
    std::vector<std::uint8_t> previous;
};

TEST_F(SavingOverAFile, ReadOnlyDirectoryKeepsThePreviousFile)
{
    const LockedDirectory lock(dir.path());
    // Where the directory cannot be locked the save would succeed, so the test is skipped instead
    // of failing.
    if (!lock.locked())
        GTEST_SKIP() << LockedDirectory::SkipReason;
    const Outcome outcome = runMixer(mixIntoOut(), logs);
    // The expected reason depends on who runs the test. Ordinary permission bits give EACCES but
    // do not stop root, for whom EPERM is expected.
    expectPreviousKept(outcome, std::strerror(geteuid() == 0 ? EPERM : EACCES));
}

TEST_F(SavingOverAFile, FileSizeLimitHitHalfWayKeepsThePreviousFile)
{
    // 16 blocks of 512 bytes: the 90 KB result stops a tenth of the way in.
    const Outcome outcome = runMixer(mixIntoOut(), logs, "ulimit -f 16; ");
    // Writing past the limit also raises SIGXFSZ, which by default ends the process. Exit status 1
    // with the EFBIG text therefore shows that the mixer survives the signal and reports the
    // failed write.
    expectPreviousKept(outcome, std::strerror(EFBIG));
}

// An original is never written over, whatever name OUT gives it.
TEST_F(SavingOverAFile, OutputThatIsAnInputIsRefusedAndTheInputKept)
{
    const auto original = FileContent(dir / "left.bmp");
    // The symbolic link leads to the left input and the hard link is a second name for the right
    // one. Comparing path texts would miss both, so the mixer has to recognise the file itself.
    std::filesystem::create_symlink(dir / "left.bmp", dir / "link.bmp");
    std::filesystem::create_hard_link(dir / "right.bmp", dir / "hard.bmp");
    for (const std::string& out : {path("left.bmp"), path("link.bmp"), path("hard.bmp")}) {
        const Outcome outcome = runMixer(
            "--mode colour " + path("left.bmp") + " " + path("right.bmp") + " " + out, logs);
        // Status 2 is the one used for bad usage, whereas a save that fails gives 1.
        EXPECT_EQ(outcome.status, 2) << out;
        EXPECT_NE(outcome.errors.find("an original is never written over"), std::string::npos)
            << outcome.errors;
    }
    EXPECT_EQ(FileContent(dir / "left.bmp"), original);
}

TEST_F(MixCommand, BadUsageExitsTwoWithTheReasonAndWhereToLook)
{
    // The first entry spells out std::pair so that the type can be deduced from it, and the braced
    // entries after it take the same type. The last case shows that mode names are case-sensitive,
    // with the near miss offered as a suggestion.
    for (const auto& [arguments, reason] :
         {std::pair{"--depth=abc a.bmp b.bmp c.bmp", "--depth takes an integer, not \"abc\""},
          {"--alin a.bmp b.bmp c.bmp", "unknown option --alin; did you mean --align?"},
          {"--mode Colour a.bmp b.bmp c.bmp", "--mode is colour, mono, half, dubois, optimised or "
                                              "faithful, not \"Colour\"; did you mean "
                                              "colour?"}}) {
        const Outcome outcome = runMixer(arguments, dir);
        EXPECT_EQ(outcome.status, 2);
        // The whole text is compared, so nothing may be said about a.bmp and the others, which the
        // test never creates: the arguments are judged before any file is opened.
        EXPECT_EQ(outcome.errors, std::string("orva3d-mix: ") + reason +
                                      "\nTry 'orva3d-mix --help' for more information.\n");
    }
}

// A camera's stereo file given alone gets what a photographer wants: its
// views aligned with the background on the screen, mixed by Dubois's method.
TEST_F(MixCommand, ACameraFileIsAlignedAndMixedByDuboisByDefault)
{
    // Two adjacent string literals are joined here, so ORVA_REALPAIRS_DIR must be defined as a
    // quoted literal.
    const std::string mpo = ORVA_REALPAIRS_DIR "/sugarshack.mpo";
    ASSERT_EQ(runMixer(mpo + " " + path("default.png"), dir).status, 0);
    // Spells out the expected defaults as options. The files are compared byte for byte, so each
    // default has to lead to the same picture as its option.
    ASSERT_EQ(runMixer("--align --converge far --mode dubois " + mpo + " " + path("asked.png"), dir)
                  .status,
              0);
    ASSERT_EQ(runMixer("--no-align --mode dubois " + mpo + " " + path("plain.png"), dir).status, 0);
    EXPECT_EQ(FileContent(dir / "default.png"), FileContent(dir / "asked.png"));
    // Shows that aligning changes this picture. Otherwise the equality above would also hold if
    // neither run had aligned anything.
    EXPECT_NE(FileContent(dir / "default.png"), FileContent(dir / "plain.png"));
}

TEST_F(MixCommand, MixesTheBundledSamples)
{
    const std::string samples = ORVA_SAMPLES_DIR;
    const Outcome outcome = runMixer("--mode colour --depth 4 " + samples + "/left.bmp " + samples +
                                         "/right.bmp " + path("out.bmp"),
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    // Only a lower bound, because the exact width depends on the samples and on what the shift of
    // 4 takes off.
    EXPECT_GT(result.Width(), 100);
}

} // namespace
} // namespace orva
