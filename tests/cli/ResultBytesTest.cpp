// The bytes of the mixer's results, pinned: every input kind, method, shift,
// layout and output format the mixer offers, run through the real program,
// must give the file whose FNV-1a hash is written here. The hashes were taken
// from the program before its reading, mixing and writing routes were joined
// into one; a change to any of them that alters a single byte fails here.
// The hashes are of the files without the mark that says the mixer made them
// (a PNG's Software text, a JPEG's XMP segment), which came later and names
// the version; that each PNG and JPEG result has it exactly once is checked too.
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/PngFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A scene with smooth areas and sharp edges, its squares moved by shift to
// the left, as a right view sees near things.
TBitmap24 scene(int width, int height, int shift, std::uint8_t seed)
{
    TBitmap24 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool square = ((x + shift) / 24 + y / 24) % 3 == 0;
            SetPixel(picture, x, y,
                     {static_cast<std::uint8_t>(square ? 230 : x + seed),
                      static_cast<std::uint8_t>(square ? 40 : y * 2),
                      static_cast<std::uint8_t>(square ? 200 - seed : (x + y) / 2)});
        }
    return picture;
}

TBitmap24 leftView()
{
    return scene(161, 121, 0, 3);
}
TBitmap24 rightView()
{
    return scene(157, 125, 6, 9);
}

Bytes pngOf(const TBitmap24& picture, bool interlaced, bool alpha)
{
    return EncodePicturePng(picture, interlaced,
                            alpha ? +[](int, int) -> std::uint8_t { return 255; } : nullptr);
}

// Both views in one picture: beside each other (first, second) or one over the other.
TBitmap24 joined(const TBitmap24& first, const TBitmap24& second, bool overUnder)
{
    const int width = overUnder ? first.Width() : first.Width() + second.Width();
    const int height = overUnder ? first.Height() + second.Height() : first.Height();
    TBitmap24 picture(width, height);
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x) {
            SetPixel(picture, x, y, PixelAt(first, x, y));
            SetPixel(picture, overUnder ? x : x + first.Width(), overUnder ? y + first.Height() : y,
                     PixelAt(second, x, y));
        }
    return picture;
}

std::uint64_t fnv1a(const Bytes& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

std::string hex(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

struct PinnedResult {
    const char* name;
    // The mixer's arguments; IN/ is the folder of inputs, OUT the result's path.
    const char* arguments;
    const char* output;
    const char* hash;
};

const PinnedResult Results[] = {
    {"BmpSamplesMono", "--mode mono IN/left.bmp IN/right.bmp OUT", "r.bmp", "c20286340e7851fc"},
    {"BmpSamplesColourShifted", "--mode colour --depth 17 --updown -5 IN/left.bmp IN/right.bmp OUT",
     "r.bmp", "b20bf6188ff1546c"},
    {"BmpSamplesHalfOffsetsGamma",
     "--mode half --red 40 --green -20 --blue 9 --gamma -12 IN/left.bmp IN/right.bmp OUT", "r.bmp",
     "74d971aa1042c804"},
    {"BmpSamplesDuboisToPng", "--mode dubois --depth -9 IN/left.bmp IN/right.bmp OUT", "r.png",
     "34d57c0823ce0adb"},
    {"BmpSamplesOptimisedToJpeg", "--mode optimised --updown 4 IN/left.bmp IN/right.bmp OUT",
     "r.jpg", "fc5438ab542ace10"},
    {"BmpSamplesSwappedGamma", "--swap --mode colour --gamma 30 IN/left.bmp IN/right.bmp OUT",
     "r.bmp", "a3d9e34355477c5f"},
    {"PngPairColour", "--mode colour --depth 5 IN/l.png IN/ri.png OUT", "r.png",
     "8457636ffee08631"},
    {"PngPairMonoToBmp", "--mode mono IN/l.png IN/ri.png OUT", "r.bmp", "18fba7c63873fb72"},
    {"JpegPairHalf", "--mode half --depth -6 --updown 3 IN/l.jpg IN/rp.jpg OUT", "r.bmp",
     "1e84cdc00ecbe0c0"},
    {"JpegPairDuboisQuality", "--mode dubois --quality 71 --chroma 420 IN/l.jpg IN/rp.jpg OUT",
     "r.jpg", "1e5165eaaafd4348"},
    {"TurnedJpegAndBmp", "--mode colour IN/turned.jpg IN/right.bmp OUT", "r.png",
     "22794b93b8daf681"},
    {"FormatChosenByOption", "--output-format png --mode colour IN/l.png IN/ri.png OUT", "r.out",
     "35691ce088592a0f"},
    {"MpoFixture", "--no-align --mode colour --depth 4 IN/pair.mpo OUT", "r.bmp",
     "e790f72d337039ce"},
    {"MpoFixtureSwapped", "--no-align --swap --mode half IN/pair.mpo OUT", "r.png",
     "b6bd338387005f00"},
    {"RealMpoColour", "--no-align --mode colour --depth -12 REAL/sugarshack.mpo OUT", "r.jpg",
     "7f5dbe194364bdfa"},
    {"RealMpoDubois", "--no-align --mode dubois REAL/frozenpond.mpo OUT", "r.png",
     "34692b4d26f1210f"},
    {"RealMpoAligned", "--align --mode colour REAL/sugarshack.mpo OUT", "r.png",
     "6e67374b4a152736"},
    {"RealMpoAlignedNear", "--align --converge near --mode dubois REAL/frozenpond.mpo OUT", "r.bmp",
     "ec8822d955c6cb41"},
    {"SideBySide", "--no-align --layout sbs --mode colour --depth 3 IN/sbs.png OUT", "r.bmp",
     "6cd154533dbd7c5f"},
    {"SideBySideSqueezed", "--no-align --layout sbs --squeezed --mode half IN/sbs-squeezed.png OUT",
     "r.png", "03270ea103da8b2d"},
    {"CrossEyedJps", "--no-align --mode colour IN/pair.jps OUT", "r.bmp", "6d769151ef48b262"},
    {"CrossEyedSwapped", "--no-align --layout cross --swap --mode colour IN/cross.png OUT", "r.bmp",
     "c815940caa2259b5"},
    {"OverUnder", "--no-align --layout over-under --mode optimised --updown 2 IN/ou.bmp OUT",
     "r.png", "adcaea75d2c58589"},
    {"OverUnderSqueezed",
     "--no-align --layout over-under --squeezed --mode colour IN/ou-squeezed.png OUT", "r.bmp",
     "f754e449d15ba3c9"},
    {"BatchPngPair", "--no-align --output-format bmp --mode colour --batch IN/batch --out OUTDIR",
     "batch/scene.bmp", "342277cd8fc4f8b4"},
    {"BatchMpo", "--no-align --output-format bmp --mode colour --batch IN/batch --out OUTDIR",
     "batch/pair.bmp", "aff88d19081dbff0"},
    {"BatchAsPng", "--no-align --output-format png --mode dubois --batch IN/batch --out OUTDIR",
     "batch/pair.png", "fb47bec899855fad"},
};

class ResultBytes : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        inputs = new ScratchDirectory;
        const fs::path in = inputs->path();
        fs::copy_file(ORVA_SAMPLES_DIR "/left.bmp", in / "left.bmp");
        fs::copy_file(ORVA_SAMPLES_DIR "/right.bmp", in / "right.bmp");
        WriteContent(in / "l.png", pngOf(leftView(), false, false));
        WriteContent(in / "ri.png", pngOf(rightView(), true, true));
        WriteContent(in / "l.jpg", EncodeJpeg(leftView()));
        WriteContent(in / "rp.jpg", EncodeJpeg(rightView(), {}, true));
        WriteContent(in / "turned.jpg",
                     EncodeJpeg(leftView(), {{JPEG_APP0 + 1, ExifWithOrientation(6, false)}}));
        WriteContent(in / "pair.mpo", MakeMpo(leftView(), rightView()));
        const TBitmap24 left = scene(120, 90, 0, 5);
        const TBitmap24 right = scene(120, 90, 4, 5);
        WriteContent(in / "sbs.png", pngOf(joined(left, right, false), false, false));
        WriteContent(in / "sbs-squeezed.png",
                     pngOf(joined(scene(60, 90, 0, 5), scene(60, 90, 2, 5), false), false, false));
        WriteContent(in / "pair.jps", EncodeJpeg(joined(right, left, false)));
        WriteContent(in / "cross.png", pngOf(joined(right, left, false), false, false));
        WriteContent(in / "ou-squeezed.png",
                     pngOf(joined(scene(120, 45, 0, 5), scene(120, 45, 4, 5), true), true, false));
        fs::create_directory(in / "batch");
        WriteContent(in / "batch" / "scene_l.png", pngOf(leftView(), false, false));
        WriteContent(in / "batch" / "scene_r.png", pngOf(rightView(), false, false));
        WriteContent(in / "batch" / "pair.mpo", MakeMpo(left, right));
        writeOverUnderBmp(joined(left, right, true), in / "ou.bmp");
    }
    static void TearDownTestSuite()
    {
        delete inputs;
        inputs = nullptr;
    }

    // A bottom-up 24-bit BMP written field by field.
    static void writeOverUnderBmp(const TBitmap24& picture, const fs::path& path)
    {
        const std::uint32_t stride = (3 * picture.Width() + 3) & ~3u;
        const std::uint32_t size = 54 + stride * picture.Height();
        Bytes bytes{'B', 'M'};
        const auto put = [&](std::uint32_t value, int count) {
            for (int i = 0; i < count; ++i)
                bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        put(size, 4);
        put(0, 4);
        put(54, 4);
        put(40, 4);
        put(picture.Width(), 4);
        put(picture.Height(), 4);
        put(1, 2);
        put(24, 2);
        put(0, 4);
        put(stride * picture.Height(), 4);
        put(2835, 4);
        put(2835, 4);
        put(0, 4);
        put(0, 4);
        for (int y = picture.Height() - 1; y >= 0; --y) {
            const std::uint8_t* row = picture.Row(y);
            bytes.insert(bytes.end(), row, row + 3 * picture.Width());
            bytes.resize(bytes.size() + (stride - 3 * picture.Width()));
        }
        WriteContent(path, bytes);
    }

    static ScratchDirectory* inputs;
};

ScratchDirectory* ResultBytes::inputs = nullptr;

// The file without the result mark of a PNG (its tEXt chunk "Software") or a
// JPEG (its APP1 XMP segment), and how many marks were taken out. Read
// field by field, apart from the mixer's own code.
std::pair<Bytes, int> withoutMark(const Bytes& file)
{
    const auto bigEndian = [&](std::size_t at, int count) {
        std::size_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | file[at + std::size_t(i)];
        return value;
    };
    const auto startsWith = [&](std::size_t at, std::string_view text) {
        return file.size() >= at + text.size() &&
               std::equal(text.begin(), text.end(), file.begin() + std::ptrdiff_t(at));
    };
    Bytes kept;
    int marks = 0;
    if (startsWith(1, "PNG")) {
        kept.assign(file.begin(), file.begin() + 8);
        for (std::size_t at = 8; at + 8 <= file.size();) {
            const std::size_t end = at + 12 + bigEndian(at, 4);
            const bool mark = startsWith(at + 4, "tEXt") &&
                              startsWith(at + 8, std::string_view("Software\0Orva3D ", 16));
            marks += mark;
            if (!mark)
                kept.insert(kept.end(), file.begin() + std::ptrdiff_t(at),
                            file.begin() + std::ptrdiff_t(std::min(end, file.size())));
            at = end;
        }
        return {kept, marks};
    }
    if (file.size() < 2 || file[0] != 0xFF || file[1] != 0xD8)
        return {file, 0};
    std::size_t at = 2;
    kept.assign(file.begin(), file.begin() + 2);
    // The segments up to the scan, each a marker and a length.
    while (at + 4 <= file.size() && file[at] == 0xFF && file[at + 1] != 0xDA) {
        const std::size_t end = at + 2 + bigEndian(at + 2, 2);
        const bool mark =
            file[at + 1] == 0xE1 && startsWith(at + 4, "http://ns.adobe.com/xap/1.0/");
        marks += mark;
        if (!mark)
            kept.insert(kept.end(), file.begin() + std::ptrdiff_t(at),
                        file.begin() + std::ptrdiff_t(end));
        at = end;
    }
    kept.insert(kept.end(), file.begin() + std::ptrdiff_t(at), file.end());
    return {kept, marks};
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST_F(ResultBytes, AreThoseOfEveryPinnedCase)
{
    for (const PinnedResult& result : Results) {
        ScratchDirectory out;
        const fs::path output = out / result.output;
        std::string arguments = replaced(result.arguments, "IN/", (inputs->path() / "").string());
        arguments = replaced(arguments, "REAL/", ORVA_REALPAIRS_DIR "/");
        arguments = replaced(arguments, "OUTDIR", (out / "batch").string());
        arguments = replaced(arguments, "OUT", output.string());
        ScratchDirectory logs;
        const Outcome outcome = runMixer(arguments, logs);
        EXPECT_EQ(outcome.status, 0) << result.name << ": " << outcome.errors;
        const auto [unmarked, marks] = withoutMark(FileContent(output));
        EXPECT_EQ(hex(fnv1a(unmarked)), result.hash) << result.name;
        EXPECT_EQ(marks, output.extension() == ".bmp" ? 0 : 1) << result.name;
    }
}

} // namespace
} // namespace orva
