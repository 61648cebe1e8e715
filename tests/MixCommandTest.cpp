// Runs the command-line mixer as a user would and checks its exit status,
// its messages and the file it leaves.
#include "Bitmap24.h"
#include "BmpWriter.h"
#include "MixerProcess.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

using namespace testing_support;

class MixCommand : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBmpFile(FilledPicture(8, 6, {10, 20, 30}), dir / "left.bmp");
        WriteBmpFile(FilledPicture(9, 5, {40, 50, 60}), dir / "right.bmp");
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    ScratchDirectory dir;
};

TEST_F(MixCommand, MixesAPairIntoAnAnaglyph)
{
    const Outcome outcome =
        runMixer("--mode colour " + path("left.bmp") + " " + path("right.bmp") + " " + path("out.bmp"), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    EXPECT_EQ(result.Width(), 8);
    EXPECT_EQ(result.Height(), 5);
    EXPECT_EQ(PixelAt(result, 7, 4), (Bgr{40, 50, 30}));
}

TEST_F(MixCommand, SwapTakesRedFromTheSecondPicture)
{
    const Outcome outcome = runMixer("--mode colour --swap " + path("left.bmp") + " " +
                                         path("right.bmp") + " " + path("out.bmp"),
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    EXPECT_EQ(PixelAt(result, 0, 0), (Bgr{10, 20, 60}));
}

TEST_F(MixCommand, MissingInputFailsWithItsNameAndWritesNothing)
{
    const Outcome outcome =
        runMixer(path("left.bmp") + " " + path("nope.bmp") + " " + path("out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("nope.bmp") +
                                  ": cannot open the file: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
}

TEST_F(MixCommand, EmptyResultFailsAndWritesNothing)
{
    const Outcome outcome = runMixer("--depth 8 " + path("left.bmp") + " " + path("right.bmp") +
                                         " " + path("out.bmp"),
                                     dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.errors.find("nothing to write"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
}

TEST_F(MixCommand, UnwritableOutputFailsWithTheReason)
{
    const Outcome outcome = runMixer(path("left.bmp") + " " + path("right.bmp") + " " +
                                         path("no/such/dir/out.bmp"),
                                     dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors,
              "orva3d-mix: " + path("no/such/dir/out.bmp") + ": No such file or directory\n");
}

TEST_F(MixCommand, BadUsageExitsTwoWithUsage)
{
    const Outcome outcome = runMixer("--depth=abc a.bmp b.bmp c.bmp", dir);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.errors.find("usage: orva3d-mix"), std::string::npos);
}

TEST_F(MixCommand, MixesTheBundledSamples)
{
    const std::string samples = ORVA_SAMPLES_DIR;
    const Outcome outcome = runMixer("--mode colour --depth 4 " + samples + "/left.bmp " +
                                         samples + "/right.bmp " + path("out.bmp"),
                                     dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    TBitmap24 result;
    result.Load(path("out.bmp"));
    EXPECT_GT(result.Width(), 100);
}

} // namespace
} // namespace orva
