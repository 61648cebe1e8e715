// The command-line mixer's two routes, band by band from the files and
// through whole pictures, must be indistinguishable from outside: the same
// bytes, the same errors, the same safe save.
#include "cli/MixFiles.h"
#include "core/bmp/BmpWriter.h"
#include "core/files/LoadError.h"
#include "core/mix/MixPictures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace orva {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

class MixFilesTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The names are fixed, so a second call replaces the pair, which also undoes any damage a test
    // did to it. The last argument of NoisePicture differs between the views.
    void writePair(int leftWidth, int leftHeight, int rightWidth, int rightHeight)
    {
        WriteBmpFile(NoisePicture(leftWidth, leftHeight, 1), path("left.bmp"));
        WriteBmpFile(NoisePicture(rightWidth, rightHeight, 2), path("right.bmp"));
    }

    // Gamma and all three offsets are non-zero, so the routes have to agree on the colour
    // adjustments as well as on copying pixels. Tests change the returned copy as they need.
    MixOptions options(const std::string& output) const
    {
        MixOptions o;
        o.settings.mode = TMixMode::mmColour;
        o.settings.gamma = 6;
        o.settings.offsets = {10, -5, 20};
        o.leftPath = path("left.bmp");
        o.rightPath = path("right.bmp");
        o.outputPath = path(output);
        return o;
    }

    // Mixes o both ways.
    void expectRoutesAgree(MixOptions o)
    {
        // The options were passed by value, so changing the output path here does not affect the
        // caller.
        o.outputPath = path("whole.bmp");
        MixFiles(o, MixRoute::WholePictures);
        o.outputPath = path("streamed.bmp");
        MixFiles(o, MixRoute::Streamed);
        const Bytes whole = FileContent(path("whole.bmp"));
        // 54 bytes are the BMP headers. Anything longer holds pixel data, so the comparison below
        // is not between two empty results.
        ASSERT_GT(whole.size(), 54u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the bytes of both files.
        EXPECT_TRUE(FileContent(path("streamed.bmp")) == whole);
    }

    ScratchDirectory dir;
};

class EveryShift : public MixFilesTest,
                   public testing::WithParamInterface<std::tuple<TMixMode, int, int>> {};

TEST_P(EveryShift, StreamedAndWholeWriteTheSameBytes)
{
    // Different sizes, odd widths: the common area and the row padding both matter.
    writePair(15, 11, 13, 14);
    MixOptions o = options("out.bmp");
    // The tie order must match the tuple: mode, then depth, then up/down.
    std::tie(o.settings.mode, o.settings.depth, o.settings.upDown) = GetParam();
    expectRoutesAgree(o);
}

// Three modes, five depths and five up/down shifts give 75 cases, with odd, even, negative and
// zero shifts. The common area is 13x11, so the largest shifts, 5 and 3, stay under half of it and
// each case leaves something to write.
INSTANTIATE_TEST_SUITE_P(
    ModesAndShifts, EveryShift,
    testing::Combine(testing::Values(TMixMode::mmColour, TMixMode::mmMono, TMixMode::mmHalfColour),
                     testing::Values(-5, -4, 0, 3, 4), testing::Values(-3, -2, 0, 1, 2)));

// The common area is 701x1529. A row of 701 pixels takes 2103 bytes, padded to 2104, so that area
// alone comes to about 3.2 million bytes.
TEST_F(MixFilesTest, BandsSplitAPictureOfManyRowsExactly)
{
    // Over a mebibyte of output: several bands, the last one short.
    writePair(701, 1530, 703, 1529);
    MixOptions o = options("out.bmp");
    o.settings.mode = TMixMode::mmHalfColour;
    o.settings.depth = 9;
    o.settings.upDown = -7;
    expectRoutesAgree(o);
}

TEST_F(MixFilesTest, OutputOverAnInputReadsTheInputAsItWas)
{
    writePair(12, 9, 12, 9);
    MixOptions o = options("expected.bmp");
    o.settings.depth = 3;
    // The expected result has to be made first, because the next call replaces the left picture it
    // is made from.
    MixFiles(o, MixRoute::WholePictures);
    o.outputPath = o.leftPath;
    MixFiles(o);
    EXPECT_TRUE(FileContent(path("left.bmp")) == FileContent(path("expected.bmp")));
}

// Turns a bottom-up file into the same picture stored top-down.
void MakeTopDown(const std::string& file)
{
    // Width and height are taken from their lowest bytes alone, so this works for pictures under
    // 256 pixels each way, with pixel data starting at byte 54.
    Bytes bytes = FileContent(file);
    const int width = bytes[18], height = bytes[22];
    const std::size_t stride = BmpRowStride(width);
    Bytes flipped(bytes.begin(), bytes.begin() + 54);
    // Copies the rows last to first, padding included. For 10x8 the stride is 32, so the first row
    // copied starts at 54 + 7 * 32 = 278.
    for (int r = height - 1; r >= 0; --r)
        flipped.insert(flipped.end(), bytes.begin() + 54 + r * stride,
                       bytes.begin() + 54 + (r + 1) * stride);
    // A negative height marks a BMP as top-down. For 8 the unsigned value is 0xFFFFFFF8, stored
    // lowest byte first as F8 FF FF FF.
    const std::uint32_t negative = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i)
        flipped[22 + i] = static_cast<std::uint8_t>(negative >> 8 * i);
    WriteContent(file, flipped);
}

// bytesLess must not exceed the file's size, as the unsigned subtraction would wrap round to a
// huge length.
void CutShort(const std::string& file, std::size_t bytesLess)
{
    Bytes bytes = FileContent(file);
    bytes.resize(bytes.size() - bytesLess);
    WriteContent(file, bytes);
}

TEST_F(MixFilesTest, VariantsThatCannotStreamGiveTheSameBytes)
{
    writePair(10, 8, 10, 8);
    MakeTopDown(path("right.bmp"));
    expectRoutesAgree(options("out.bmp"));

    // Pixel data ending inside a pixel: the whole-picture load decides what
    // the missing bytes become.
    writePair(10, 8, 10, 8);
    // The 10x8 file has 54 + 8 * 32 = 310 bytes. Of these 270 remain: the headers, six whole rows
    // and 24 bytes of the seventh.
    CutShort(path("left.bmp"), 40);
    expectRoutesAgree(options("out.bmp"));
}

// One way of spoiling the left picture. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct BrokenInput {
    const char* name;
    std::function<void(const std::string& left)> breakIt;
};

// Googletest finds this by argument-dependent lookup and uses it to describe the parameter.
// Without it the raw bytes of the struct would be printed.
void PrintTo(const BrokenInput& input, std::ostream* out)
{
    *out << input.name;
}

class BrokenInputs : public MixFilesTest, public testing::WithParamInterface<BrokenInput> {};

TEST_P(BrokenInputs, FailAsTheWholePictureLoadDoesAndWriteNothing)
{
    writePair(10, 8, 10, 8);
    GetParam().breakIt(path("left.bmp"));
    std::string wholeError;
    // The whole-picture route sets the expected message. Should it accept the file, FAIL leaves
    // the test before anything is compared with an empty text.
    try {
        MixFiles(options("out.bmp"), MixRoute::WholePictures);
        FAIL() << "the whole-picture route accepted the broken file";
    } catch (const FileError& error) {
        wholeError = error.file() + ": " + error.what();
    }
    try {
        MixFiles(options("out.bmp"));
        FAIL() << "the streamed route accepted the broken file";
    } catch (const FileError& error) {
        // File name and reason must both match, so a user cannot tell from the error which route
        // was taken.
        EXPECT_EQ(error.file() + ": " + error.what(), wholeError);
    }
    EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
}

// From the 310-byte file, cutting 200 leaves 110, which is 56 of the 256 bytes of pixel data.
// Cutting 310 - 30 leaves 30 bytes, fewer than the headers need.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenInputs,
    testing::Values(BrokenInput{"Missing", [](auto& f) { std::filesystem::remove(f); }},
                    BrokenInput{"NoSignature", [](auto& f) { WriteContent(f, Bytes(200, 'X')); }},
                    BrokenInput{"LessThanHalfTheData", [](auto& f) { CutShort(f, 200); }},
                    BrokenInput{"HeaderCutShort", [](auto& f) { CutShort(f, 310 - 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixFilesTest, EmptyResultNamesTheOutputAndWritesNothing)
{
    writePair(10, 8, 10, 8);
    MixOptions o = options("out.bmp");
    // The common width is 10 as well, so a shift this large leaves no column to write.
    o.settings.depth = 10;
    for (MixRoute route : {MixRoute::Streamed, MixRoute::WholePictures}) {
        try {
            MixFiles(o, route);
            FAIL() << "a mix with nothing to write succeeded";
        } catch (const NothingToMix& error) {
            // The inputs are sound, so the error must carry the output's path, whichever route
            // finds the result empty.
            EXPECT_EQ(error.file(), o.outputPath);
        }
        EXPECT_FALSE(std::filesystem::exists(path("out.bmp")));
    }
}

} // namespace
} // namespace orva
