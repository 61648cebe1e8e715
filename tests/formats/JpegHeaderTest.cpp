// What the mixer reads of a JPEG file before libjpeg does: whether the scans
// can fill the coefficients libjpeg takes for the whole picture, and the
// EXIF block and ICC profile it keeps of the segments.
#include "formats/jpeg/JpegHeader.h"
#include "formats/jpeg/JpegScanCoverage.h"
#include "tests/support/JpegFixtures.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <string>

namespace orva {
namespace {

using namespace testing_support;

// The offsets of each start-of-scan marker, found by hand.
std::vector<std::size_t> scanOffsets(const std::vector<std::uint8_t>& file)
{
    std::vector<std::size_t> scans;
    for (std::size_t at = 0; at + 1 < file.size(); ++at)
        if (file[at] == 0xFF && file[at + 1] == 0xDA)
            scans.push_back(at);
    return scans;
}

// The file without its scans from the index'th on, ended again.
std::vector<std::uint8_t> withoutScansFrom(const std::vector<std::uint8_t>& file, std::size_t index)
{
    std::vector<std::uint8_t> cut(file.begin(),
                                  file.begin() + std::ptrdiff_t(scanOffsets(file).at(index)));
    cut.insert(cut.end(), {0xFF, 0xD9});
    return cut;
}

bool complete(const std::vector<std::uint8_t>& file)
{
    return ReadJpegHeader(JpegBytesIn(file)).scansComplete;
}

TEST(JpegHeader, ScansThatLeaveCoefficientsShortAreFound)
{
    const TBitmap24 picture = NoisePicture(40, 24, 7);
    const auto progressive = EncodeJpeg(picture, {}, true);
    ASSERT_GE(scanOffsets(progressive).size(), 6u);
    const struct {
        const char* name;
        std::vector<std::uint8_t> file;
        bool complete;
    } cases[] = {
        {"baseline", EncodeJpeg(picture), true},
        {"progressive", progressive, true},
        {"arithmetic progressive", EncodeJpeg(picture, {}, true, true), true},
        {"without its last scan",
         withoutScansFrom(progressive, scanOffsets(progressive).size() - 1), false},
        {"DC scan only", withoutScansFrom(progressive, 1), false},
        {"hand-made DC scan only", DcOnlyProgressiveJpeg(64, 64, 3), false},
        {"AC scans without data", DcOnlyProgressiveJpeg(64, 64, 3, true), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.file), c.complete) << c.name;
}

constexpr std::uint8_t Baseline = 0xC0, Progressive = 0xC2, ArithmeticProgressive = 0xCA;

// One component of 64 blocks.
JpegFrame frameOf64Blocks()
{
    return {64, 64, {{1, 64}}};
}

TEST(JpegScanCoverage, EveryScanMustHoldTheLeastDataItsBlocksTake)
{
    // Scan headers: component count, component 1 with its tables, then
    // the first and last coefficient and the point transforms.
    const std::vector<std::uint8_t> dc{1, 1, 0, 0, 0, 0}, ac{1, 1, 0, 1, 63, 0};
    const std::vector<std::uint8_t> acCoarse{1, 1, 0, 1, 63, 0x01}, acRefined{1, 1, 0, 1, 63, 0x10};
    const struct {
        const char* name;
        std::vector<std::pair<std::vector<std::uint8_t>, std::uint64_t>> scans;
        bool complete;
    } cases[] = {
        // A bit for each of the 64 DC codes: 8 bytes.
        {"whole", {{dc, 8}, {ac, 1}}, true},
        {"DC data short", {{dc, 7}, {ac, 1}}, false},
        {"AC scan without data", {{dc, 8}, {ac, 0}}, false},
        {"AC left coarse", {{dc, 8}, {acCoarse, 1}}, false},
        {"AC refined", {{dc, 8}, {acCoarse, 1}, {acRefined, 1}}, true},
        {"no DC", {{ac, 1}}, false},
        {"a header cut short", {{dc, 8}, {{1, 1, 0, 1, 63}, 1}}, false},
        {"a band past the last coefficient", {{dc, 8}, {{1, 1, 0, 1, 64, 0}, 1}}, false},
        {"another component", {{dc, 8}, {{1, 2, 0, 1, 63, 0}, 1}}, false},
    };
    for (const auto& c : cases) {
        JpegScanCoverage coverage(frameOf64Blocks(), Progressive);
        for (const auto& [header, bytes] : c.scans)
            coverage.Add(header, bytes);
        EXPECT_EQ(coverage.Complete(), c.complete) << c.name;
    }
}

// An arithmetic coder may spend less than a bit on a block of a flat picture.
TEST(JpegScanCoverage, ArithmeticCodedDataIsNotCounted)
{
    JpegScanCoverage coverage(frameOf64Blocks(), ArithmeticProgressive);
    coverage.Add(std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0}, 1);
    coverage.Add(std::vector<std::uint8_t>{1, 1, 0, 1, 63, 0}, 0);
    EXPECT_TRUE(coverage.Complete());
    const TBitmap24 flat = FilledPicture(512, 512, {90, 90, 90});
    EXPECT_TRUE(complete(EncodeJpeg(flat, {}, true, true)));
}

TEST(JpegScanCoverage, SequentialScansEachCarryWholeComponents)
{
    const JpegFrame frame{64, 64, {{1, 64}, {2, 64}}};
    JpegScanCoverage first(frame, Baseline), both(frame, Baseline);
    first.Add(std::vector<std::uint8_t>{1, 1, 0, 0, 63, 0}, 8);
    EXPECT_FALSE(first.Complete());
    both.Add(std::vector<std::uint8_t>{1, 1, 0, 0, 63, 0}, 8);
    both.Add(std::vector<std::uint8_t>{1, 2, 0, 0, 63, 0}, 8);
    EXPECT_TRUE(both.Complete());
}

// A profile of size bytes that tells its places apart.
std::vector<std::uint8_t> profileOf(std::size_t size)
{
    return NoiseBytes(size, 5);
}

std::vector<std::uint8_t> iccChunk(int number, int count, std::vector<std::uint8_t> data)
{
    const std::string signature("ICC_PROFILE\0", 12);
    std::vector<std::uint8_t> payload(signature.begin(), signature.end());
    payload.insert(payload.end(), {std::uint8_t(number), std::uint8_t(count)});
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}

TEST(JpegHeader, KeepsTheFirstExifBlockAndTheIccProfileAsLibjpegPutsItTogether)
{
    const TBitmap24 picture = NoisePicture(8, 8, 1);
    const std::vector<std::uint8_t> first{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 1},
        second{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 2}, xmp{'h', 't', 't', 'p', ':'};
    const auto profile = profileOf(100000);
    // libjpeg writes the profile in two chunks.
    const auto written = ReadJpegHeader(JpegBytesIn(
        EncodeJpeg(picture, {{JPEG_APP0 + 1, xmp}, {JPEG_APP0 + 1, first}, {JPEG_APP0 + 1, second}},
                   false, false, profile)));
    EXPECT_EQ(written.metadata.exif, std::vector<std::uint8_t>(first.begin() + 6, first.end()));
    EXPECT_EQ(written.metadata.icc, profile);

    const std::vector<std::uint8_t> a{1, 2, 3}, b{4, 5};
    const struct {
        const char* name;
        std::vector<std::vector<std::uint8_t>> chunks;
        std::vector<std::uint8_t> profile;
    } cases[] = {
        {"in order", {iccChunk(1, 2, a), iccChunk(2, 2, b)}, {1, 2, 3, 4, 5}},
        {"out of order", {iccChunk(2, 2, b), iccChunk(1, 2, a)}, {1, 2, 3, 4, 5}},
        {"one missing", {iccChunk(1, 2, a)}, {}},
        {"one twice", {iccChunk(1, 2, a), iccChunk(1, 2, a), iccChunk(2, 2, b)}, {}},
        {"counts differ", {iccChunk(1, 2, a), iccChunk(2, 3, b)}, {}},
        {"number zero", {iccChunk(0, 1, a)}, {}},
    };
    for (const auto& c : cases) {
        std::vector<ExtraSegment> segments;
        for (const auto& chunk : c.chunks)
            segments.push_back({JPEG_APP0 + 2, chunk});
        EXPECT_EQ(ReadJpegHeader(JpegBytesIn(EncodeJpeg(picture, segments))).metadata.icc,
                  c.profile)
            << c.name;
    }
}

} // namespace
} // namespace orva
