// The command-line mixer's additions: camera formats in and PNG out, and
// batch runs.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "formats/PngCodec.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr Bgr LeftColour{10, 20, 200}, RightColour{40, 150, 60};

class MixCommandExtras : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    bool isPng(const std::string& name) const
    {
        const auto bytes = FileContent(dir / name);
        return bytes.size() > 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    }
    void writeJpeg(const std::string& name, const TBitmap24& picture) const
    {
        WriteContent(dir / name, EncodeJpeg(picture));
    }

    ScratchDirectory dir;
};

TEST_F(MixCommandExtras, OutputFormatFollowsTheOptionThenTheExtension)
{
    WritePngFile(FilledPicture(8, 6, LeftColour), path("left.png"));
    writeJpeg("right.jpg", FilledPicture(8, 8, RightColour));
    const std::string pair = "--mode colour " + path("left.png") + " " + path("right.jpg") + " ";
    ASSERT_EQ(runMixer(pair + path("a.png"), dir).status, 0);
    ASSERT_EQ(runMixer(pair + path("b.bmp"), dir).status, 0);
    ASSERT_EQ(runMixer("--output-format png " + pair + path("c.bmp"), dir).status, 0);
    ASSERT_EQ(runMixer("--output-format=bmp " + pair + path("d.PNG"), dir).status, 0);
    EXPECT_TRUE(isPng("a.png"));
    EXPECT_FALSE(isPng("b.bmp"));
    EXPECT_TRUE(isPng("c.bmp"));
    EXPECT_FALSE(isPng("d.PNG"));

    const TBitmap24 result = ReadPictureFile(path("a.png"));
    EXPECT_EQ(result.Width(), 8);
    EXPECT_EQ(result.Height(), 6);
    const Bgr pixel = PixelAt(result, 4, 3);
    EXPECT_EQ(pixel.r, LeftColour.r);
    EXPECT_NEAR(pixel.g, RightColour.g, 3);
    EXPECT_NEAR(pixel.b, RightColour.b, 3);
}

TEST_F(MixCommandExtras, MixesBothViewsOfAnMpoFile)
{
    WriteContent(dir / "pair.mpo",
                 MakeMpo(FilledPicture(16, 16, LeftColour), FilledPicture(24, 8, RightColour)));
    for (const bool swap : {false, true}) {
        const Outcome outcome = runMixer(std::string("--mode colour ") + (swap ? "--swap " : "") +
                                             path("pair.mpo") + " " + path("out.bmp"),
                                         dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        TBitmap24 result;
        result.Load(path("out.bmp"));
        EXPECT_EQ(result.Width(), 16);
        EXPECT_EQ(result.Height(), 8);
        EXPECT_NEAR(PixelAt(result, 5, 5).r, (swap ? RightColour : LeftColour).r, 3);
        EXPECT_NEAR(PixelAt(result, 5, 5).g, (swap ? LeftColour : RightColour).g, 3);
    }
}

TEST_F(MixCommandExtras, DamagedJpegFailsWithItsName)
{
    WriteContent(dir / "left.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00});
    WriteBmpFile(FilledPicture(4, 4, RightColour), path("right.bmp"));
    const Outcome outcome =
        runMixer(path("left.jpg") + " " + path("right.bmp") + " " + path("out.bmp"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(
        outcome.errors.starts_with("orva3d-mix: " + path("left.jpg") + ": not a valid JPEG file"))
        << outcome.errors;
    EXPECT_FALSE(fs::exists(dir / "out.bmp"));
}

class BatchCommand : public MixCommandExtras {
protected:
    void SetUp() override
    {
        fs::create_directory(dir / "in");
        const TBitmap24 left = FilledPicture(16, 8, LeftColour);
        const TBitmap24 right = FilledPicture(16, 8, RightColour);
        WriteBmpFile(left, path("in/a_l.bmp"));
        WriteBmpFile(right, path("in/a_r.bmp"));
        WritePngFile(left, path("in/b-left.png"));
        WritePngFile(right, path("in/b-right.png"));
        writeJpeg("in/cL.jpg", left);
        writeJpeg("in/cR.jpg", right);
        WriteContent(dir / "in/d.mpo", MakeMpo(left, right));
        WriteContent(dir / "in/bad_l.bmp", {'B', 'M', 1, 2, 3});
        WriteBmpFile(right, path("in/bad_r.bmp"));
        WriteBmpFile(left, path("in/lone_l.bmp"));
        WriteContent(dir / "in/notes.txt", {'h', 'i'});
    }

    Outcome runBatch(const std::string& extra = "")
    {
        return runMixer(
            "--mode colour --batch " + path("in") + " --out " + path("out") + " " + extra, dir);
    }
};

TEST_F(BatchCommand, MixesEveryPairAndGoesOnPastBadOnes)
{
    const Outcome outcome = runBatch();
    EXPECT_EQ(outcome.status, 1);
    for (const char* name : {"a", "b", "c", "d"}) {
        ASSERT_TRUE(fs::exists(dir / "out" / (std::string(name) + ".bmp")))
            << name << outcome.output;
        TBitmap24 result;
        result.Load(path(std::string("out/") + name + ".bmp"));
        EXPECT_NEAR(PixelAt(result, 8, 4).r, LeftColour.r, 3) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "out/bad.bmp"));
    EXPECT_NE(outcome.output.find("bad: failed: " + path("in/bad_l.bmp")), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("lone: failed: no right picture for lone_l.bmp"),
              std::string::npos);
    EXPECT_NE(outcome.output.find("[6/6] "), std::string::npos);
    EXPECT_TRUE(outcome.output.ends_with("6 pairs: 4 mixed, 0 skipped, 2 failed\n"))
        << outcome.output;
}

TEST_F(BatchCommand, SecondRunSkipsWhatIsUpToDateUnlessForced)
{
    runBatch("--output-format png");
    ASSERT_TRUE(isPng("out/a.png"));
    EXPECT_TRUE(runBatch("--output-format png").output.ends_with("4 skipped, 2 failed\n"));

    // A changed input makes its pair stale again.
    fs::last_write_time(dir / "in/a_r.bmp",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_TRUE(runBatch("--output-format png").output.ends_with("1 mixed, 3 skipped, 2 failed\n"));
    EXPECT_TRUE(
        runBatch("--output-format png --force").output.ends_with("4 mixed, 0 skipped, 2 failed\n"));
}

TEST_F(BatchCommand, PairsWithTheSameNameDoNotOverwriteEachOther)
{
    WriteContent(dir / "in/a.mpo",
                 MakeMpo(FilledPicture(4, 4, RightColour), FilledPicture(4, 4, LeftColour)));
    const Outcome outcome = runBatch();
    EXPECT_NE(outcome.output.find("a: failed: another pair has the same name"), std::string::npos)
        << outcome.output;
    EXPECT_TRUE(outcome.output.ends_with("7 pairs: 4 mixed, 0 skipped, 3 failed\n"));
}

TEST_F(BatchCommand, AllGoodPairsExitZero)
{
    fs::remove(dir / "in/bad_l.bmp");
    fs::remove(dir / "in/bad_r.bmp");
    fs::remove(dir / "in/lone_l.bmp");
    const Outcome outcome = runBatch();
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(outcome.output.ends_with("4 pairs: 4 mixed, 0 skipped, 0 failed\n"));
}

TEST_F(MixCommandExtras, BatchOfADirectoryWithoutPairsFails)
{
    fs::create_directory(dir / "empty");
    const Outcome outcome = runMixer("--batch " + path("empty") + " --out " + path("out"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("empty") + ": no stereo pairs found\n");
}

} // namespace
} // namespace orva
