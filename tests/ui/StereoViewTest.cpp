#include "UiTestSupport.h"

#include "Bitmap24.h"
#include "OrvaMix_U.h"
#include "Stereo_U.h"
#include "StretchImage.h"
#include "Zoom.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstring>

namespace orva {
namespace {

TEST(ZoomTest, ItemsCarryTheirCaptionsAndSinglePrecisionFactors)
{
    const std::pair<const char*, std::uint32_t> expected[] = {
        {"1:4", 0x3E800000}, {"1:3", 0x3EAAAAAB}, {"1:2", 0x3F000000}, {"&1:1", 0x3F800000},
        {"2:1", 0x40000000}, {"3:1", 0x40400000}, {"4:1", 0x40800000}};
    for (std::size_t i = 0; i < ZoomItems.size(); ++i) {
        EXPECT_STREQ(ZoomItems[i].caption, expected[i].first);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(ZoomItems[i].factor), expected[i].second);
    }
}

TEST(ZoomTest, ZoomedLengthRoundsTheExactProductHalvesToEven)
{
    const struct {
        int length;
        float zoom;
        int expected;
    } cases[] = {{300, ZoomItems[1].factor, 100},
                 {200, ZoomItems[1].factor, 67},
                 {101, 0.5F, 50},
                 {103, 0.5F, 52},
                 {3, 0.5F, 2},
                 {6000, 4.0F, 24000},
                 {0, 4.0F, 0},
                 {7, 0.25F, 2},
                 {2147483647, 0.25F, 536870912}};
    for (const auto& c : cases)
        EXPECT_EQ(ZoomedLength(c.length, c.zoom), c.expected) << c.length << " × " << c.zoom;
}

TEST(StretchSpanTest, ExposedStripOfALargeZoomedViewNeedsOnlyItsSourcePart)
{
    // 6000 columns shown at 4:1: a 400-pixel strip needs 100 source columns.
    const StretchSpan span = SpanForExposed(8000, 8400, 24000, 6000);
    EXPECT_EQ(span.sourceBegin, 2000);
    EXPECT_EQ(span.sourceEnd, 2100);
    EXPECT_DOUBLE_EQ(span.displayBegin, 8000);
    EXPECT_DOUBLE_EQ(span.displayEnd, 8400);

    // Shrunk 1:3, one display pixel stands for three source pixels.
    const StretchSpan shrunk = SpanForExposed(10, 11, 100, 300);
    EXPECT_EQ(shrunk.sourceBegin, 30);
    EXPECT_EQ(shrunk.sourceEnd, 31);
}

TEST(StretchImageTest, DrawsBlueGreenRedBytesStretchedWithoutSmoothing)
{
    StretchImage image;
    image.resize(4, 2);
    TBitmap24& picture = image.Picture();
    picture.Resize(2, 1);
    const std::uint8_t pixels[] = {255, 0, 0, 10, 20, 200}; // blue, then a reddish pixel
    std::memcpy(picture.Row(0), pixels, sizeof pixels);
    const QImage drawn = image.grab().toImage();
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(2, 0), qRgb(200, 20, 10));
    EXPECT_EQ(drawn.pixel(3, 1), qRgb(200, 20, 10));
}

using StereoViewTest = WindowsTest;

TEST_F(StereoViewTest, ViewIsMaximisedSizeableAndOnlyHiddenWhenClosed)
{
    EXPECT_EQ(StereoForm->windowTitle(), "Stereo");
    StereoForm->ShowView();
    EXPECT_TRUE(StereoForm->isMaximized());
    EXPECT_NE(StereoForm->minimumSize(), StereoForm->maximumSize());
    EXPECT_EQ(StereoForm->ZoomMenu->title(), "&Zoom");
    StereoForm->close();
    EXPECT_FALSE(StereoForm->isVisible());
    EXPECT_EQ(StereoForm->PicPanel->parentWidget(), StereoForm->ScrollBox->viewport());
}

TEST_F(StereoViewTest, ZoomItemsSizeThePanel)
{
    StereoWidth = 300;
    StereoHeight = 200;
    StereoForm->ShowView();
    const QSize expected[] = {{75, 50},   {100, 67},  {150, 100}, {300, 200},
                              {600, 400}, {900, 600}, {1200, 800}};
    for (std::size_t i = 0; i < ZoomItems.size(); ++i) {
        StereoForm->ZoomActions[i]->trigger();
        EXPECT_EQ(StereoForm->PicPanel->size(), expected[i]) << ZoomItems[i].caption;
        EXPECT_EQ(StereoForm->Image3->size(), expected[i]);
        EXPECT_EQ(Zoom, ZoomItems[i].factor);
    }
}

TEST_F(StereoViewTest, ZoomDuringAMixAppliesAtOnceAndStaysForTheNextMix)
{
    loadSamples();
    QSize panelDuringMix;
    QTimer::singleShot(0, [&] {
        StereoForm->ZoomActions[2]->trigger();
        panelDuringMix = StereoForm->PicPanel->size();
    });
    clickMix();
    EXPECT_EQ(panelDuringMix, QSize(240, 180));
    clickMix();
    EXPECT_EQ(StereoForm->PicPanel->size(), QSize(240, 180));
    EXPECT_EQ(Zoom, 0.5F);
}

} // namespace
} // namespace orva
