// orva3d-simulate run as a user runs it, on pairs whose figures are worked
// by hand from the published LCD measurements.
#include "core/bmp/BmpWriter.h"
#include "tests/support/MixerProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

} // namespace
} // namespace orva
