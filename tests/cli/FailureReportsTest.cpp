// Failures of the command-line mixer are reported as failures, with exit
// status 1 and a reason that is true of what went wrong.
#include "core/bmp/BmpWriter.h"
#include "core/files/SafeFileWriter.h"
#include "formats/png/PngRowSink.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/RunningMixer.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A flat grey PNG of width × height, written a band at a time, so that no
// picture of its size is ever held.
void writeFlatPng(const fs::path& path, int width, int height)
{
    constexpr int BandRows = 16;
    const std::size_t stride = 3 * std::size_t(width);
    const std::vector<std::uint8_t> band(stride * BandRows, 128);
    SafeFileWriter file(path.string());
    PngRowSink sink(file);
    sink.Begin(width, height);
    for (int top = 0; top < height; top += BandRows)
        sink.WriteRows(top, std::min(BandRows, height - top), band.data(), stride);
    sink.Finish();
    file.Commit();
}

class FailureReports : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBmpFile(CoordinatePicture(40, 30, 1), path("left.bmp"));
        WriteBmpFile(CoordinatePicture(40, 30, 2), path("right.bmp"));
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string pair() const { return path("left.bmp") + " " + path("right.bmp") + " "; }

    ScratchDirectory dir;
};

TEST_F(FailureReports, HelpAndVersionThatCannotBeWrittenFail)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const std::string option : {"--help", "--version"}) {
        const std::string command =
            std::string(ORVA_MIX_PROGRAM) + " " + option + " >/dev/full 2>" + path("errors.txt");
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << option;
        const auto errors = FileContent(dir / "errors.txt");
        EXPECT_EQ(std::string(errors.begin(), errors.end()),
                  "orva3d-mix: standard output: No space left on device\n")
            << option;
    }
}

// An over-under PNG puts rows aside in a temporary file in TMPDIR.
TEST_F(FailureReports, TemporaryFolderThatCannotHoldFilesSaysToSetTmpdir)
{
    const struct {
        std::string folder, reason;
    } cases[] = {
        {"/proc", "this folder cannot hold temporary files"},
        {path("missing"), "no temporary file can be made here: No such file or directory"},
        {path("left.bmp"), "no temporary file can be made here: Not a directory"},
    };
    for (const auto& [folder, reason] : cases) {
        const Outcome outcome = runMixer("--output-layout over-under " + pair() + path("out.png"),
                                         dir, "TMPDIR='" + folder + "' ");
        EXPECT_EQ(outcome.status, 1) << folder;
        EXPECT_EQ(outcome.errors, "orva3d-mix: " + folder + ": " + reason +
                                      "; set TMPDIR to a folder you can write to\n");
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
}

// Views of one pixel have no half to show; no shift was given to blame.
TEST_F(FailureReports, ViewsTooSmallToHalveAreToldSoWithoutBlamingAShift)
{
    const struct {
        std::string layout, words;
    } cases[] = {
        {"half-sbs", "--output-layout half-sbs needs views at least 2 pixels wide, and these "
                     "are 1; make them larger or choose another --output-layout"},
        {"half-over-under", "--output-layout half-over-under needs views at least 2 pixels high, "
                            "and these are 1; make them larger or choose another --output-layout"},
    };
    for (const auto& [layout, words] : cases) {
        const Outcome outcome =
            runMixer("--resize 1 --output-layout " + layout + " " + pair() + path("out.bmp"), dir);
        EXPECT_EQ(outcome.status, 1) << layout;
        EXPECT_EQ(outcome.errors,
                  "orva3d-mix: " + path("out.bmp") + ": nothing to write: " + words + "\n");
    }
}

// Whether text holds a control character other than the newlines that end its lines.
bool holdsRawControlCharacters(const std::string& text)
{
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c != '\n' && (byte < 0x20 || byte == 0x7F);
    });
}

// A file name or a matrix file's content with ESC, NUL or a newline in it
// could redraw the terminal or pass for a line of its own: every message
// shows it escaped, on the one line it belongs to.
TEST_F(FailureReports, ControlCharactersAreEscapedInEveryMessage)
{
    WriteContent(dir / "m.txt", {'1', ' ', 0x1B, '[', '2', 'J', 0, 'x', '\n'});
    fs::create_directory(dir / "odd");
    WriteBmpFile(CoordinatePicture(20, 15, 3), path("odd/small\nright.bmp"));
    const struct {
        std::string arguments, escaped;
        int status;
        std::size_t lines;
    } cases[] = {
        // A name that cannot be opened, the error's file.
        {"'" + path("missing\x1b[31m\nx.bmp") + "' " + path("right.bmp") + " " + path("o.bmp"),
         "missing\\x1b[31m\\nx.bmp: cannot open the file", 1, 1},
        // A matrix file's content quoted by the parser.
        {"--matrix " + path("m.txt") + " " + pair() + path("o.png"),
         "line 1: \"\\x1b[2J\\x00x\" is not a number", 1, 1},
        // An option's value quoted by a usage error.
        {"--mode 'x\x1b[2Jy' " + pair() + path("o.bmp"), "x\\x1b[2Jy", 2, 2},
        // A note about a view scaled to match the other.
        {path("left.bmp") + " '" + path("odd/small\nright.bmp") + "' " + path("o.bmp"),
         "small\\nright.bmp", 0, 1},
    };
    for (const auto& [arguments, escaped, status, lines] : cases) {
        const Outcome outcome = runMixer(arguments, dir);
        EXPECT_EQ(outcome.status, status) << arguments;
        EXPECT_FALSE(holdsRawControlCharacters(outcome.errors)) << outcome.errors;
        EXPECT_EQ(std::size_t(std::ranges::count(outcome.errors, '\n')), lines) << outcome.errors;
        EXPECT_NE(outcome.errors.find(escaped), std::string::npos) << outcome.errors;
    }
}

// The same views in an MPO file, which holds each as a picture of its own
// that the mixer reads, are written.
TEST_F(FailureReports, MpoViewsUnderThePixelLimitAreWrittenThoughSideBySideTheyAreOver)
{
    writeFlatPng(dir / "large.png", 16384, 8193);
    const Outcome outcome = runMixer("--chroma 420 --output-format mpo " + path("large.png") + " " +
                                         path("large.png") + " " + path("out.mpo"),
                                     dir);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(fs::exists(dir / "out.mpo"));
}

// libjpeg's reason, not memory, which there is plenty of.
TEST_F(FailureReports, JpegTooWideIsToldItsLimit)
{
    WriteBmpFile(FilledPicture(65501, 2, {1, 2, 3}), path("wide.bmp"));
    const Outcome outcome =
        runMixer(path("wide.bmp") + " " + path("wide.bmp") + " " + path("out.jpg"), dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + path("out.jpg") +
                                  ": a JPEG is at most 65500 pixels wide and high, and this one "
                                  "would be 65501 x 2; make it smaller with --resize or choose "
                                  "another --output-format\n");
    EXPECT_FALSE(fs::exists(dir / "out.jpg"));
}

// Two views of 2^27 pixels and a little more each, which the mixer reads,
// make one picture that it would not read back: refused before it is written.
TEST_F(FailureReports, ResultsOverThePixelLimitAreRefusedUnwritten)
{
    writeFlatPng(dir / "large.png", 16384, 8193);
    const struct {
        std::string layout, format, size;
    } cases[] = {
        {"sbs", "png", "32768 x 8193"},
        {"cross", "jps", "32768 x 8193"},
        {"over-under", "bmp", "16384 x 16386"},
    };
    for (const auto& [layout, format, size] : cases) {
        const std::string out = path("out." + format);
        const Outcome outcome =
            runMixer("--output-layout " + layout + " --output-format " + format + " " +
                         path("large.png") + " " + path("large.png") + " " + out,
                     dir);
        EXPECT_EQ(outcome.status, 1) << layout;
        EXPECT_EQ(outcome.errors,
                  "orva3d-mix: " + out + ": the result would be " + size +
                      " pixels, more than the 268435456 a picture may have; make "
                      "it smaller with --resize or choose a half --output-layout\n");
        EXPECT_FALSE(fs::exists(out)) << layout;
    }
}

// The left view's file cut to its first rows while the mix reads it band by
// band; what is gone is not black rows to mix.
TEST(FileCutShort, BmpThatShrinksWhileItIsReadFails)
{
    ScratchDirectory dir;
    WriteBmpFile(NoisePicture(3000, 3000, 7), (dir / "left.bmp").string());
    WriteBmpFile(NoisePicture(3000, 3000, 8), (dir / "right.bmp").string());
    const std::optional<pid_t> mixer = mixStoppedHalfWay(dir);
    ASSERT_TRUE(mixer) << "every mix ended before it could be stopped half-way";

    fs::resize_file(dir / "left.bmp", 100000);
    ::kill(*mixer, SIGCONT);
    const int status = waitForExit(*mixer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto errors = FileContent(dir / "stderr.txt");
    EXPECT_EQ(std::string(errors.begin(), errors.end()),
              "orva3d-mix: " + (dir / "left.bmp").string() +
                  ": the file ends inside its pixel data, cut short while it was read\n");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    EXPECT_EQ(temporaryFilesIn(dir.path()), std::vector<std::string>{});
}

} // namespace
} // namespace orva
