// Decodes the files of the BMP Suite in data/bmpsuite/ and compares them with
// the suite's reference renders, read with Qt's image reader.

#include "core/bmp/BmpReader.h"
#include "core/files/LoadError.h"
#include "tests/support/TestPictures.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace orva {
namespace {

using testing_support::FileContent;

// The case tables hold names relative to this folder, so listing a case opens nothing; files are
// read only once a test body runs.
const std::filesystem::path SuiteDir = ORVA_BMPSUITE_DIR;

// An aggregate, so a table entry with two names leaves tolerance at 0 and must match exactly; a
// third value loosens that one file.
struct RenderCase {
    const char* file;   // under data/bmpsuite/
    const char* render; // under data/bmpsuite/html/
    int tolerance = 0;  // how far a channel may be from the render
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RenderCase. Without it a failing case would be listed as raw bytes instead of by its file
// name.
void PrintTo(const RenderCase& c, std::ostream* out)
{
    *out << c.file;
}

// Holds no state of its own; the Good and Questionable tables below both feed the one test body.
class MatchesReferenceRender : public testing::TestWithParam<RenderCase> {};

// Compares red, green and blue. The reader drops alpha, so pixels the render
// shows even partly transparent are skipped: what they look like depends on
// the background.
TEST_P(MatchesReferenceRender, PixelForPixel)
{
    const RenderCase c = GetParam();
    // A LoadError is not caught here, so a listed file that the reader refuses fails its case.
    const DecodedBmp decoded = DecodeBmp(FileContent(SuiteDir / c.file));
    // The conversion gives palette, gray and colour renders the same 8-bit channels plus alpha. If
    // the file cannot be read, the image stays null through the conversion, so one check
    // afterwards covers both steps.
    const QImage render = QImage(QString::fromStdString((SuiteDir / "html" / c.render).string()))
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(render.isNull()) << c.render;
    // Both size checks must be fatal: the loops run over the decoded size and use the same
    // coordinates in the render, which would be out of range if it were smaller.
    ASSERT_EQ(decoded.width, render.width());
    ASSERT_EQ(decoded.height, render.height());
    // Mismatches are counted rather than reported one by one, so a badly decoded picture yields
    // one message instead of thousands.
    int differences = 0;
    std::optional<std::string> first;
    for (int y = 0; y < decoded.height; ++y) {
        for (int x = 0; x < decoded.width; ++x) {
            // Pixels are three bytes each, top row first, with no padding between rows. In a
            // picture 127 wide, (2, 1) starts at byte (1 * 127 + 2) * 3 = 387. Converting y first
            // makes the whole product std::size_t, so it cannot overflow int.
            const std::uint8_t* p = &decoded.pixels[(std::size_t(y) * decoded.width + x) * 3];
            const QRgb expected = render.pixel(x, y);
            if (qAlpha(expected) != 255)
                continue;
            // The bytes are promoted to int before subtracting, so a difference may be negative
            // and std::abs works. With tolerance 1, 200 against 201 passes and 200 against 202
            // counts as a difference; one channel too far off is enough.
            if (std::abs(p[0] - qBlue(expected)) <= c.tolerance &&
                std::abs(p[1] - qGreen(expected)) <= c.tolerance &&
                std::abs(p[2] - qRed(expected)) <= c.tolerance)
                continue;
            ++differences;
            // Rows are scanned from the top and each from the left, so this keeps the topmost
            // mismatch, and the leftmost one in that row.
            if (!first)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): BGR " +
                        std::to_string(p[0]) + " " + std::to_string(p[1]) + " " +
                        std::to_string(p[2]) + ", render " + std::to_string(qBlue(expected)) + " " +
                        std::to_string(qGreen(expected)) + " " + std::to_string(qRed(expected));
        }
    }
    // A count above zero means first was set, so the empty fallback never shows up in a failure
    // message.
    EXPECT_EQ(differences, 0) << "first at " << first.value_or("");
}

// The "good" files, mapped to their renders as the suite's page shows them.
// pal8nonsquare keeps its stored 127 × 32 pixels; its render for editors
// (-e) shows exactly those, the other one stretches them.
INSTANTIATE_TEST_SUITE_P(
    Good, MatchesReferenceRender,
    testing::Values(
        RenderCase{"g/pal1.bmp", "pal1.png"}, RenderCase{"g/pal1wb.bmp", "pal1.png"},
        RenderCase{"g/pal1bg.bmp", "pal1bg.png"}, RenderCase{"g/pal4.bmp", "pal4.png"},
        RenderCase{"g/pal4gs.bmp", "pal4gs.png"}, RenderCase{"g/pal4rle.bmp", "pal4.png"},
        RenderCase{"g/pal8.bmp", "pal8.png"}, RenderCase{"g/pal8-0.bmp", "pal8.png"},
        RenderCase{"g/pal8gs.bmp", "pal8gs.png"}, RenderCase{"g/pal8rle.bmp", "pal8.png"},
        RenderCase{"g/pal8w126.bmp", "pal8w126.png"}, RenderCase{"g/pal8w125.bmp", "pal8w125.png"},
        RenderCase{"g/pal8w124.bmp", "pal8w124.png"}, RenderCase{"g/pal8topdown.bmp", "pal8.png"},
        RenderCase{"g/pal8nonsquare.bmp", "pal8nonsquare-e.png"},
        RenderCase{"g/pal8os2.bmp", "pal8.png"}, RenderCase{"g/pal8v4.bmp", "pal8.png"},
        RenderCase{"g/pal8v5.bmp", "pal8.png"}, RenderCase{"g/rgb16.bmp", "rgb16.png"},
        RenderCase{"g/rgb16bfdef.bmp", "rgb16.png"}, RenderCase{"g/rgb16-565.bmp", "rgb16-565.png"},
        RenderCase{"g/rgb16-565pal.bmp", "rgb16-565.png"}, RenderCase{"g/rgb24.bmp", "rgb24.png"},
        RenderCase{"g/rgb24pal.bmp", "rgb24.png"}, RenderCase{"g/rgb32.bmp", "rgb24.png"},
        RenderCase{"g/rgb32bfdef.bmp", "rgb24.png"}, RenderCase{"g/rgb32bf.bmp", "rgb24.png"}));

// "Questionable" and "bad" files this reader accepts. RLE pixels the data
// leaves unset are black, as in the suite's "-b" renders.
INSTANTIATE_TEST_SUITE_P(
    Questionable, MatchesReferenceRender,
    testing::Values(
        RenderCase{"q/pal1p1.bmp", "pal1p1.png"}, RenderCase{"q/pal2.bmp", "pal2.png"},
        RenderCase{"q/pal2color.bmp", "pal2color.png"},
        RenderCase{"q/pal4rletrns.bmp", "pal4rletrns-b.png"},
        RenderCase{"q/pal4rlecut.bmp", "pal4rlecut-b.png"},
        RenderCase{"q/pal8rletrns.bmp", "pal8rletrns-b.png"},
        RenderCase{"q/pal8rlecut.bmp", "pal8rlecut-b.png"},
        RenderCase{"q/pal8offs.bmp", "pal8.png"}, RenderCase{"q/pal8oversizepal.bmp", "pal8.png"},
        RenderCase{"q/pal8os2-sz.bmp", "pal8.png"}, RenderCase{"q/pal8os2-hs.bmp", "pal8.png"},
        RenderCase{"q/pal8os2sp.bmp", "pal8.png"}, RenderCase{"q/pal8os2v2.bmp", "pal8.png"},
        RenderCase{"q/pal8os2v2-16.bmp", "pal8.png"}, RenderCase{"q/pal8os2v2-sz.bmp", "pal8.png"},
        RenderCase{"q/pal8os2v2-40sz.bmp", "pal8.png"},
        RenderCase{"q/rgb16faketrns.bmp", "rgb16.png"},
        RenderCase{"q/rgb16-231.bmp", "rgb16-231.png"},
        RenderCase{"q/rgb16-3103.bmp", "rgb16-3103.png"},
        RenderCase{"q/rgb24largepal.bmp", "rgb24.png"}, RenderCase{"q/rgb32h52.bmp", "rgb24.png"},
        RenderCase{"q/rgb32-xbgr.bmp", "rgb24.png"},
        // Its 11- and 10-bit values were made from the 8-bit picture by a
        // rule that rounded widening does not undo exactly.
        RenderCase{"q/rgb32-111110.bmp", "rgb24.png", 1},
        RenderCase{"q/rgb32fakealpha.bmp", "rgb24.png"},
        RenderCase{"q/rgb32-7187.bmp", "rgb32-7187.png"},
        RenderCase{"q/rgba16-1924.bmp", "rgba16-1924.png"},
        RenderCase{"q/rgba16-4444.bmp", "rgba16-4444.png"},
        RenderCase{"q/rgba16-5551.bmp", "rgba16-5551.png"},
        RenderCase{"q/rgba32-1.bmp", "rgba32.png"}, RenderCase{"q/rgba32-2.bmp", "rgba32.png"},
        RenderCase{"q/rgba32abf.bmp", "rgba32.png"}, RenderCase{"q/rgba32h56.bmp", "rgba32.png"},
        RenderCase{"q/rgba32-1010102.bmp", "rgba32-1010102.png"},
        RenderCase{"q/rgba32-81284.bmp", "rgba32-81284.png"},
        RenderCase{"q/rgba32-61754.bmp", "rgba32-61754.png"},
        RenderCase{"b/rgb16-880.bmp", "rgb16-880.png"}));

// Every other file, and these too, must end in a LoadError or a whole picture.
TEST(BmpSuite, EveryFileLoadsOrFailsCleanly)
{
    // Walks the folders themselves instead of a table, so a file added to one of them is covered
    // without an edit here.
    for (const char* folder : {"g", "q", "b", "x"}) {
        for (const auto& entry : std::filesystem::directory_iterator(SuiteDir / folder)) {
            // The checks below print only numbers; the trace adds the path of the file that
            // failed.
            SCOPED_TRACE(entry.path().string());
            // Only LoadError counts as a proper refusal. An exception of another type leaves both
            // loops and fails the test, with the remaining files untried.
            try {
                const DecodedBmp decoded = DecodeBmp(FileContent(entry.path()));
                EXPECT_GE(decoded.width, 1);
                EXPECT_GE(decoded.height, 1);
                // The buffer must be exactly three bytes per pixel without row padding: 127 × 32
                // pixels need 12192 bytes.
                EXPECT_EQ(decoded.pixels.size(),
                          std::size_t(decoded.width) * std::size_t(decoded.height) * 3);
            } catch (const LoadError&) {
            }
        }
    }
}

// Pairs a file with the one error kind the reader must report for it.
struct RefusedCase {
    const char* file;
    LoadErrorKind kind;
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.file;
}

// A fixture of its own because TestWithParam is bound to a single parameter type.
class RefusedSuiteFile : public testing::TestWithParam<RefusedCase> {};

// Stricter than the folder walk above, which accepts any LoadError: here loading must fail, and
// for the expected reason.
TEST_P(RefusedSuiteFile, FailsWithItsKind)
{
    const RefusedCase c = GetParam();
    try {
        DecodeBmp(FileContent(SuiteDir / c.file));
        // Reached only if decoding returned normally. FAIL records a fatal failure and returns
        // from the test, so the handler below is not involved.
        FAIL() << c.file << " must not load";
    } catch (const LoadError& error) {
        // The message is printed with a wrong kind, to help show which check refused the file.
        EXPECT_EQ(error.kind(), c.kind) << error.what();
    }
}

// Broken header fields do not share one kind: planes and width expect NotBitmap, while bit count
// and header size expect Unsupported. Moving a reader check to another kind means changing its
// entry here.
INSTANTIATE_TEST_SUITE_P(
    Suite, RefusedSuiteFile,
    testing::Values(RefusedCase{"b/badbitcount.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"b/badheadersize.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"b/badplanes.bmp", LoadErrorKind::NotBitmap},
                    RefusedCase{"b/badwidth.bmp", LoadErrorKind::NotBitmap},
                    RefusedCase{"b/reallybig.bmp", LoadErrorKind::TooLarge},
                    RefusedCase{"b/rletopdown.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"b/shortfile.bmp", LoadErrorKind::Truncated},
                    RefusedCase{"q/pal1huffmsb.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"q/rgb24jpeg.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"q/rgb24png.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"q/rgb24rle24.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"q/rgba64.bmp", LoadErrorKind::Unsupported},
                    RefusedCase{"x/ba-bm.bmp", LoadErrorKind::NotBitmap}));

} // namespace
} // namespace orva
