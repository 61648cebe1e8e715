// Replays the hostile inputs in tests/data/hostile/ (made by
// tools/make_hostile_files) and a few made on the spot through the real
// mixer, in a process held to 64 MiB of data and 2 s of processor time:
// each is refused within that with exit status 1 and a message naming the
// file, leaving no output and no temporary file; or, where only the name
// lies about the content, mixed as its content says.
#include "core/bmp/BmpWriter.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/MixerProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/PngFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace orva {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const fs::path HostileFiles = ORVA_HOSTILE_DIR;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory counts as data and cannot be capped.
const std::string Cap = "ulimit -t 2; ";
#else
const std::string Cap = "ulimit -d 65536; ulimit -t 2; ";
#endif

std::string refusal(const std::string& file, const std::string& reason)
{
    return "orva3d-mix: " + file + ": " + reason + "\n";
}

std::string tooShort(const std::string& format, const std::string& file, int bytes,
                     const std::string& size)
{
    return refusal(file, "not a valid " + format + " file: its " + std::to_string(bytes) +
                             " bytes cannot hold the " + size + " pixels its header claims");
}

class HostileInput : public testing::Test {
protected:
    void SetUp() override { WriteBmpFile(CoordinatePicture(20, 12, 1), inputs / "right.bmp"); }
    std::string input(const std::string& name) const { return (inputs / name).string(); }
    std::string hostile(const std::string& name) const { return (HostileFiles / name).string(); }

    // Runs the mixer capped, with its result going to an empty directory,
    // and checks that it was refused with exactly message and left nothing.
    void expectRefused(const std::string& files, const std::string& message)
    {
        const Outcome outcome = runMixer(files + " " + (output / "out.bmp").string(), logs, Cap);
        EXPECT_EQ(outcome.status, 1) << files;
        EXPECT_EQ(outcome.errors, message);
        EXPECT_TRUE(fs::is_empty(output.path())) << files;
    }

    ScratchDirectory inputs;
    ScratchDirectory output;
    ScratchDirectory logs;
};

TEST_F(HostileInput, HeadersClaimingMoreThanTheFileHoldsAreRefusedAtOnce)
{
    const std::string png = hostile("png-claims-1000000x200.png");
    const std::string jpeg = hostile("jpeg-claims-65500x3000-ends-after-scan-header.jpg");
    const std::string progressive = hostile("progressive-claims-14000x14000-header-only.jpg");
    const std::string mpo = hostile("second-view-claims-65500x3000.mpo");
    const std::string junk = hostile("jpeg-junk-before-frame-claims-65500x3000.jpg");
    const std::string zeroLength =
        hostile("progressive-zero-length-segment-claims-14000x14000.jpg");
    expectRefused(png + " " + input("right.bmp"), tooShort("PNG", png, 68, "1000000 × 200"));
    expectRefused(jpeg + " " + input("right.bmp"), tooShort("JPEG", jpeg, 625, "65500 × 3000"));
    expectRefused(input("right.bmp") + " " + progressive,
                  tooShort("JPEG", progressive, 240, "14000 × 14000"));
    expectRefused(mpo, tooShort("JPEG", mpo, 625, "65500 × 3000"));
    expectRefused(junk + " " + input("right.bmp"), tooShort("JPEG", junk, 628, "65500 × 3000"));
    expectRefused(zeroLength + " " + input("right.bmp"),
                  tooShort("JPEG", zeroLength, 321, "14000 × 14000"));
}

TEST_F(HostileInput, JpegTrapsAreRefusedWithTheirReason)
{
    const struct {
        const char* file;
        std::string reason;
    } traps[] = {
        {"arithmetic-jpeg-claims-65500x3000-ends-after-scan-header.jpg",
         "not a valid JPEG file: its 205 bytes cannot hold the 65500 × 3000 pixels its header "
         "claims"},
        {"progressive-600-repeated-scans.jpg", "not a valid JPEG file: more than 500 scans"},
        {"jpeg-cut-short-then-ended.jpg", "not a valid JPEG file: the picture data ends early"},
        {"jpeg-12-bit.jpg", "unsupported: 12-bit JPEG"},
    };
    // Each trap is its own other view: a view of another shape would be
    // refused for that before its data is read.
    for (const auto& trap : traps)
        expectRefused(hostile(trap.file) + " " + hostile(trap.file),
                      refusal(hostile(trap.file), trap.reason));
}

// Files once read wrongly, mixed with themselves in colour mode, which gives
// the picture back: the values are worked by hand in the file list.
TEST_F(HostileInput, SamplesOnceReadWronglyComeOutAsPeopleSeeThem)
{
    const struct {
        const char* file;
        Bgr expected;
    } files[] = {
        {"png-16-bit-without-gama.png", {11, 12, 15}},
        {"png-palette-green-at-alpha-128.png", {127, 255, 127}},
        {"jpeg-cmyk-cyan.jpg", {255, 255, 0}},
    };
    for (const auto& f : files) {
        const fs::path out = output / (std::string(f.file) + ".bmp");
        const Outcome outcome = runMixer("--mode colour " + hostile(f.file) + " " +
                                             hostile(f.file) + " " + out.string(),
                                         logs, Cap);
        ASSERT_EQ(outcome.status, 0) << f.file << ": " << outcome.errors;
        TBitmap24 result;
        result.Load(out.string());
        const Bgr got = PixelAt(result, 0, 0);
        EXPECT_NEAR(got.b, f.expected.b, 1) << f.file;
        EXPECT_NEAR(got.g, f.expected.g, 1) << f.file;
        EXPECT_NEAR(got.r, f.expected.r, 1) << f.file;
    }
}

TEST_F(HostileInput, MpoFileWithoutAJpegSaysSo)
{
    for (const char* name : {"empty.mpo", "junk.mpo"})
        expectRefused(hostile(name),
                      refusal(hostile(name), "not a stereo MPO file: it holds no JPEG picture"));
}

TEST_F(HostileInput, EndlessOrHugeFilesAreRefusedFromTheirFirstBytes)
{
    // Three gigabytes of nothing: sparse, so it costs no disk space.
    const std::string sparse = input("sparse.bmp");
    std::ofstream(sparse).close();
    fs::resize_file(sparse, std::uintmax_t(3) << 30);
    for (const std::string& file : {std::string("/dev/zero"), sparse})
        expectRefused(file + " " + input("right.bmp"),
                      refusal(file, "not a BMP, PNG or JPEG file"));
}

// libjpeg takes a progressive file's coefficients for the whole picture
// before it reads a scan: 1.5 GiB for 16384 × 16384 pixels, which a DC scan
// of 1.5 MB fills only in part. Such a file is refused before that.
TEST_F(HostileInput, ProgressiveScansThatCannotFillThePictureAreRefusedFirst)
{
    const std::string dcOnly = input("dc-only.jpg"), acWithoutData = input("ac-without-data.jpg");
    WriteContent(dcOnly, DcOnlyProgressiveJpeg(16384, 16384, 3));
    WriteContent(acWithoutData, DcOnlyProgressiveJpeg(16384, 16384, 3, true));
    ASSERT_GT(fs::file_size(dcOnly), 1'500'000u);
    for (const std::string& file : {dcOnly, acWithoutData})
        expectRefused(file + " " + file,
                      refusal(file, "not a valid JPEG file: the picture data ends early"));
}

// Segments are read for the EXIF block and the ICC profile only, and no
// further than 64 MiB before the picture data; the size the frame header
// claims is checked wherever the header puts it.
TEST_F(HostileInput, JpegSegmentsCostNoMemoryAndHideNoClaim)
{
    // APP2 segments of 65533 bytes each that are no ICC chunk, before the
    // picture's own segments; in a sparse file only their headers are written.
    const auto withSegmentsBefore = [&](const std::string& name,
                                        const std::vector<std::uint8_t>& jpeg,
                                        std::uint64_t segmentBytes, std::uint64_t fileSize) {
        constexpr std::uint64_t Stride = 2 + 0xFFFF;
        const std::uint64_t segments = segmentBytes / Stride;
        std::ofstream file(input(name), std::ios::binary);
        file.write("\xFF\xD8", 2);
        for (std::uint64_t i = 0; i < segments; ++i) {
            file.seekp(std::streamoff(2 + i * Stride));
            file.write("\xFF\xE2\xFF\xFF", 4);
        }
        const std::uint64_t end = std::max(fileSize, 2 + segments * Stride + jpeg.size() - 2);
        file.seekp(std::streamoff(end - (jpeg.size() - 2)));
        file.write(reinterpret_cast<const char*>(jpeg.data() + 2),
                   std::streamsize(jpeg.size() - 2));
        return input(name);
    };
    // Far from its start, a picture whose header claims far more than the file holds.
    const auto claim = FileContent(hostile("jpeg-claims-65500x3000-ends-after-scan-header.jpg"));
    const std::string farClaim = withSegmentsBefore("far-claim.jpg", claim, 300 * 1024, 0);
    expectRefused(farClaim + " " + input("right.bmp"),
                  tooShort("JPEG", farClaim, int(fs::file_size(farClaim)), "65500 × 3000"));
    // 2.1 GB before a 1 × 1 picture: refused once 64 MiB are passed.
    const auto tiny = EncodeJpeg(CoordinatePicture(1, 1, 1));
    const std::string huge = withSegmentsBefore("huge.jpg", tiny, 80 << 20, 2'100'000'000);
    expectRefused(huge + " " + huge,
                  refusal(huge, "not a valid JPEG file: more than 64 MiB of segments before its "
                                "picture data"));
    // 60 MiB of them before a picture with an EXIF block and a colour
    // profile, which is mixed as without them, keeping both.
    std::vector<std::uint8_t> profile(132, 0);
    profile[3] = 132;
    std::copy_n("acsp", 4, profile.begin() + 36);
    const auto picture =
        EncodeJpeg(CoordinatePicture(20, 12, 3), {{JPEG_APP0 + 1, ExifWithOrientation(1, false)}},
                   false, false, profile);
    WriteContent(inputs / "plain.jpg", picture);
    const std::string laden = withSegmentsBefore("laden.jpg", picture, 60 << 20, 0);
    const std::string right = " " + input("right.bmp") + " ";
    ASSERT_EQ(runMixer(laden + right + (output / "laden.jpg").string(), logs, Cap).status, 0)
        << FileContent(logs / "stderr.txt").size();
    ASSERT_EQ(runMixer(input("plain.jpg") + right + (output / "plain.jpg").string(), logs).status,
              0);
    EXPECT_EQ(FileContent(output / "laden.jpg"), FileContent(output / "plain.jpg"));
    const fs::path kept = logs / "kept.icc";
    Exiftool("-b -ICC_Profile '" + (output / "laden.jpg").string() + "' > '" + kept.string() + "'");
    EXPECT_EQ(FileContent(kept), profile);
    EXPECT_EQ(Exiftool("-s -s -s -IFD0:Orientation '" + (output / "laden.jpg").string() + "'"),
              "Horizontal (normal)\n");
}

// Flat views hold no detail to align on, and finding none costs no more
// than their copies. The mixer runs on one processor, where the thread pool
// of the aligner's library starts no workers, whose stacks count as data.
TEST_F(HostileInput, FlatViewsHaveNoDetailToAlignOnWithinTheCap)
{
    const TBitmap24 grey = FilledPicture(1024, 768, {120, 120, 120});
    const std::string mpo = input("flat.mpo"), left = input("left.png"), right = input("right.png");
    WriteContent(mpo, MakeMpo(grey, grey));
    WriteContent(left, EncodePicturePng(grey, false));
    WriteContent(right, EncodePicturePng(FilledPicture(1024, 768, {100, 120, 140}), false));
    ASSERT_LT(fs::file_size(mpo), 64'000u);
    ASSERT_LT(fs::file_size(left), 8'000u);
    const std::string capOnOneProcessor = Cap + "taskset -p -c 0 $$ >/dev/null; ";
    const std::string noDetail = "cannot align: no detail of one view is found in the other";
    const Outcome aligned = runMixer("--align " + mpo + " " + (output / "aligned.png").string(),
                                     logs, capOnOneProcessor);
    EXPECT_EQ(aligned.status, 1);
    EXPECT_EQ(aligned.errors, refusal(mpo, noDetail));
    const Outcome matched =
        runMixer("--match-colours " + left + " " + right + " " + (output / "matched.png").string(),
                 logs, capOnOneProcessor);
    EXPECT_EQ(matched.status, 0) << matched.errors;
    EXPECT_NE(matched.errors.find(noDetail), std::string::npos) << matched.errors;
}

// A matrix file is a few hundred bytes: an endless or huge one is refused
// at 64 KiB, and a directory or a pipe nobody writes into is refused at once.
TEST_F(HostileInput, MatrixFilesAreReadNoFurtherThanAMatrixTakes)
{
    const std::string longLine = input("long-line.txt");
    std::ofstream(longLine) << std::string(10'000'000, '1');
    const std::string pipe = input("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string tooLong =
        "longer than 64 KiB, too long for a matrix file of three rows of six numbers";
    const struct {
        std::string file, reason;
    } files[] = {
        {"/dev/zero", tooLong},
        {longLine, tooLong},
        {inputs.path().string(), "Is a directory"},
        {pipe, "line 1: expected three rows of six numbers (output red, green, blue), found 0"},
    };
    for (const auto& f : files)
        expectRefused("--matrix " + f.file + " " + input("right.bmp") + " " + input("right.bmp"),
                      refusal(f.file, f.reason));
}

TEST_F(HostileInput, OutOfMemoryNamesTheFile)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the memory cap needs a build without the address sanitizer";
#endif
    // A few RLE bytes may claim 64 megapixels, which the reader accepts:
    // 192 MB once decoded, more than the cap allows.
    BmpFields claim;
    claim.width = 8192;
    claim.height = 8192;
    claim.bitsPerPixel = 8;
    claim.compression = 1;
    claim.palette = std::vector<Bgr>(2, Bgr{1, 2, 3});
    WriteContent(inputs / "rle.bmp", MakeBmp(claim));
    expectRefused(input("rle.bmp") + " " + input("right.bmp"),
                  refusal(input("rle.bmp"), "not enough memory for a picture of this size"));
}

// A name that says another format than the content: the content decides,
// whichever format the result is written in.
TEST_F(HostileInput, ContentNotNameDecidesTheFormat)
{
    const struct {
        const char* lying;
        const char* honest;
    } files[] = {{"png-named.bmp", "picture.png"}, {"bmp-named.png", "picture.bmp"}};
    for (const auto& f : files) {
        fs::copy_file(HostileFiles / f.lying, inputs / f.honest);
        for (const char* out : {"out.bmp", "out.png"}) {
            const std::string settings = "--mode colour --depth 2 ";
            const Outcome lying = runMixer(settings + hostile(f.lying) + " " + input("right.bmp") +
                                               " " + (output / "lying" / out).string(),
                                           logs, "mkdir -p " + (output / "lying").string() + "; ");
            ASSERT_EQ(lying.status, 0) << f.lying << " → " << out << ": " << lying.errors;
            ASSERT_EQ(runMixer(settings + input(f.honest) + " " + input("right.bmp") + " " +
                                   (output / out).string(),
                               logs)
                          .status,
                      0);
            EXPECT_EQ(FileContent(output / "lying" / out), FileContent(output / out))
                << f.lying << " → " << out;
        }
    }
}

TEST_F(HostileInput, PipeIsReadOnceAndWhole)
{
    WriteBmpFile(CoordinatePicture(20, 12, 7), inputs / "left.bmp");
    const std::string pipe = input("left-pipe.bmp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] {
        const auto bytes = FileContent(inputs / "left.bmp");
        std::ofstream(pipe, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    });
    const Outcome piped = runMixer(
        pipe + " " + input("right.bmp") + " " + (output / "piped.bmp").string(), logs, Cap);
    writer.join();
    ASSERT_EQ(piped.status, 0) << piped.errors;
    ASSERT_EQ(runMixer(input("left.bmp") + " " + input("right.bmp") + " " +
                           (output / "direct.bmp").string(),
                       logs)
                  .status,
              0);
    EXPECT_EQ(FileContent(output / "piped.bmp"), FileContent(output / "direct.bmp"));
}

} // namespace
} // namespace orva
