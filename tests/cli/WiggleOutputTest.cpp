// Wiggle results: an animated GIF of the two views in turn, read back by
// Pillow and by a strict reading of its LZW codes written for these tests.
#include "core/bmp/BmpWriter.h"
#include "formats/PictureFiles.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Prints the GIF's format, frame count and loop count; for each frame its
// duration, size, the largest and mean difference of a channel from its view
// (the picture files named after the GIF) and whether its LZW codes read
// strictly; then the box where the frames differ: left, top, right, bottom.
//
// The strict reading follows the codes as a decoder must: widths growing
// when the next free code needs another bit, the table stopping at 4096
// codes, the end code read at the width it was written at, closing the data
// in its last byte, after exactly the frame's pixels. Pillow stops at the
// last pixel and never sees a wrong end code.
constexpr const char* PillowReadsTheWiggle = R"(
import sys
from PIL import Image, ImageChops, ImageStat

def sub_blocks(data, at):
    joined = b""
    while data[at]:
        joined += data[at + 1:at + 1 + data[at]]
        at += 1 + data[at]
    return joined, at + 1

def frames_data(data):
    at, frames = 13 + 3 * 2 ** ((data[10] & 7) + 1), []
    while data[at] != 0x3B:
        if data[at] == 0x21:
            at = sub_blocks(data, at + 2)[1]
            continue
        local = data[at + 9]
        at += 10 + (3 * 2 ** ((local & 7) + 1) if local & 0x80 else 0)
        smallest = data[at]
        codes, at = sub_blocks(data, at + 1)
        frames.append((smallest, codes))
    return frames

def reads_strictly(smallest, codes, pixels):
    clear, end = 1 << smallest, (1 << smallest) + 1
    width, free, previous, count, length = smallest + 1, end + 1, None, 0, {}
    bits, held, next_byte = 0, 0, 0
    while True:
        while held < width and next_byte < len(codes):
            bits |= codes[next_byte] << held
            held, next_byte = held + 8, next_byte + 1
        if held < width:
            return False
        code = bits & (1 << width) - 1
        bits, held = bits >> width, held - width
        if code == clear:
            width, free, previous = smallest + 1, end + 1, None
            continue
        if code == end:
            return count == pixels and next_byte == len(codes) and held < 8
        if code > free or (previous is None and code > clear):
            return False
        size = length.get(code, 1) if code < free else length.get(previous, 1) + 1
        if previous is not None and free < 4096:
            length[free] = length.get(previous, 1) + 1
            free += 1
            if free == 1 << width and width < 12:
                width += 1
        previous, count = code, count + size

gif = Image.open(sys.argv[1])
print(gif.format, gif.n_frames, gif.info["loop"])
views = [Image.open(name).convert("RGB") for name in sys.argv[2:]]
data = open(sys.argv[1], "rb").read()
for frame, (view, (smallest, codes)) in enumerate(zip(views, frames_data(data))):
    gif.seek(frame)
    difference = ImageChops.difference(gif.convert("RGB"), view)
    print(gif.info["duration"], *gif.size, max(high for _, high in difference.getextrema()),
          sum(ImageStat.Stat(difference).mean) / 3,
          reads_strictly(smallest, codes, gif.size[0] * gif.size[1]))
frames = []
for frame in range(2):
    gif.seek(frame)
    frames.append(gif.convert("RGB"))
print(*(ImageChops.difference(*frames).getbbox() or (0, 0, 0, 0)))
)";

struct Frame {
    int duration = 0, width = 0, height = 0, largestError = -1;
    double meanError = -1;
    std::string strict;
};

struct Wiggle {
    std::string format;
    int frames = 0, loop = -1;
    Frame frame[2];
    int changed[4] = {};
};

std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "' ";
}

Wiggle readWiggle(const ScratchDirectory& dir, const fs::path& gif, const std::string& views)
{
    std::istringstream pillow(PythonOutput(dir.path(), PillowReadsTheWiggle, quoted(gif) + views));
    Wiggle wiggle;
    pillow >> wiggle.format >> wiggle.frames >> wiggle.loop;
    for (Frame& frame : wiggle.frame)
        pillow >> frame.duration >> frame.width >> frame.height >> frame.largestError >>
            frame.meanError >> frame.strict;
    for (int& side : wiggle.changed)
        pillow >> side;
    return wiggle;
}

// 256 colours at most: blue and green in 8 steps, red in 4.
TBitmap24 fewColours(TBitmap24 picture)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            Bgr pixel = PixelAt(picture, x, y);
            SetPixel(picture, x, y,
                     {std::uint8_t(pixel.b & 0xE0), std::uint8_t(pixel.g & 0xE0),
                      std::uint8_t(pixel.r & 0xC0)});
        }
    return picture;
}

// A row of 255 colours, each once, one way or the other: every pixel but the
// first adds a string to the table, so the decoder's codes widen just before
// the end code.
TBitmap24 rowOfDistinctColours(bool reversed)
{
    TBitmap24 row(255, 1);
    for (int x = 0; x < 255; ++x) {
        const int i = reversed ? 254 - x : x;
        SetPixel(row, x, 0, {std::uint8_t(i), std::uint8_t(255 - i), 40});
    }
    return row;
}

// Views of 256 colours or fewer between them come back exactly, also where
// noise fills the compressor's table again and again and where the end code
// follows a widening; exchanged eyes show the right view first; depth crops
// the frames as it crops an anaglyph.
TEST(WiggleOutput, FramesAreTheViewsInTurnLoopingForEver)
{
    ScratchDirectory dir;
    TBitmap24 noise = fewColours(NoisePicture(300, 200, 5));
    for (int y = 0; y < 200; ++y) // a flat stretch: the table's longest strings
        for (int x = 0; x < 60; ++x)
            SetPixel(noise, x, y, {32, 64, 128});
    WriteBmpFile(noise, (dir / "noise.bmp").string());
    WriteBmpFile(fewColours(CoordinatePicture(300, 200, 77)), (dir / "ramp.bmp").string());
    WriteBmpFile(rowOfDistinctColours(false), (dir / "row0.bmp").string());
    WriteBmpFile(rowOfDistinctColours(true), (dir / "row1.bmp").string());
    const struct {
        const char* options;
        const char* left;
        const char* right;
        bool swapped;
        int width, height;
    } cases[] = {{"", "noise.bmp", "ramp.bmp", false, 300, 200},
                 {"--swap --output-layout wiggle", "noise.bmp", "ramp.bmp", true, 300, 200},
                 {"--output-format gif", "row0.bmp", "row1.bmp", false, 255, 1}};
    for (const auto& c : cases) {
        const fs::path gif = dir / "wiggle.gif";
        const std::string pair = quoted(dir / c.left) + quoted(dir / c.right);
        const Outcome outcome = runMixer(std::string(c.options) + " " + pair + gif.string(), dir);
        ASSERT_EQ(outcome.status, 0) << c.options << ": " << outcome.errors;
        const Wiggle wiggle =
            readWiggle(dir, gif, c.swapped ? quoted(dir / c.right) + quoted(dir / c.left) : pair);
        ASSERT_EQ(wiggle.format, "GIF") << "Pillow does not run: install python3-pil";
        EXPECT_EQ(wiggle.frames, 2) << c.options;
        EXPECT_EQ(wiggle.loop, 0) << c.options; // for ever
        for (const Frame& frame : wiggle.frame) {
            EXPECT_EQ(frame.duration, 150) << c.options;
            EXPECT_EQ(frame.width, c.width) << c.options;
            EXPECT_EQ(frame.height, c.height) << c.options;
            EXPECT_EQ(frame.largestError, 0) << c.options;
            EXPECT_EQ(frame.strict, "True") << c.options;
        }
    }
    const fs::path cropped = dir / "cropped.gif";
    const std::string pair = quoted(dir / "noise.bmp") + quoted(dir / "ramp.bmp");
    ASSERT_EQ(runMixer("--depth 6 " + pair + cropped.string(), dir).status, 0);
    EXPECT_EQ(readWiggle(dir, cropped, pair).frame[1].width, 294);
}

// A camera's view, of thousands of colours, and the same view with a patch
// share one palette: each frame stays close to its view, and what is the
// same in both views stays the same in both frames.
TEST(WiggleOutput, CameraViewsStayCloseToTheirColoursAndStillWhereTheyAgree)
{
    ScratchDirectory dir;
    const TBitmap24 view = ReadPictureFile(ORVA_REALPAIRS_DIR "/sugarshack.mpo");
    TBitmap24 patched = view;
    for (int y = 50; y < 150; ++y)
        for (int x = 100; x < 200; ++x)
            SetPixel(patched, x, y, {255, 0, 255});
    WritePictureFile(view, (dir / "left.png").string(), PictureFileFormat::Png);
    WritePictureFile(patched, (dir / "right.png").string(), PictureFileFormat::Png);
    const std::string pair = quoted(dir / "left.png") + quoted(dir / "right.png");
    const fs::path gif = dir / "wiggle.gif";
    const Outcome outcome = runMixer(pair + gif.string(), dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Wiggle wiggle = readWiggle(dir, gif, pair);
    ASSERT_EQ(wiggle.format, "GIF") << "Pillow does not run: install python3-pil";
    for (const Frame& frame : wiggle.frame) {
        EXPECT_EQ(frame.width, 640);
        EXPECT_LT(frame.meanError, 2.0);
        EXPECT_LE(frame.largestError, 48);
        EXPECT_EQ(frame.strict, "True");
    }
    EXPECT_EQ(std::vector<int>(wiggle.changed, wiggle.changed + 4),
              (std::vector<int>{100, 50, 200, 150}));
}

// A GIF has at most 65535 pixels a side: more is refused before anything is
// written, saying what to do; depth that crops columns makes the views fit.
TEST(WiggleOutput, ViewsOverAGifsSideAreRefused)
{
    ScratchDirectory dir;
    WriteBmpFile(FilledPicture(65536, 1, {1, 2, 3}), (dir / "l.bmp").string());
    WriteBmpFile(FilledPicture(65536, 1, {3, 2, 1}), (dir / "r.bmp").string());
    const std::string pair = quoted(dir / "l.bmp") + quoted(dir / "r.bmp");
    const fs::path gif = dir / "wide.gif";
    const Outcome refused = runMixer(pair + gif.string(), dir);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors, "orva3d-mix: " + gif.string() +
                                  ": a GIF holds at most 65535 pixels a side, and the views are "
                                  "65536x1: make them smaller first, or write another layout\n");
    EXPECT_FALSE(fs::exists(gif));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4); // no temporary file
    const Outcome cropped = runMixer("--depth 2 " + pair + gif.string(), dir);
    EXPECT_EQ(cropped.status, 0) << cropped.errors;
    const Wiggle wiggle = readWiggle(dir, gif, pair);
    EXPECT_EQ(wiggle.frame[1].width, 65534);
    EXPECT_EQ(wiggle.frame[1].strict, "True");
}

} // namespace
} // namespace orva
