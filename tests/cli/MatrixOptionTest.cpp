// --matrix FILE given to the command-line mixer: a file holding a method's
// own matrix mixes as that method does, a faulty file is named with its line,
// and the ghosts of a heavy one are cancelled at a lower contrast.
#include "core/bmp/BmpWriter.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;

// Googletest builds a new fixture object for each test, so each test has a directory object of its
// own and file names such as m.txt can be reused without clashing.
class MatrixOption : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The characters go to the file as they stand, with no newline added at the end. The line
    // numbers the mixer reports therefore follow directly from the \n marks in the test's string.
    void writeText(const std::string& name, const std::string& text) const
    {
        WriteContent(dir / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    ScratchDirectory dir;
};

TEST_F(MatrixOption, DuboisMatricesInAFileMixAsTheDuboisMode)
{
    WriteBmpFile(NoisePicture(40, 30, 3), path("l.bmp"));
    WriteBmpFile(NoisePicture(40, 30, 4), path("r.bmp"));
    // The trailing space lets each run append its own output path. The command line is built by
    // plain joining, without quotes around the paths.
    const std::string pair = path("l.bmp") + " " + path("r.bmp") + " ";
    // The two files are headed differently: the first by a # comment and no keyword, the second by
    // the word linear. Both forms have to be read. Each then has three rows of six numbers.
    const struct {
        const char* glasses;
        const char* matrix;
    } cases[] = {
        {"red-cyan", "# Dubois, red/cyan\n"
                     "0.456100 0.500484 0.176381 -0.0434706 -0.0879388 -0.00155529\n"
                     "-0.0400822 -0.0378246 -0.0157589 0.378476 0.73364 -0.0184503\n"
                     "-0.0152161 -0.0205971 -0.00546856 -0.0721527 -0.112961 1.2264\n"},
        {"green-magenta", "linear\n"
                          "-0.062 -0.158 -0.039 0.529 0.705 0.024\n"
                          "0.284 0.668 0.143 -0.016 -0.015 -0.065\n"
                          "-0.015 -0.027 0.021 0.009 0.075 0.937\n"},
    };
    for (const auto& c : cases) {
        const std::string name = c.glasses;
        writeText(name + ".txt", c.matrix);
        // The built-in method writes the reference picture. A failure ends the whole test here,
        // because the byte comparison below needs this file.
        ASSERT_EQ(
            runMixer("--mode dubois --glasses " + name + " " + pair + path(name + "-mode.bmp"), dir)
                .status,
            0);
        // Neither --mode nor --glasses is passed, so the matrix file alone has to bring about the
        // same result.
        const Outcome outcome = runMixer(
            "--matrix " + path(name + ".txt") + " " + pair + path(name + "-file.bmp"), dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;
        // Whole files are compared, headers included, so a rounding difference of one in a single
        // channel would fail.
        EXPECT_EQ(FileContent(dir / (name + "-file.bmp")), FileContent(dir / (name + "-mode.bmp")))
            << name;
    }
}

TEST_F(MatrixOption, AFaultyFileIsNamedWithItsLine)
{
    // The faulty row is the third line, because the keyword line counts: "encoded" is 1, "1 0 0 0
    // 0 0" is 2, and "0 1 0 0 0" with its five numbers is 3.
    writeText("m.txt", "encoded\n1 0 0 0 0 0\n0 1 0 0 0\n0 0 1 0 0 0\n");
    WriteBmpFile(NoisePicture(4, 4, 3), path("l.bmp"));
    const Outcome outcome = runMixer("--matrix " + path("m.txt") + " " + path("l.bmp") + " " +
                                         path("l.bmp") + " " + path("out.bmp"),
                                     dir);
    EXPECT_EQ(outcome.status, 1);
    // The complete error text is compared, so a second message or a differently written path would
    // fail too.
    EXPECT_EQ(outcome.errors,
              "orva3d-mix: " + path("m.txt") + ": line 3: expected six numbers, found 5\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bmp"));
}

TEST_F(MatrixOption, GhostsOfAHeavyMatrixAreCancelledAtALowerContrast)
{
    // Cancelled, its red-from-red of 12 weighs more than the kernels' 15.
    writeText("m.txt", "12 0 0 0 0 0\n0 0 0 0 0 0\n0 0 0 0 0 0\n");
    WriteBmpFile(NoisePicture(16, 12, 3), path("l.bmp"));
    WriteBmpFile(NoisePicture(16, 12, 4), path("r.bmp"));
    const Outcome outcome =
        runMixer("--ghost 50,50 --matrix " + path("m.txt") + " " + path("l.bmp") + " " +
                     path("r.bmp") + " " + path("out.png"),
                 dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(outcome.errors.starts_with("orva3d-mix: Ghosts cancelled: black raised to "))
        << outcome.errors;
    // An unreduced contrast would appear as 100.0 %, so its absence, together with the opening
    // checked above, shows that the contrast was lowered.
    EXPECT_EQ(outcome.errors.find(", contrast 100.0 %"), std::string::npos) << outcome.errors;
    // One newline means one note: no further warning accompanies it.
    EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator returns entries in no fixed order, so the names are sorted before
    // comparing. The two .txt captures come from running the mixer with this directory, and a
    // leftover temporary file would show up as an extra name.
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<std::string>{"l.bmp", "m.txt", "out.png", "r.bmp", "stderr.txt",
                                              "stdout.txt"}));
}

} // namespace
} // namespace orva
