#include "core/bmp/BmpReader.h"
#include "core/bmp/detail/ChannelMask.h"
#include "core/files/LoadError.h"
#include "core/picture/Bitmap24.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace orva {
namespace {

using namespace testing_support;

constexpr Bgr Black{0, 0, 0};

Bgr PixelAt(const DecodedBmp& decoded, int x, int y)
{
    const std::uint8_t* p = &decoded.pixels.at((std::size_t(y) * decoded.width + x) * 3);
    return {p[0], p[1], p[2]};
}

// A distinct, never black colour for every palette index.
Bgr ColourOf(int index)
{
    return {static_cast<std::uint8_t>(10 * index + 1), static_cast<std::uint8_t>(10 * index + 2),
            static_cast<std::uint8_t>(10 * index + 3)};
}

std::vector<Bgr> Palette(int entries)
{
    std::vector<Bgr> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(ColourOf(i));
    return palette;
}

// The decoded picture as rows of palette indices, -1 for black.
std::vector<std::vector<int>> Indices(const DecodedBmp& decoded)
{
    std::vector<std::vector<int>> rows(decoded.height, std::vector<int>(decoded.width, -2));
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x) {
            const Bgr pixel = PixelAt(decoded, x, y);
            if (pixel == Black)
                rows[y][x] = -1;
            for (int i = 0; i < 16; ++i)
                if (pixel == ColourOf(i))
                    rows[y][x] = i;
        }
    return rows;
}

DecodedBmp Decode(const BmpFields& fields)
{
    return DecodeBmp(MakeBmp(fields));
}

// --- Plain rows ---------------------------------------------------------------------------

TEST(BmpReader, TwentyFourBitRowsArePaddedAndStoredBottomUp)
{
    BmpFields f;
    f.width = 2;
    f.height = 2;
    f.pixels = {1, 2, 3, 4,  5,  6,  0, 0,  // bottom row, two padding bytes
                7, 8, 9, 10, 11, 12, 0, 0}; // top row
    const DecodedBmp decoded = Decode(f);
    ASSERT_EQ(decoded.width, 2);
    ASSERT_EQ(decoded.height, 2);
    EXPECT_EQ(decoded.pixels, (Bytes{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
}

TEST(BmpReader, EightBitPaletteGivesItsBlueGreenRed)
{
    BmpFields f;
    f.bitsPerPixel = 8;
    f.width = 2;
    f.palette = {{10, 20, 30}, {40, 50, 60}};
    f.coloursUsed = 2;
    f.pixels = {1, 0, 0, 0};
    const DecodedBmp decoded = Decode(f);
    EXPECT_EQ(PixelAt(decoded, 0, 0), (Bgr{40, 50, 60}));
    EXPECT_EQ(PixelAt(decoded, 1, 0), (Bgr{10, 20, 30}));
}

TEST(BmpReader, TopDownEqualsBottomUp)
{
    BmpFields bottomUp;
    bottomUp.bitsPerPixel = 8;
    bottomUp.width = 3;
    bottomUp.height = 2;
    bottomUp.palette = Palette(4);
    bottomUp.pixels = {1, 2, 3, 0, /* top: */ 0, 1, 2, 0};
    BmpFields topDown = bottomUp;
    topDown.height = -2;
    topDown.pixels = {0, 1, 2, 0, /* bottom: */ 1, 2, 3, 0};
    const DecodedBmp fromTopDown = Decode(topDown);
    EXPECT_EQ(fromTopDown.height, 2);
    EXPECT_EQ(fromTopDown.pixels, Decode(bottomUp).pixels);
    EXPECT_EQ(Indices(fromTopDown)[0], (std::vector<int>{0, 1, 2}));
}

struct IndexedCase {
    const char* name;
    int bits;
    std::uint32_t coloursUsed; // 0: the full table
    int paletteEntries;        // entries stored in the file
    int width;
    Bytes row;
    std::vector<int> indices; // -1 black
};

void PrintTo(const IndexedCase& c, std::ostream* out)
{
    *out << c.name;
}

class IndexedRows : public testing::TestWithParam<IndexedCase> {};

TEST_P(IndexedRows, ShowTheirPaletteEntries)
{
    const IndexedCase c = GetParam();
    BmpFields f;
    f.bitsPerPixel = static_cast<std::uint16_t>(c.bits);
    f.width = c.width;
    f.coloursUsed = c.coloursUsed;
    f.palette = Palette(c.paletteEntries);
    f.pixels = c.row;
    EXPECT_EQ(Indices(Decode(f))[0], c.indices);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IndexedRows,
    testing::Values(
        // Pixels fill each byte from its most significant bits down.
        IndexedCase{"OneBitHighBitsFirst",
                    1,
                    0,
                    2,
                    9,
                    {0b10110001, 0b10000000, 0, 0},
                    {1, 0, 1, 1, 0, 0, 0, 1, 1}},
        IndexedCase{
            "TwoBitHighBitsFirst", 2, 0, 4, 5, {0b11100100, 0b01000000, 0, 0}, {3, 2, 1, 0, 1}},
        IndexedCase{"FourBitHighNibbleFirst", 4, 0, 16, 3, {0x5A, 0x70, 0, 0}, {5, 10, 7}},
        IndexedCase{"EightBit", 8, 0, 16, 3, {15, 0, 9, 0}, {15, 0, 9}},
        IndexedCase{"ColourCountZeroMeansTheFullTable", 4, 0, 16, 2, {0xF1, 0, 0, 0}, {15, 1}},
        IndexedCase{"IndexBeyondTheTableIsBlack", 8, 2, 2, 3, {1, 2, 255, 0}, {1, -1, -1}},
        IndexedCase{"CountAboveTheDepthReadsOnlyReachableEntries",
                    1,
                    3,
                    3,
                    2,
                    {0b01000000, 0, 0, 0},
                    {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, CoreHeaderHasThreeByteEntriesAndSixteenBitSizes)
{
    BmpFields f;
    f.headerSize = 12;
    f.bitsPerPixel = 8;
    f.width = 2;
    f.height = 2;
    f.palette = Palette(3); // a core header has no count: the table ends at the pixel data
    f.pixels = {2, 0, 0, 0, 1, 2, 0, 0};
    EXPECT_EQ(Indices(Decode(f)), (std::vector<std::vector<int>>{{1, 2}, {2, 0}}));
}

TEST(BmpReader, ShortOs2HeaderReadsItsMissingFieldsAsZero)
{
    BmpFields f;
    f.headerSize = 16; // size, width, height, planes and bit count only
    f.bitsPerPixel = 1;
    f.width = 2;
    f.palette = Palette(2); // no count field: the full table
    f.pixels = {0b10000000, 0, 0, 0};
    EXPECT_EQ(Indices(Decode(f))[0], (std::vector<int>{1, 0}));
}

TEST(BmpReader, PixelDataOffsetIsHonoured)
{
    BmpFields f;
    f.gap = 6;
    f.pixels = {1, 2, 3, 0};
    EXPECT_EQ(PixelAt(Decode(f), 0, 0), (Bgr{1, 2, 3}));
}

struct DirectColourCase {
    const char* name;
    std::uint32_t headerSize;
    int bits;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    Bytes pixel; // one stored pixel, padded to four bytes
    Bgr colour;
};

void PrintTo(const DirectColourCase& c, std::ostream* out)
{
    *out << c.name;
}

class DirectColour : public testing::TestWithParam<DirectColourCase> {};

TEST_P(DirectColour, PixelGivesItsColour)
{
    const DirectColourCase c = GetParam();
    BmpFields f;
    f.headerSize = c.headerSize;
    f.bitsPerPixel = static_cast<std::uint16_t>(c.bits);
    f.compression = c.compression;
    f.masks = c.masks;
    f.pixels = c.pixel;
    EXPECT_EQ(PixelAt(Decode(f), 0, 0), c.colour);
}

// Red in the lowest byte, blue in the third: the stored blue byte is red.
const std::vector<std::uint32_t> SwappedMasks{0x000000FF, 0x0000FF00, 0x00FF0000};
const std::vector<std::uint32_t> SwappedMasksWithAlpha{0x000000FF, 0x0000FF00, 0x00FF0000,
                                                       0xFF000000};

INSTANTIATE_TEST_SUITE_P(
    Rules, DirectColour,
    testing::Values(
        // x RRRRR GGGGG BBBBB: red 16, green 1, blue 0.
        DirectColourCase{
            "SixteenBitsDefaultToFiveFiveFive", 40, 16, 0, {}, {0x20, 0x40, 0, 0}, {0, 8, 132}},
        DirectColourCase{
            "FiveBitMaximumIsFull", 40, 16, 0, {}, {0xFF, 0x7F, 0, 0}, {255, 255, 255}},
        // RRRRR GGGGGG BBBBB: red 31, green 32, blue 1.
        DirectColourCase{"SixteenBitMasksFiveSixFive",
                         40,
                         16,
                         3,
                         {0xF800, 0x07E0, 0x001F},
                         {0x01, 0xFC, 0, 0},
                         {8, 130, 255}},
        DirectColourCase{
            "ThirtyTwoBitsDefaultIgnoreTheFourthByte", 40, 32, 0, {}, {1, 2, 3, 99}, {1, 2, 3}},
        // Ten bits each: red 1023, green 512, blue 1.
        DirectColourCase{"WideMasksAreRoundedToEightBits",
                         40,
                         32,
                         3,
                         {0x3FF00000, 0x000FFC00, 0x000003FF},
                         {0x01, 0x00, 0xF8, 0x3F},
                         {0, 128, 255}},
        DirectColourCase{
            "MasksAfterTheFortyByteHeader", 40, 32, 3, SwappedMasks, {1, 2, 3, 4}, {3, 2, 1}},
        DirectColourCase{"FourMasksAfterItForAlphaBitFields",
                         40,
                         32,
                         6,
                         SwappedMasksWithAlpha,
                         {1, 2, 3, 4},
                         {3, 2, 1}},
        DirectColourCase{
            "MasksInsideA52ByteHeader", 52, 32, 3, SwappedMasks, {1, 2, 3, 4}, {3, 2, 1}},
        DirectColourCase{
            "MasksInsideA56ByteHeader", 56, 32, 6, SwappedMasksWithAlpha, {1, 2, 3, 4}, {3, 2, 1}},
        DirectColourCase{"MasksInsideA108ByteHeader",
                         108,
                         32,
                         3,
                         SwappedMasksWithAlpha,
                         {1, 2, 3, 4},
                         {3, 2, 1}},
        DirectColourCase{"MasksInsideA124ByteHeader",
                         124,
                         32,
                         3,
                         SwappedMasksWithAlpha,
                         {1, 2, 3, 4},
                         {3, 2, 1}},
        DirectColourCase{"MasksWithoutBitFieldCompressionAreIgnored",
                         124,
                         32,
                         0,
                         SwappedMasksWithAlpha,
                         {1, 2, 3, 4},
                         {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WideningCase {
    std::uint32_t value;
    int bits;
    std::uint8_t widened;
};

class Widening : public testing::TestWithParam<WideningCase> {};

TEST_P(Widening, RoundsToNearest)
{
    const WideningCase c = GetParam();
    EXPECT_EQ(WidenChannel(c.value, c.bits), c.widened);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, Widening,
    testing::Values(WideningCase{0, 0, 0}, WideningCase{1, 1, 255}, WideningCase{2, 2, 170},
                    WideningCase{1, 5, 8}, WideningCase{15, 5, 123}, WideningCase{16, 5, 132},
                    WideningCase{31, 5, 255}, WideningCase{32, 6, 130}, WideningCase{200, 8, 200},
                    WideningCase{512, 10, 128}, WideningCase{1690, 11, 211},
                    WideningCase{0xFFFFFFFF, 32, 255}, WideningCase{0x80000000, 32, 128}));

// --- Pixel data that ends early ----------------------------------------------------------

TEST(BmpReader, MissingPixelsAreBlackWhenAtLeastHalfIsThere)
{
    BmpFields f;
    f.width = 2;
    f.height = 4;                       // 8-byte rows, 32 bytes claimed
    f.pixels = {1, 1, 1, 2, 2, 2, 0, 0, // bottom row
                3, 3, 3, 4, 4, 4, 0, 0, // second row
                5, 5, 5, 6};            // one whole pixel of the third
    const DecodedBmp decoded = Decode(f);
    EXPECT_EQ(PixelAt(decoded, 0, 3), (Bgr{1, 1, 1}));
    EXPECT_EQ(PixelAt(decoded, 1, 2), (Bgr{4, 4, 4}));
    EXPECT_EQ(PixelAt(decoded, 0, 1), (Bgr{5, 5, 5}));
    EXPECT_EQ(PixelAt(decoded, 1, 1), Black);
    EXPECT_EQ(PixelAt(decoded, 0, 0), Black);
}

TEST(BmpReader, LessThanHalfThePixelDataIsAnError)
{
    BmpFields f;
    f.width = 2;
    f.height = 4;
    f.pixels = Bytes(15, 7);
    try {
        Decode(f);
        FAIL() << "15 of 32 bytes must not load";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), LoadErrorKind::Truncated);
        EXPECT_STREQ(error.what(),
                     "the file ends inside its pixel data: the file holds only 15 of 32 bytes");
    }
}

// --- RLE ------------------------------------------------------------------------------------

struct RleCase {
    const char* name;
    std::uint32_t compression; // 1 RLE8, 2 RLE4
    int width;
    int height;
    Bytes data;
    std::vector<std::vector<int>> indices; // top row first, -1 black
};

void PrintTo(const RleCase& c, std::ostream* out)
{
    *out << c.name;
}

class RleData : public testing::TestWithParam<RleCase> {};

TEST_P(RleData, DecodesToItsIndices)
{
    const RleCase c = GetParam();
    BmpFields f;
    f.bitsPerPixel = c.compression == 1 ? 8 : 4;
    f.compression = c.compression;
    f.width = c.width;
    f.height = c.height;
    f.palette = Palette(16);
    f.pixels = c.data;
    EXPECT_EQ(Indices(Decode(f)), c.indices);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RleData,
    testing::Values(
        RleCase{"Rle8RunsAbsoluteRunsAndEndOfLine",
                1,
                4,
                2,
                {0x00, 0x03, 2, 3, 1, 0x00, // absolute run of 3, padded to 4 bytes
                 0x01, 4,                   // run of one
                 0x00, 0x00,                // end of line
                 0x04, 2,                   // run of four
                 0x00, 0x01},               // end of picture
                {{2, 2, 2, 2}, {2, 3, 1, 4}}},
        RleCase{"Rle8DeltaSkipsPixelsWhichStayBlack",
                1,
                4,
                2,
                {0x01, 1, 0x00, 0x02, 2, 1, 0x01, 2, 0x00, 0x01},
                {{-1, -1, -1, 2}, {1, -1, -1, -1}}},
        RleCase{"Rle4RunsAlternateNibblesAndAbsoluteRunsArePadded",
                2,
                8,
                1,
                {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, // five nibbles in three bytes, one pad byte
                 0x03, 0x67, 0x00, 0x01},
                {{1, 2, 3, 4, 5, 6, 7, 6}}},
        RleCase{"RunPastTheRightEdgeIsClippedNotWrapped",
                1,
                2,
                2,
                {0x05, 1, 0x01, 2, 0x00, 0x00, 0x01, 3, 0x00, 0x01},
                {{3, -1}, {1, 1}}},
        RleCase{"AbsoluteRunPastTheRightEdgeIsClipped",
                2,
                2,
                2,
                {0x00, 0x05, 0x12, 0x34, 0x50, 0x00, 0x00, 0x00, 0x02, 0x77, 0x00, 0x01},
                {{7, 7}, {1, 2}}},
        RleCase{"DataEndingEarlyLeavesTheRestBlack", 1, 2, 2, {0x01, 1}, {{-1, -1}, {1, -1}}},
        RleCase{
            "AbsoluteRunCutShortPutsWhatIsThere", 1, 4, 1, {0x00, 0x05, 1, 2}, {{1, 2, -1, -1}}},
        RleCase{"WritesBeyondTheLastRowAreIgnored",
                1,
                1,
                1,
                {0x01, 1, 0x00, 0x00, 0x01, 2, 0x00, 0x00, 0x05, 3},
                {{1}}},
        RleCase{"DeltaBeyondThePictureEndsIt", 1, 1, 2, {0x00, 0x02, 0, 9, 0x01, 1}, {{-1}, {-1}}},
        RleCase{"DeltaCutShortEndsThePicture", 1, 1, 1, {0x00, 0x02, 0}, {{-1}}}));

// --- Refused files ------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    Bytes file;
    LoadErrorKind kind;
    const char* detail; // part of the error's detail
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.name;
}

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, FailsWithItsKindAndReason)
{
    const RefusedCase c = GetParam();
    try {
        DecodeBmp(c.file);
        FAIL() << c.name << " must not load";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        EXPECT_NE(error.detail().find(c.detail), std::string::npos) << error.detail();
    }
}

// One valid file, changed by edit.
template <typename Edit> Bytes Made(Edit edit)
{
    BmpFields f;
    edit(f);
    return MakeBmp(f);
}

Bytes Cut(Bytes file, std::size_t size)
{
    file.resize(size);
    return file;
}

Bytes WithoutSignature()
{
    Bytes file = MakeBmp({});
    file[1] = 'A';
    return file;
}

std::vector<RefusedCase> RefusedCases()
{
    using K = LoadErrorKind;
    const auto palette8 = [](BmpFields& f) {
        f.bitsPerPixel = 8;
        f.palette = Palette(16);
        f.coloursUsed = 16;
    };
    return {
        {"NoSignature", WithoutSignature(), K::NotBitmap, "\"BM\""},
        {"PlanesNotOne", Made([](BmpFields& f) { f.planes = 2; }), K::NotBitmap, "planes"},
        {"ZeroWidth", Made([](BmpFields& f) { f.width = 0; }), K::NotBitmap, "no pixels"},
        {"ZeroHeight", Made([](BmpFields& f) { f.height = 0; }), K::NotBitmap, "no pixels"},
        {"NegativeWidth", Made([](BmpFields& f) { f.width = -1; }), K::NotBitmap, "negative"},
        {"SmallestHeight", Made([](BmpFields& f) { f.height = INT_MIN; }), K::NotBitmap,
         "out of range"},
        {"EmptyFile", {}, K::Truncated, "file header"},
        {"FileHeaderCut", Cut(MakeBmp({}), 10), K::Truncated, "file header"},
        {"InformationHeaderCut", Cut(MakeBmp({}), 30), K::Truncated, "information header"},
        {"MasksCut",
         Cut(Made([](BmpFields& f) {
                 f.bitsPerPixel = 16;
                 f.compression = 3;
                 f.masks = {0xF800, 0x07E0, 0x001F};
             }),
             60),
         K::Truncated, "bit-field masks"},
        {"ColourTableCut",
         Cut(Made([&](BmpFields& f) {
                 palette8(f);
                 f.gap = 100;
             }),
             54 + 4 * 5),
         K::Truncated, "colour table"},
        {"UnknownHeaderSize", Made([](BmpFields& f) { f.headerSize = 20; }), K::Unsupported,
         "20 bytes"},
        {"ThreeBitsPerPixel", Made([](BmpFields& f) { f.bitsPerPixel = 3; }), K::Unsupported,
         "3 bits"},
        {"SixtyFourBitsPerPixel", Made([](BmpFields& f) { f.bitsPerPixel = 64; }), K::Unsupported,
         "64 bits"},
        {"Jpeg", Made([](BmpFields& f) { f.compression = 4; }), K::Unsupported, "JPEG"},
        {"Png", Made([](BmpFields& f) { f.compression = 5; }), K::Unsupported, "PNG"},
        {"Rle24", Made([](BmpFields& f) {
             f.headerSize = 64;
             f.compression = 4;
         }),
         K::Unsupported, "RLE24"},
        {"Huffman", Made([](BmpFields& f) {
             f.headerSize = 64;
             f.bitsPerPixel = 1;
             f.compression = 3;
         }),
         K::Unsupported, "Huffman"},
        {"UnknownCompression", Made([](BmpFields& f) { f.compression = 7; }), K::Unsupported,
         "compression type 7"},
        {"Rle8AtFourBits", Made([](BmpFields& f) {
             f.bitsPerPixel = 4;
             f.compression = 1;
         }),
         K::Unsupported, "RLE8 compression at 4 bits"},
        {"Rle4AtEightBits", Made([](BmpFields& f) {
             f.bitsPerPixel = 8;
             f.compression = 2;
         }),
         K::Unsupported, "RLE4 compression at 8 bits"},
        {"BitFieldsAtTwentyFourBits", Made([](BmpFields& f) {
             f.compression = 3;
             f.masks = {0xFF0000, 0xFF00, 0xFF};
         }),
         K::Unsupported, "bit-field compression at 24 bits"},
        {"TopDownRle", Made([&](BmpFields& f) {
             palette8(f);
             f.compression = 1;
             f.height = -1;
         }),
         K::Unsupported, "top-down"},
        {"MaskWithAHole", Made([](BmpFields& f) {
             f.bitsPerPixel = 16;
             f.compression = 3;
             f.masks = {0xF0F0, 0x0F00, 0x000F};
         }),
         K::Unsupported, "0x0000F0F0 is not one run"},
        {"MaskBeyondThePixel", Made([](BmpFields& f) {
             f.bitsPerPixel = 16;
             f.compression = 3;
             f.masks = {0x1F0000, 0x07E0, 0x001F};
         }),
         K::Unsupported, "beyond the 16-bit pixel"},
        {"OffsetInsideTheHeaders", Made([](BmpFields& f) { f.pixelDataOffset = 40; }), K::NotBitmap,
         "offset 40"},
        // 2^28 pixels and one row more.
        {"MorePixelsThanTheCap", Made([](BmpFields& f) {
             f.width = 16384;
             f.height = 16385;
         }),
         K::TooLarge, "16384 × 16385"},
        {"LargestSizesDoNotOverflow", Made([](BmpFields& f) {
             f.width = INT_MAX;
             f.height = -INT_MAX;
         }),
         K::TooLarge, "pixels"},
        // 64 megapixels and one row more, from a few bytes of RLE data.
        {"MoreRlePixelsThanTheCap", Made([&](BmpFields& f) {
             palette8(f);
             f.compression = 1;
             f.width = 8192;
             f.height = 8193;
         }),
         K::TooLarge, "RLE"},
        // Exactly the cap, but almost none of the pixel data: refused before any allocation.
        {"HugeClaimFromATinyFile", Made([](BmpFields& f) {
             f.width = 16384;
             f.height = 16384;
         }),
         K::Truncated, "holds only 4 of 805306368 bytes"},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, Refused, testing::ValuesIn(RefusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, TruncationNamesThePartCutShort)
{
    BmpFields f;
    f.bitsPerPixel = 1;
    f.palette = Palette(2);
    const Bytes file = Cut(MakeBmp(f), 58);
    try {
        DecodeBmp(file);
        FAIL() << "a cut colour table must not load";
    } catch (const LoadError& error) {
        EXPECT_STREQ(error.what(), "the file ends inside its colour table");
    }
}

// --- Layout for streaming readers ---------------------------------------------------------

TEST(BmpReader, LayoutNeedsOnlyTheHeaders)
{
    BmpFields f;
    f.bitsPerPixel = 8;
    f.width = 5;
    f.height = -3;
    f.palette = Palette(4);
    f.coloursUsed = 4;
    f.gap = 2;
    const Bytes file = MakeBmp(f);
    const BmpLayout layout = ReadBmpLayout(std::span(file).first(54 + 16));
    EXPECT_EQ(layout.width, 5);
    EXPECT_EQ(layout.height, 3);
    EXPECT_TRUE(layout.topDown);
    EXPECT_EQ(layout.bitsPerPixel, 8);
    EXPECT_EQ(layout.compression, BmpCompression::None);
    EXPECT_EQ(layout.pixelDataOffset, 54u + 16 + 2);
    EXPECT_EQ(layout.rowStride, 8u);
}

TEST(BmpReader, LayoutOfRleDataHasNoStride)
{
    BmpFields f;
    f.bitsPerPixel = 4;
    f.compression = 2;
    f.palette = Palette(16);
    const BmpLayout layout = ReadBmpLayout(MakeBmp(f));
    EXPECT_EQ(layout.compression, BmpCompression::Rle4);
    EXPECT_EQ(layout.rowStride, 0u);
}

TEST(BmpReader, LayoutRefusesWhatDecodingRefuses)
{
    for (const RefusedCase& c : RefusedCases()) {
        if (c.kind == LoadErrorKind::Truncated && std::string(c.detail).find("holds only") == 0)
            continue; // pixel data is not part of the headers
        SCOPED_TRACE(c.name);
        try {
            ReadBmpLayout(c.file);
            ADD_FAILURE() << "the layout must be refused";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
    }
}

// --- Loading a file ------------------------------------------------------------------------

TEST(BmpReader, LoadReadsAPaletteFile)
{
    ScratchDirectory dir;
    BmpFields f;
    f.bitsPerPixel = 8;
    f.width = 2;
    f.palette = Palette(3);
    f.pixels = {2, 1, 0, 0};
    WriteContent(dir / "pair.BMP", MakeBmp(f));
    TBitmap24 picture;
    picture.Load((dir / "pair.BMP").string());
    EXPECT_EQ(testing_support::PixelAt(picture, 0, 0), ColourOf(2));
    EXPECT_EQ(testing_support::PixelAt(picture, 1, 0), ColourOf(1));
}

TEST(BmpReader, LoadOfABadFileKeepsTheOldContent)
{
    ScratchDirectory dir;
    BmpFields f;
    f.width = 64;
    f.height = 64;
    f.pixels = Bytes(100, 1); // far less than half the rows
    WriteContent(dir / "short.bmp", MakeBmp(f));
    TBitmap24 picture = FilledPicture(2, 2, {9, 9, 9});
    const TBitmap24 before = picture;
    try {
        picture.Load((dir / "short.bmp").string());
        FAIL() << "a short file must not load";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.kind(), LoadErrorKind::Truncated);
        EXPECT_EQ(error.file(), (dir / "short.bmp").string());
    }
    EXPECT_EQ(picture, before);
}

} // namespace
} // namespace orva
