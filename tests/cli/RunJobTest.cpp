// A job mixed band by band from the files must be indistinguishable from
// the same pair read, mixed and written whole: the same bytes, the same
// errors, the same safe save.
#include "cli/job/RunJob.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/LoadError.h"
#include "core/mix/MixPictures.h"
#include "tests/support/TestPictures.h"
#include "tests/support/WholePictureMix.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <tuple>

namespace orva {
namespace {

// What the jobs say, on the test's error stream.
StreamNotes notes(std::cerr);

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

class RunJobTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The seeds differ, so a route that confused left and right would give other bytes. A second
    // call replaces a pair that the test has altered.
    void writePair(int leftWidth, int leftHeight, int rightWidth, int rightHeight)
    {
        WriteBmpFile(NoisePicture(leftWidth, leftHeight, 1), path("left.bmp"));
        WriteBmpFile(NoisePicture(rightWidth, rightHeight, 2), path("right.bmp"));
    }

    // Names the files without creating them: writePair must run before the job is mixed. Depth and
    // upDown keep their defaults until a test sets them.
    MixJob options(const std::string& output) const
    {
        MixJob o;
        o.composition.mode = TMixMode::mmColour;
        o.composition.gamma = 6;
        o.composition.offsets = {10, -5, 20};
        o.input.leftPath = path("left.bmp");
        o.input.rightPath = path("right.bmp");
        o.output.path = path(output);
        return o;
    }

    // Mixes o both ways.
    void expectRoutesAgree(MixJob o)
    {
        // o is a copy, so the output path is the one difference between the two runs and the
        // caller's job stays as it was.
        o.output.path = path("whole.bmp");
        MixWhole(o);
        o.output.path = path("streamed.bmp");
        RunJob(o, notes);
        const Bytes whole = FileContent(path("whole.bmp"));
        // A 24-bit BMP has 54 bytes of headers. Without this check, two results holding no pixels
        // would count as equal.
        ASSERT_GT(whole.size(), 54u);
        EXPECT_TRUE(FileContent(path("streamed.bmp")) == whole);
    }

    ScratchDirectory dir;
};

class EveryShift : public RunJobTest,
                   public testing::WithParamInterface<std::tuple<TMixMode, int, int>> {};

TEST_P(EveryShift, StreamedAndWholeWriteTheSameBytes)
{
    // Different sizes, odd widths: the common area and the row padding both matter.
    writePair(15, 11, 13, 14);
    // A row of 15 pixels takes 45 bytes and 3 of padding, a row of 13 takes 39 and 1.
    MixJob o = options("out.bmp");
    // The order must match Combine below: mode, depth, upDown. The last two are both int, so
    // exchanging them would still compile.
    std::tie(o.composition.mode, o.composition.depth, o.composition.upDown) = GetParam();
    expectRoutesAgree(o);
}

INSTANTIATE_TEST_SUITE_P(
    ModesAndShifts, EveryShift,
    testing::Combine(testing::Values(TMixMode::mmColour, TMixMode::mmMono, TMixMode::mmHalfColour),
                     testing::Values(-5, -4, 0, 3, 4), testing::Values(-3, -2, 0, 1, 2)));

TEST_F(RunJobTest, BandsSplitAPictureOfManyRowsExactly)
{
    // Over a mebibyte of output: several bands, the last one short.
    writePair(701, 1530, 703, 1529);
    MixJob o = options("out.bmp");
    o.composition.mode = TMixMode::mmHalfColour;
    o.composition.depth = 9;
    o.composition.upDown = -7;
    expectRoutesAgree(o);
}

TEST_F(RunJobTest, OutputOverAnInputReadsTheInputAsItWas)
{
    writePair(12, 9, 12, 9);
    MixJob o = options("expected.bmp");
    o.composition.depth = 3;
    // The expected bytes must be made first, because the run below replaces left.bmp, which is
    // also its input.
    MixWhole(o);
    o.output.path = o.input.leftPath;
    RunJob(o, notes);
    EXPECT_TRUE(FileContent(path("left.bmp")) == FileContent(path("expected.bmp")));
}

// Turns a bottom-up file into the same picture stored top-down.
void MakeTopDown(const std::string& file)
{
    Bytes bytes = FileContent(file);
    // Reads just the low byte of each little-endian field, so both sides must be below 256.
    const int width = bytes[18], height = bytes[22];
    const std::size_t stride = BmpRowStride(width);
    Bytes flipped(bytes.begin(), bytes.begin() + 54);
    // A bottom-up file stores the top row last, so copying from the last stored row backwards puts
    // the top row first.
    for (int r = height - 1; r >= 0; --r)
        flipped.insert(flipped.end(), bytes.begin() + 54 + r * stride,
                       bytes.begin() + 54 + (r + 1) * stride);
    // A negative height marks a top-down BMP. A height of 8 becomes 0xFFFFFFF8, stored as F8 FF FF
    // FF.
    const std::uint32_t negative = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i)
        flipped[22 + i] = static_cast<std::uint8_t>(negative >> 8 * i);
    WriteContent(file, flipped);
}

// bytesLess must not exceed the file's size, or the unsigned subtraction wraps round to a huge
// size.
void CutShort(const std::string& file, std::size_t bytesLess)
{
    Bytes bytes = FileContent(file);
    bytes.resize(bytes.size() - bytesLess);
    WriteContent(file, bytes);
}

TEST_F(RunJobTest, VariantsThatCannotStreamGiveTheSameBytes)
{
    writePair(10, 8, 10, 8);
    MakeTopDown(path("right.bmp"));
    expectRoutesAgree(options("out.bmp"));

    // Pixel data ending inside a pixel: the whole-picture load decides what
    // the missing bytes become.
    writePair(10, 8, 10, 8);
    // The file has 54 + 8 × 32 = 310 bytes. This cut leaves 216 of the 256 pixel bytes, while
    // LessThanHalfTheData below leaves 56.
    CutShort(path("left.bmp"), 40);
    expectRoutesAgree(options("out.bmp"));
}

struct BrokenInput {
    const char* name;
    std::function<void(const std::string& left)> breakIt;
};

void PrintTo(const BrokenInput& input, std::ostream* out)
{
    *out << input.name;
}

class BrokenInputs : public RunJobTest, public testing::WithParamInterface<BrokenInput> {};

TEST_P(BrokenInputs, FailAsTheWholePictureLoadDoesAndWriteNothing)
{
    writePair(10, 8, 10, 8);
    GetParam().breakIt(path("left.bmp"));
    std::string wholeError;
    try {
        // The whole-picture route runs first because its message is the reference. FAIL returns
        // from the test, so the streamed route is not judged without one.
        MixWhole(options("out.bmp"));
        FAIL() << "the whole-picture route accepted the broken file";
    } catch (const FileError& error) {
        wholeError = error.file() + ": " + error.what();
    }
    try {
        RunJob(options("out.bmp"), notes);
        FAIL() << "the streamed route accepted the broken file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file() + ": " + error.what(), wholeError);
    }
    // Checked after both runs, so a file left by either route is found.
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenInputs,
    testing::Values(BrokenInput{"Missing", [](auto& f) { std::filesystem::remove(f); }},
                    BrokenInput{"NoSignature", [](auto& f) { WriteContent(f, Bytes(200, 'X')); }},
                    BrokenInput{"LessThanHalfTheData", [](auto& f) { CutShort(f, 200); }},
                    BrokenInput{"HeaderCutShort", [](auto& f) { CutShort(f, 310 - 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunJobTest, EmptyResultNamesTheOutputAndWritesNothing)
{
    writePair(10, 8, 10, 8);
    MixJob o = options("out.bmp");
    // As large as the pictures are wide, so the shifted views share no column.
    o.composition.depth = 10;
    using Mix = std::function<void(const MixJob&)>;
    // RunJob also takes the notes, so a lambda gives it the same signature as MixWhole and one
    // loop can check both.
    for (const Mix& mix : {Mix([](const MixJob& job) { RunJob(job, notes); }), Mix(MixWhole)}) {
        try {
            mix(o);
            FAIL() << "a mix with nothing to write succeeded";
        } catch (const NothingToMix& error) {
            EXPECT_EQ(error.file(), o.output.path);
        }
        EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
    }
}

} // namespace
} // namespace orva
