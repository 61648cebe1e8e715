// The camera data a result keeps of its left view: read back by exiftool,
// a reader of its own, from JPEG and PNG results of a real camera's MPO file
// and of JPEG and PNG files that carry an ICC profile.
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// One tag's value as exiftool reads it from path, as a number where it is
// one (-n); empty when the file has no such tag.
std::string tag(const fs::path& path, const std::string& name)
{
    std::string value = Exiftool("-n -s -s -s -" + name + " '" + path.string() + "'");
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

// Big-endian EXIF with IFD0 holding the camera's make and an orientation.
std::vector<std::uint8_t> exifSaying(const std::string& make, int orientation)
{
    std::vector<std::uint8_t> bytes{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42};
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = size - 1; i >= 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(8, 4);                  // IFD0 right after the header
    put(2, 2);                  // two entries
    put(0x010F, 2);             // make
    put(2, 2);                  // ASCII
    put(make.size() + 1, 4);    // with its closing zero
    put(8 + 2 + 2 * 12 + 4, 4); // just after the IFD
    put(0x0112, 2);             // orientation
    put(3, 2);                  // SHORT
    put(1, 4);                  // one value
    put(orientation << 16, 4);  // in the first two bytes
    put(0, 4);                  // no next IFD
    bytes.insert(bytes.end(), make.begin(), make.end());
    bytes.push_back(0);
    return bytes;
}

// An RGB display profile whose header libpng accepts, of size bytes: no tags,
// then bytes that tell each place apart, so that chunks put together in the
// wrong order or cut short show.
std::vector<std::uint8_t> iccProfile(std::uint32_t size, std::uint32_t seed)
{
    std::vector<std::uint8_t> profile = NoiseBytes(size, seed);
    std::fill_n(profile.begin(), 132, 0);
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            profile[at + std::size_t(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    const auto text = [&](std::size_t at, const char* four) {
        std::copy_n(four, 4, profile.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(0, size);
    put(8, 0x02100000); // version 2.1
    text(12, "mntr");
    text(16, "RGB ");
    text(20, "XYZ ");
    text(36, "acsp");
    put(68, 0x0000F6D6); // the D50 illuminant
    put(72, 0x00010000);
    put(76, 0x0000D32D);
    return profile;
}

// The sugar shack pair, taken with a Nintendo 3DS: its EXIF holds make,
// model, dates and a thumbnail.
const std::string RealPair = ORVA_REALPAIRS_DIR "/sugarshack.mpo";

struct RealCase {
    const char* name;
    const char* options;
    const char* output;
};

TEST(CameraData, RealPairsResultsKeepTheLeftViewsExif)
{
    ASSERT_EQ(tag(RealPair, "Make"), "Nintendo") << "exiftool does not run";
    const RealCase cases[] = {
        {"Jpeg", "--no-align --mode colour --depth -12", "r.jpg"},
        {"PngAligned", "--align --mode dubois", "r.png"},
        {"MpoAligned", "--output-format mpo", "r.mpo"},
    };
    for (const RealCase& c : cases) {
        ScratchDirectory dir;
        const fs::path result = dir / c.output;
        const Outcome outcome =
            runMixer(std::string(c.options) + " " + RealPair + " " + result.string(), dir);
        ASSERT_EQ(outcome.status, 0) << c.name << ": " << outcome.errors;
        for (const char* name : {"Make", "Model", "DateTimeOriginal", "CreateDate", "ModifyDate"})
            EXPECT_EQ(tag(result, name), tag(RealPair, name)) << c.name << ": " << name;
        const std::string orientation = tag(result, "Orientation");
        EXPECT_TRUE(orientation.empty() || orientation == "1") << c.name << ": " << orientation;
        EXPECT_EQ(Exiftool("-s -IFD1:all '" + result.string() + "'"), "") << c.name;
        // Depth and alignment crop the views: the EXIF size is the result's.
        EXPECT_EQ(tag(result, "ExifIFD:ExifImageWidth"), tag(result, "ImageWidth")) << c.name;
        EXPECT_EQ(tag(result, "ExifIFD:ExifImageHeight"), tag(result, "ImageHeight")) << c.name;
        // No errors, warnings or minor warnings.
        EXPECT_EQ(tag(result, "Validate"), "0 0 0") << c.name;
    }
}

struct FixtureCase {
    const char* name;
    const char* inputs;
    const char* output;
    const char* make;      // of the view that ends up on the left
    const char* profileOf; // its file
};

TEST(CameraData, ResultsKeepTheLeftEyesCameraAndProfile)
{
    ScratchDirectory dir;
    // The left file is stored turned (orientation 6): 48 × 64 stands 64 × 48.
    const auto leftProfile = iccProfile(100000, 1); // two APP2 segments
    const auto rightProfile = iccProfile(3000, 2);
    WriteContent(dir / "left.jpg",
                 EncodeJpeg(NoisePicture(48, 64, 3), {{JPEG_APP0 + 1, exifSaying("LeftCam", 6)}},
                            false, false, leftProfile));
    WriteContent(dir / "right.jpg",
                 EncodeJpeg(NoisePicture(64, 48, 4), {{JPEG_APP0 + 1, exifSaying("RightCam", 1)}},
                            false, false, rightProfile));
    // A JPS file, its views side by side, holds one EXIF block for both.
    const std::vector<std::uint8_t> jpsIdentifier{'_', 'J', 'P', 'S', 'J', 'P', 'S', '_'};
    WriteContent(dir / "pair.jps", EncodeJpeg(NoisePicture(128, 48, 5),
                                              {{JPEG_APP0 + 1, exifSaying("JpsCam", 1)},
                                               {JPEG_APP0 + 3, jpsIdentifier}},
                                              false, false, rightProfile));
    WriteContent(dir / "left.icc", leftProfile);
    WriteContent(dir / "right.icc", rightProfile);
    // Later cases read the results of earlier ones: PNG files with eXIf and iCCP.
    const FixtureCase cases[] = {
        {"JpegToPng", "left.jpg right.jpg", "fromjpeg.png", "LeftCam", "left.icc"},
        {"JpegToJpeg", "left.jpg right.jpg", "fromjpeg.jpg", "LeftCam", "left.icc"},
        {"Swapped", "--swap left.jpg right.jpg", "swapped.jpg", "RightCam", "right.icc"},
        {"PngToJpeg", "fromjpeg.png swapped.jpg", "frompng.jpg", "LeftCam", "left.icc"},
        {"PngToPng", "swapped.jpg fromjpeg.png", "frompng.png", "RightCam", "right.icc"},
        {"Jps", "pair.jps", "fromjps.png", "JpsCam", "right.icc"},
    };
    for (const FixtureCase& c : cases) {
        const Outcome outcome =
            runMixer("--no-align --mode colour " + std::string(c.inputs) + " " + c.output, dir,
                     "cd '" + dir.path().string() + "' && ");
        ASSERT_EQ(outcome.status, 0) << c.name << ": " << outcome.errors;
        const fs::path result = dir / c.output;
        EXPECT_EQ(tag(result, "Make"), c.make) << c.name;
        EXPECT_EQ(tag(result, "Orientation"), "1") << c.name;
        Exiftool("-b -ICC_Profile '" + result.string() + "' > '" + (dir / "kept.icc").string() +
                 "'");
        EXPECT_EQ(FileContent(dir / "kept.icc"), FileContent(dir / c.profileOf)) << c.name;
    }
}

} // namespace
} // namespace orva
