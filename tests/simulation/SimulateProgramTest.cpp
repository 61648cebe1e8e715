// orva3d-simulate run as a user runs it, on pairs whose figures are worked
// by hand from the published LCD measurements.
#include "core/bmp/BmpWriter.h"
#include "tests/support/MixerProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

namespace orva {
namespace {

using namespace testing_support;

std::string lineOf(const std::string& output, const std::string& start)
{
    const std::size_t at = output.find('\n' + start);
    return at == std::string::npos ? "" : output.substr(at + 1, output.find('\n', at + 1) - at - 1);
}

TEST(SimulateProgram, PrintsTheFiguresOfTheMixersOwnPictures)
{
    const ScratchDirectory dir;
    WriteBmpFile(FilledPicture(40, 30, {128, 128, 128}), (dir / "grey.bmp").string());
    WriteBmpFile(FilledPicture(40, 30, {255, 255, 255}), (dir / "white.bmp").string());

    // Colour mode on grey views: each eye sees its grey as a grey of its
    // filter's white. The ghost is the colour split's (GhostTest), worked out
    // in ViewingFiguresTest: 0.0136 (1 − g) / 0.1012 g and 0.0176 (1 − g) /
    // 0.4041 g with g = 0.50289 (level 188), and g = 0.09990 (level 89).
    const Outcome colour = runMixer(
        "--mode colour " + (dir / "grey.bmp").string() + " " + (dir / "grey.bmp").string(), dir);
    ASSERT_EQ(colour.status, 0) << colour.errors;
    EXPECT_EQ(lineOf(colour.output, "plain leak"), "plain leak (%): left 15.5251 right 4.5537");
    EXPECT_EQ(lineOf(colour.output, "mean CIEDE2000, eye"),
              "mean CIEDE2000, eye adapted to its filter: left 0.0000 right 0.0000");
    EXPECT_EQ(lineOf(colour.output, "ghost contrast on 50"),
              "ghost contrast on 50 % grey (%): left +13.2845 right +4.3054");
    EXPECT_EQ(lineOf(colour.output, "ghost contrast on 10"),
              "ghost contrast on 10 % grey (%): left +121.0849 right +39.2424");
    EXPECT_EQ(lineOf(colour.output, "rivalry"), "rivalry (%): 0.0000");

    // A projection that shows the left view alone: the left eye sees its
    // view exactly, the right eye grey 128 (L* 53.585) for white, a ΔE00 of
    // ΔL* / S_L = 46.415 / 1.3964 = 33.239 between two neutrals. Views taken
    // the wrong way round would give the figures crossed.
    std::ofstream(dir / "left-only.txt") << "encoded\n1 0 0 0 0 0\n0 1 0 0 0 0\n0 0 1 0 0 0\n";
    const Outcome leftOnly =
        runMixer("--matrix " + (dir / "left-only.txt").string() + " " +
                     (dir / "grey.bmp").string() + " " + (dir / "white.bmp").string(),
                 dir);
    ASSERT_EQ(leftOnly.status, 0) << leftOnly.errors;
    EXPECT_EQ(lineOf(leftOnly.output, "mean CIEDE2000, eye"),
              "mean CIEDE2000, eye adapted to its filter: left 0.0000 right 33.2390");
}

TEST(SimulateProgram, RefusesWhatTheMixerRefusesAndMarksApproximateFigures)
{
    const ScratchDirectory dir;
    const Outcome usage = runMixer("--mode optimised --glasses amber-blue a.bmp b.bmp", dir);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.errors.find("orva3d-simulate: --mode optimised is for --glasses red-cyan"),
              std::string::npos)
        << usage.errors;
    const Outcome missing = runMixer("nosuch.bmp other.bmp", dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("orva3d-simulate: nosuch.bmp: "), std::string::npos)
        << missing.errors;

    WriteBmpFile(FilledPicture(8, 8, {10, 200, 30}), (dir / "p.bmp").string());
    const Outcome approximate = runMixer("--glasses green-magenta " + (dir / "p.bmp").string() +
                                             " " + (dir / "p.bmp").string(),
                                         dir);
    ASSERT_EQ(approximate.status, 0) << approximate.errors;
    EXPECT_EQ(approximate.output.rfind("model (figures approximate): ", 0), 0u)
        << approximate.output;
}

// The ghost contrasts of both eyes on a line "ghost contrast on ... left +x right -y".
std::pair<double, double> ghostsOf(const std::string& line)
{
    const std::size_t left = line.find("left "), right = line.find("right ");
    return {std::stod(line.substr(left + 5)), std::stod(line.substr(right + 6))};
}

// With --ghost, the square that one view holds and the other does not is
// gone for each eye, as the simulation sees it, whatever the method and the
// glasses: at most 1 % on 50 % grey and 5 % on 10 % grey, from up to 121 %.
TEST(SimulateProgram, GhostsAreCancelledForEveryMethodAndPairOfGlasses)
{
    const ScratchDirectory dir;
    WriteBmpFile(FilledPicture(40, 30, {128, 128, 128}), (dir / "grey.bmp").string());
    const std::string pair = (dir / "grey.bmp").string() + " " + (dir / "grey.bmp").string();
    for (const char* glasses : {"red-cyan", "green-magenta", "amber-blue"})
        for (const char* mode : {"colour", "mono", "half", "dubois"}) {
            const std::string options =
                std::string("--ghost --glasses ") + glasses + " --mode " + mode;
            const Outcome outcome = runMixer(options + " " + pair, dir);
            ASSERT_EQ(outcome.status, 0) << options << outcome.errors;
            const auto [left50, right50] = ghostsOf(lineOf(outcome.output, "ghost contrast on 50"));
            const auto [left10, right10] = ghostsOf(lineOf(outcome.output, "ghost contrast on 10"));
            EXPECT_LE(std::abs(left50), 1.0) << options;
            EXPECT_LE(std::abs(right50), 1.0) << options;
            EXPECT_LE(std::abs(left10), 5.0) << options;
            EXPECT_LE(std::abs(right10), 5.0) << options;
        }
    // Leaks given by hand: the measured ones cancel as the profile's do, half
    // of them leave part of the ghost (13.3 % and 4.3 % when nothing is cancelled).
    for (const auto& [leaks, leftLeast, leftMost, rightLeast, rightMost] :
         {std::tuple{"15.5251,4.5537", -1.0, 1.0, -1.0, 1.0},
          std::tuple{"7.76,2.28", 3.0, 11.0, 1.0, 3.5}}) {
        const Outcome given =
            runMixer(std::string("--mode colour --ghost ") + leaks + " " + pair, dir);
        ASSERT_EQ(given.status, 0) << given.errors;
        const auto [left50, right50] = ghostsOf(lineOf(given.output, "ghost contrast on 50"));
        EXPECT_GE(left50, leftLeast) << leaks;
        EXPECT_LE(left50, leftMost) << leaks;
        EXPECT_GE(right50, rightLeast) << leaks;
        EXPECT_LE(right50, rightMost) << leaks;
    }
}

} // namespace
} // namespace orva
