// The command-line mixer's additions: camera formats in and PNG out.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Members are in blue, green, red order, and the two colours differ widely in each channel, so a
// mixed pixel shows which view each channel came from. Colour mode takes red from the left and the
// rest from the right, giving red 200, green 150, blue 40.
constexpr Bgr LeftColour{10, 20, 200}, RightColour{40, 150, 60};

class MixCommandExtras : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Looks at the content and ignores the name, which is what lets the tests catch a format that
    // disagrees with its extension. The size check comes first so that an empty or very short file
    // gives false instead of an index out of range.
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

// The inputs are of two formats on purpose: the left is a PNG and keeps its colour exactly, while
// the right is a JPEG and may shift a little.
TEST_F(MixCommandExtras, OutputFormatFollowsTheOptionThenTheExtension)
{
    WritePictureFile(FilledPicture(8, 6, LeftColour), path("left.png"), PictureFileFormat::Png);
    writeJpeg("right.jpg", FilledPicture(8, 8, RightColour));
    const std::string pair = "--mode colour " + path("left.png") + " " + path("right.jpg") + " ";
    ASSERT_EQ(runMixer(pair + path("a.png"), dir).status, 0);
    ASSERT_EQ(runMixer(pair + path("b.bmp"), dir).status, 0);
    // The option and the extension disagree here and in the next run, in both directions, so the
    // option has to win each time. The second run also tries the --option=value form and an
    // upper-case extension.
    ASSERT_EQ(runMixer("--output-format png " + pair + path("c.bmp"), dir).status, 0);
    ASSERT_EQ(runMixer("--output-format=bmp " + pair + path("d.PNG"), dir).status, 0);
    EXPECT_TRUE(isPng("a.png"));
    EXPECT_FALSE(isPng("b.bmp"));
    EXPECT_TRUE(isPng("c.bmp"));
    EXPECT_FALSE(isPng("d.PNG"));

    const TBitmap24 result = ReadPictureFile(path("a.png"));
    // The views are 8x6 and 8x8, so the part they share is 8x6.
    EXPECT_EQ(result.Width(), 8);
    EXPECT_EQ(result.Height(), 6);
    const Bgr pixel = PixelAt(result, 4, 3);
    // Red comes from the lossless PNG and must match exactly. Green and blue have been through
    // JPEG coding, hence the tolerance of 3 below.
    EXPECT_EQ(pixel.r, LeftColour.r);
    EXPECT_NEAR(pixel.g, RightColour.g, 3);
    EXPECT_NEAR(pixel.b, RightColour.b, 3);
}

TEST_F(MixCommandExtras, MixesBothViewsOfAnMpoFile)
{
    WriteContent(dir / "pair.mpo",
                 MakeMpo(FilledPicture(16, 16, LeftColour), FilledPicture(24, 8, RightColour)));
    // Both passes write the same out.bmp, so each result is loaded and checked before the next run
    // replaces it. Aligning is switched off because it is the default for a camera file given
    // alone and could move or crop the views.
    for (const bool swap : {false, true}) {
        const Outcome outcome =
            runMixer(std::string("--no-align --mode colour ") + (swap ? "--swap " : "") +
                         path("pair.mpo") + " " + path("out.bmp"),
                     dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        TBitmap24 result;
        result.Load(path("out.bmp"));
        // The views are 16x16 and 24x8. The smaller width and the smaller height come from
        // different views, so 16x8 can only be their common area.
        EXPECT_EQ(result.Width(), 16);
        EXPECT_EQ(result.Height(), 8);
        // Without --swap red is near 200 and green near 150. With it red comes from the second
        // view, near 60, and green from the first, near 20.
        EXPECT_NEAR(PixelAt(result, 5, 5).r, (swap ? RightColour : LeftColour).r, 3);
        EXPECT_NEAR(PixelAt(result, 5, 5).g, (swap ? LeftColour : RightColour).g, 3);
    }
}

TEST_F(MixCommandExtras, DamagedJpegFailsWithItsName)
{
    // Five bytes that begin as a JPEG does and then stop, so the file is recognised by its start
    // but cannot be decoded.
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

// The room for cancelling ghosts is measured on copies of the views. A pipe
// cannot be read for them again, but an aligned pair has the aligner's
// copies, which serve as well: the same room as from the file.
TEST_F(MixCommandExtras, GhostRoomIsMeasuredOnCopiesOfAPipeAsOfAFile)
{
    const std::string camera = std::string(ORVA_REALPAIRS_DIR) + "/sugarshack.mpo";
    // Runs the mixer on the camera file, directly or through a named pipe, and returns what it
    // wrote to its error output. The lambda returns a value, so it has to use EXPECT checks: the
    // ASSERT ones need a function returning void.
    const auto noteOf = [&](const std::string& options, bool piped) {
        std::string input = camera;
        std::thread writer;
        if (piped) {
            input = path("piped.mpo");
            // The lambda runs twice with a pipe in this test, and mkfifo fails if the name is
            // already taken.
            fs::remove(input);
            EXPECT_EQ(::mkfifo(input.c_str(), 0600), 0);
            // Opening a pipe for writing blocks until a reader opens it, and a long write blocks
            // until the reader drains it. The writing therefore needs its own thread, started
            // before the mixer is run.
            writer = std::thread([&] {
                const auto bytes = FileContent(camera);
                std::ofstream(input, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           std::streamsize(bytes.size()));
            });
        }
        const Outcome outcome =
            runMixer(options + " --ghost " + input + " " + path("out.jpg"), dir);
        // Only the piped case has a thread. It must be joined before the lambda returns, because
        // it uses local variables by reference and destroying a joinable thread ends the program.
        if (writer.joinable())
            writer.join();
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        return outcome.errors;
    };
    const std::string fromFile = noteOf("", false);
    // Makes sure there is a note to compare, since two runs that said nothing would also be equal.
    EXPECT_NE(fromFile.find("black raised to"), std::string::npos) << fromFile;
    EXPECT_EQ(noteOf("", true), fromFile);
    // A pipe is held whole for the copies, as for aligning.
    const std::string unaligned = noteOf("--no-align", false);
    EXPECT_NE(unaligned.find("black raised to"), std::string::npos) << unaligned;
    EXPECT_EQ(noteOf("--no-align", true), unaligned);
}

} // namespace
} // namespace orva
