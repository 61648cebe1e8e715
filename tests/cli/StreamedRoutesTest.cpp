// Every input the mixer reads row by row (BMP streams, JPEG and PNG decoders,
// MPO views) into every output it writes (BMP, PNG, JPEG) must give the bytes
// of the whole-picture route, whichever way the bands run through the files.
#include "cli/job/RunJob.h"
#include "core/bmp/BmpWriter.h"
#include "formats/FormatError.h"
#include "formats/PictureFiles.h"
#include "formats/jpeg/JpegSegments.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/PngFixtures.h"
#include "tests/support/TestPictures.h"
#include "tests/support/WholePictureMix.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <tuple>

namespace orva {
namespace {

// What the jobs say, on the test's error stream.
StreamNotes notes(std::cerr);

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Noise compresses badly in every format: the pictures stay small, the bands many.
TBitmap24 leftView()
{
    // The left view is wider and the right one taller, so neither contains the other: unshifted,
    // they share 199 × 157. Both widths are odd, and their BMP rows need 3 bytes of padding.
    return NoisePicture(203, 157, 11);
}
TBitmap24 rightView()
{
    return NoisePicture(199, 161, 12);
}

// With alpha set, the value changes from pixel to pixel, so a decoder that read alpha as colour or
// lost its place in a row would give other bytes. The unary plus turns the lambda into a function
// pointer, a type that nullptr can share in the conditional.
Bytes pngOf(const TBitmap24& picture, bool interlaced, bool alpha)
{
    return EncodePicturePng(
        picture, interlaced,
        alpha ? +[](int x, int y) -> std::uint8_t { return static_cast<std::uint8_t>(x * 7 + y); }
              : nullptr);
}

// Holds a recipe, not files: the parameters are built before any test has a directory, so each
// test calls write with its own.
struct InputPair {
    const char* name;
    // Writes the pair into dir; returns the left and right paths (equal for an MPO file).
    std::function<std::pair<std::string, std::string>(const fs::path& dir)> write;
};

std::pair<std::string, std::string> twoFiles(const fs::path& dir, const std::string& left,
                                             const Bytes& leftBytes, const std::string& right,
                                             const Bytes& rightBytes)
{
    WriteContent(dir / left, leftBytes);
    WriteContent(dir / right, rightBytes);
    return {(dir / left).string(), (dir / right).string()};
}

// Goes through a file because the writer takes a path. The bytes are read before scratch is
// destroyed on return.
Bytes bmpOf(const TBitmap24& picture)
{
    ScratchDirectory scratch;
    WriteBmpFile(picture, scratch / "p.bmp");
    return FileContent(scratch / "p.bmp");
}

const InputPair Inputs[] = {
    {"BmpPair",
     [](const fs::path& d) {
         return twoFiles(d, "l.bmp", bmpOf(leftView()), "r.bmp", bmpOf(rightView()));
     }},
    {"JpegPair",
     [](const fs::path& d) {
         return twoFiles(d, "l.jpg", EncodeJpeg(leftView()), "r.jpg",
                         EncodeJpeg(rightView(), {}, true));
     }},
    {"PngPair",
     [](const fs::path& d) {
         return twoFiles(d, "l.png", pngOf(leftView(), false, false), "r.png",
                         pngOf(rightView(), true, true));
     }},
    {"BmpAndPngWithAlpha",
     [](const fs::path& d) {
         return twoFiles(d, "l.bmp", bmpOf(leftView()), "r.png", pngOf(rightView(), false, true));
     }},
    {"TurnedJpegAndBmp",
     [](const fs::path& d) {
         // EXIF orientation 6 is a quarter turn: the stored 203 × 157 picture is shown as 157 ×
         // 203. Its rows then run along the columns of the file, unlike those of the BMP beside
         // it.
         return twoFiles(d, "l.jpg",
                         EncodeJpeg(leftView(), {{JPEG_APP0 + 1, ExifWithOrientation(6, false)}}),
                         "r.bmp", bmpOf(rightView()));
     }},
    {"Mpo",
     [](const fs::path& d) {
         WriteContent(d / "p.mpo", MakeMpo(leftView(), rightView()));
         return std::pair{(d / "p.mpo").string(), (d / "p.mpo").string()};
     }},
    {"RealMpo",
     [](const fs::path&) {
         // The picture is read from where it lies, so nothing is written into the test's
         // directory.
         const std::string file = ORVA_REALPAIRS_DIR "/frozenpond.mpo";
         return std::pair{file, file};
     }},
};

// Two files, or one file holding both views when both paths name it.
StereoInput inputOf(const std::pair<std::string, std::string>& paths)
{
    StereoInput input{.leftPath = paths.first};
    // With equal paths rightPath stays unset, which is how a job says that one file holds both
    // views.
    if (paths.second != paths.first)
        input.rightPath = paths.second;
    return input;
}

MixJob halfColourJob(const StereoInput& input, int depth, int upDown)
{
    MixJob job{.input = input};
    job.composition.mode = TMixMode::mmHalfColour;
    job.composition.depth = depth;
    job.composition.upDown = upDown;
    return job;
}

// The format is taken once, from the name of whole, so streamed should have the same extension.
// That extension must be a known one, because the optional is dereferenced unchecked.
void mixBothWays(MixJob job, const fs::path& whole, const fs::path& streamed)
{
    job.output.format = *FormatForName(whole.string());
    job.output.path = whole.string();
    MixWhole(job);
    job.output.path = streamed.string();
    RunJob(job, notes);
}

void PrintTo(const InputPair& input, std::ostream* out)
{
    *out << input.name;
}

class StreamedRoutes
    : public testing::TestWithParam<std::tuple<InputPair, const char*, std::pair<int, int>>> {
protected:
    ScratchDirectory dir;
};

TEST_P(StreamedRoutes, GiveTheBytesOfTheWholePictureRoute)
{
    const auto& [input, extension, shift] = GetParam();
    MixJob job = halfColourJob(inputOf(input.write(dir.path())), shift.first, shift.second);
    job.composition.gamma = -7;
    const fs::path streamed = dir / (std::string("streamed") + extension);
    mixBothWays(job, dir / (std::string("whole") + extension), streamed);
    const Bytes whole = FileContent(dir / (std::string("whole") + extension));
    // Keeps two empty or stunted files from passing as equal.
    ASSERT_GT(whole.size(), 100u);
    EXPECT_TRUE(FileContent(streamed) == whole);
}

std::string caseName(const testing::TestParamInfo<StreamedRoutes::ParamType>& info)
{
    // The + 1 skips the dot of the extension. Combine varies its last list fastest, so index % 3
    // is the position of the shift: index 4 is BmpPair_png_1, with the shift 9, -6. The 3 must
    // follow the number of shifts below, or names may repeat, which GoogleTest refuses.
    return std::string(std::get<0>(info.param).name) + "_" + (std::get<1>(info.param) + 1) + "_" +
           std::to_string(info.index % 3);
}

// Seven inputs, three outputs and three shifts make 63 tests.
INSTANTIATE_TEST_SUITE_P(
    InputsOutputsAndShifts, StreamedRoutes,
    testing::Combine(testing::ValuesIn(Inputs), testing::Values(".bmp", ".png", ".jpg"),
                     testing::Values(std::pair{0, 0}, std::pair{9, -6}, std::pair{-4, 3})),
    caseName);

// From 8 MiB on, a result is written on a thread of its own while the next
// band is read and mixed; a 1800 × 1700 pair makes 9.2 MB.
class StreamedRoutesWrittenAside : public testing::Test {
protected:
    void SetUp() override
    {
        // The sizes differ on both axes, so the pair is cut to 1790 × 1700 before any shift. A BMP
        // of that still has 9.1 MB.
        std::tie(left, right) = twoFiles(dir.path(), "l.bmp", bmpOf(NoisePicture(1800, 1700, 21)),
                                         "r.bmp", bmpOf(NoisePicture(1790, 1710, 22)));
    }
    ScratchDirectory dir;
    std::string left, right;
};

TEST_F(StreamedRoutesWrittenAside, GiveTheBytesOfTheWholePictureRoute)
{
    for (const std::string extension : {".bmp", ".png"}) {
        const fs::path streamed = dir / ("streamed" + extension);
        mixBothWays(halfColourJob({.leftPath = left, .rightPath = right}, 9, -6),
                    dir / ("whole" + extension), streamed);
        const Bytes whole = FileContent(dir / ("whole" + extension));
        // A result below 8 MiB could match without having been written on a thread of its own, so
        // the size is asserted for each format, PNG compression included.
        ASSERT_GT(whole.size(), std::size_t{8} << 20) << extension;
        EXPECT_TRUE(FileContent(streamed) == whole) << extension;
    }
}

TEST_F(StreamedRoutesWrittenAside, AFailedWriteEndsTheMixAndLeavesNoFile)
{
    // 8192 blocks of 512 bytes: the write fails about half-way.
    ScratchDirectory logs;
    // dir must hold nothing but the two inputs at the end, so the mixer's logs get a directory of
    // their own.
    const std::string out = (dir / "out.bmp").string();
    // The limit is 4 MiB of a 9.1 MB result. Passing it raises SIGXFSZ, which by default ends the
    // process, so status 1 and the EFBIG text show that the mixer outlived the signal and reported
    // the failed write itself.
    const Outcome outcome = runMixer(left + " " + right + " " + out, logs, "ulimit -f 8192; ");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "orva3d-mix: " + left + ": 1800x1700, " + right +
                                  " 1790x1710: both cut to the 1790x1700 they share\n" +
                                  "orva3d-mix: " + out + ": " + std::strerror(EFBIG) + "\n");
    // The two entries are l.bmp and r.bmp. A partial out.bmp or a temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(StreamedRoutesErrors, ADamagedInputFailsWithItsNameAndLeavesNoFile)
{
    // The right file's data ends two thirds of the way down, after many
    // bands have been written.
    ScratchDirectory dir;
    Bytes right = EncodeJpeg(NoisePicture(300, 400, 2));
    // Only the right file is cut, so the error must name that one and not the first input or the
    // output.
    right.resize(right.size() * 2 / 3);
    auto [left, rightPath] =
        twoFiles(dir.path(), "l.jpg", EncodeJpeg(NoisePicture(300, 400, 1)), "r.jpg", right);
    for (const char* output : {"out.bmp", "out.png", "out.jpg"}) {
        MixJob job{.input = {.leftPath = left, .rightPath = rightPath}};
        // The format is set by hand because the job is built here and not by mixBothWays.
        job.output = {.path = (dir / output).string(), .format = *FormatForName(output)};
        try {
            RunJob(job, notes);
            // ADD_FAILURE does not return, so the remaining formats are still tried.
            ADD_FAILURE() << output << ": the damaged file was mixed";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.file(), rightPath);
            EXPECT_STREQ(error.what(), "not a valid JPEG file: the picture data ends early");
        }
    }
    // One count after the loop is enough: a file left by any of the three outputs would still be
    // there beside the two inputs.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

} // namespace
} // namespace orva
