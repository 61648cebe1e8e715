// MPO results: two JPEG pictures with an MP index, read back by the mixer's
// own reader, by Pillow and by exiftool.
#include "core/picture/PictureRows.h"
#include "formats/PictureFiles.h"
#include "formats/stereo/StereoInput.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Opens an MPO file and prints its frame count, its MP index and where that
// puts the frames, and for each frame whether Pillow decodes it to the bytes
// it decodes a reference JPEG to.
constexpr const char* PillowReadsTheMpo = R"(
import sys
from PIL import Image
mpo = Image.open(sys.argv[1])
print(mpo.format, mpo.n_frames)
index = mpo._getmp()
# Where Pillow finds each frame in the file, from the index.
print(index[0xB000].decode(), index[0xB001], *mpo._MpoImageFile__mpoffsets)
for entry in index[0xB002]:
    kind = entry["Attribute"]
    print(kind["MPType"].replace(" ", "_"), kind["RepresentativeImageFlag"],
          kind["ImageDataFormat"], entry["Size"], entry["DataOffset"])
for frame, reference in enumerate(sys.argv[2:]):
    mpo.seek(frame)
    print(mpo.tobytes() == Image.open(reference).convert("RGB").tobytes())
)";

struct MpoCase {
    const char* options;
    int width, height;
    JpegSettings jpeg;
};

// The views come back as the JPEG files of each view written alone at the
// same settings decode, to our reader and to Pillow; the MP index puts the
// second picture where it is, the first's entry marked representative.
TEST(MpoOutput, ViewsReadBackAsEachViewsOwnJpeg)
{
    const MpoCase cases[] = {{"", 64, 48, {}}, {"--quality 60 --chroma 420", 33, 17, {60, true}}};
    for (const MpoCase& c : cases) {
        ScratchDirectory dir;
        const TBitmap24 left = NoisePicture(c.width, c.height, 1);
        const TBitmap24 right = CoordinatePicture(c.width, c.height, 9);
        WritePictureFile(left, (dir / "left.png").string(), PictureFileFormat::Png);
        WritePictureFile(right, (dir / "right.png").string(), PictureFileFormat::Png);
        WritePictureFile(left, (dir / "left.jpg").string(), PictureFileFormat::Jpeg, c.jpeg);
        WritePictureFile(right, (dir / "right.jpg").string(), PictureFileFormat::Jpeg, c.jpeg);
        const fs::path mpo = dir / "pair.mpo";
        const Outcome outcome = runMixer("--output-format mpo " + std::string(c.options) + " " +
                                             (dir / "left.png").string() + " " +
                                             (dir / "right.png").string() + " " + mpo.string(),
                                         dir);
        ASSERT_EQ(outcome.status, 0) << outcome.errors;

        StereoRows views = OpenStereoInput({mpo.string()});
        EXPECT_EQ(ReadAllRows(*views.left), ReadPictureFile((dir / "left.jpg").string()));
        EXPECT_EQ(ReadAllRows(*views.right), ReadPictureFile((dir / "right.jpg").string()));

        std::istringstream pillow(PythonOutput(dir.path(), PillowReadsTheMpo,
                                               "'" + mpo.string() + "' '" +
                                                   (dir / "left.jpg").string() + "' '" +
                                                   (dir / "right.jpg").string() + "'"));
        std::string format, version, type[2], representative[2], data[2], same[2];
        int frames = 0, pictures = 0;
        std::uint64_t at[2] = {}, size[2] = {}, offset[2] = {};
        pillow >> format >> frames >> version >> pictures >> at[0] >> at[1];
        for (int i = 0; i < 2; ++i)
            pillow >> type[i] >> representative[i] >> data[i] >> size[i] >> offset[i];
        pillow >> same[0] >> same[1];
        ASSERT_EQ(format, "MPO") << "Pillow does not run: install python3-pil";
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(version, "0100");
        EXPECT_EQ(pictures, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(type[i], "Multi-Frame_Image:_(Disparity)") << i;
            EXPECT_EQ(data[i], "JPEG") << i;
            EXPECT_EQ(same[i], "True") << i;
        }
        EXPECT_EQ(representative[0], "True");
        EXPECT_EQ(representative[1], "False");
        EXPECT_EQ(offset[0], 0u);
        EXPECT_EQ(at[1], size[0]);
        EXPECT_LT(offset[1], size[0]); // counted from the first picture's MP header
        EXPECT_EQ(size[0] + size[1], fs::file_size(mpo));
    }
}

// Each picture keeps the left view's camera data, sized to the views, and
// its own MP attributes: picture 1 and 2 of the left viewpoint's set. The
// default route aligns a camera's pair, which crops the views.
TEST(MpoOutput, BothPicturesKeepTheLeftViewsExifAndTheirNumbers)
{
    ScratchDirectory dir;
    const fs::path mpo = dir / "aligned.mpo";
    const Outcome outcome = runMixer(
        "--output-format mpo " + std::string(ORVA_REALPAIRS_DIR "/sugarshack.mpo ") + mpo.string(),
        dir);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const TBitmap24 first = ReadPictureFile(mpo.string());
    const std::string width = std::to_string(first.Width());
    const std::string tags = Exiftool("-ee -G3 -s -s -n -Make -ExifImageWidth -ImageWidth "
                                      "-MPIndividualNum -BaseViewpointNum '" +
                                      mpo.string() + "'");
    for (const char* document : {"[Main]", "[Doc2]"}) {
        const std::string prefix = std::string(document) + " ";
        EXPECT_NE(tags.find(prefix + "Make: Nintendo\n"), std::string::npos) << tags;
        EXPECT_NE(tags.find(prefix + "ExifImageWidth: " + width + "\n"), std::string::npos) << tags;
        EXPECT_NE(tags.find(prefix + "ImageWidth: " + width + "\n"), std::string::npos) << tags;
        EXPECT_NE(tags.find(prefix + "BaseViewpointNum: 1\n"), std::string::npos) << tags;
    }
    EXPECT_NE(tags.find("[Main] MPIndividualNum: 1\n"), std::string::npos) << tags;
    EXPECT_NE(tags.find("[Doc2] MPIndividualNum: 2\n"), std::string::npos) << tags;
    EXPECT_LT(first.Width(), 640); // aligned: cropped
}

// Standard output cannot seek back to the MP index: the first picture waits
// in memory instead, and the bytes are the same.
TEST(MpoOutput, StandardOutputGetsTheSameBytesAsAFile)
{
    ScratchDirectory dir;
    WritePictureFile(NoisePicture(40, 30, 3), (dir / "l.png").string(), PictureFileFormat::Png);
    WritePictureFile(NoisePicture(40, 30, 4), (dir / "r.png").string(), PictureFileFormat::Png);
    const std::string inputs =
        "--output-format mpo " + (dir / "l.png").string() + " " + (dir / "r.png").string() + " ";
    ASSERT_EQ(runMixer(inputs + (dir / "file.mpo").string(), dir).status, 0);
    const Outcome piped = runMixer(inputs + "-", dir);
    ASSERT_EQ(piped.status, 0) << piped.errors;
    const std::vector<std::uint8_t> file = FileContent(dir / "file.mpo");
    EXPECT_EQ(std::vector<std::uint8_t>(piped.output.begin(), piped.output.end()), file);
}

// A name ending .mpo is written only when asked for: a forgotten OUT must
// not replace a camera's file; and an MPO takes no anaglyph.
TEST(MpoOutput, IsWrittenOnlyWhenAskedForAndHoldsOnlyTheViews)
{
    ScratchDirectory dir;
    WritePictureFile(NoisePicture(8, 8, 1), (dir / "a.png").string(), PictureFileFormat::Png);
    WritePictureFile(NoisePicture(8, 8, 2), (dir / "b.png").string(), PictureFileFormat::Png);
    const std::string pair = (dir / "a.png").string() + " " + (dir / "b.png").string() + " ";
    const std::vector<std::uint8_t> camera = FileContent(ORVA_REALPAIRS_DIR "/frozenpond.mpo");
    WriteContent(dir / "DSCF0001.MPO", camera);
    const Outcome forgotten = runMixer(pair + (dir / "DSCF0001.MPO").string(), dir);
    EXPECT_EQ(forgotten.status, 2);
    EXPECT_NE(forgotten.errors.find("give --output-format mpo to write one"), std::string::npos)
        << forgotten.errors;
    const Outcome anaglyph = runMixer(
        "--output-format mpo --output-layout anaglyph " + pair + (dir / "o.mpo").string(), dir);
    EXPECT_EQ(anaglyph.status, 2);
    EXPECT_NE(anaglyph.errors.find("takes no --output-layout but sbs"), std::string::npos)
        << anaglyph.errors;
    EXPECT_EQ(std::ranges::count(anaglyph.errors, '\n'), 2) << anaglyph.errors; // and the hint
    EXPECT_EQ(FileContent(dir / "DSCF0001.MPO"), camera);
    EXPECT_FALSE(fs::exists(dir / "o.mpo"));
    const Outcome asked =
        runMixer("--output-format mpo --output-layout sbs " + pair + (dir / "o.mpo").string(), dir);
    EXPECT_EQ(asked.status, 0) << asked.errors;
    EXPECT_EQ(ReadPictureFile((dir / "o.mpo").string()).Width(), 8);
}

} // namespace
} // namespace orva
