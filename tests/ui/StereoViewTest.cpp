#include "tests/ui/UiTestSupport.h"

#include "tests/support/TestPictures.h"

#include "core/picture/Bitmap24.h"
#include "ui/OrvaMix_U.h"
#include "ui/Stereo_U.h"
#include "ui/Zoom.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StretchImage.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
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

TEST(StretchMapTest, DisplayPositionsShowTheirSourcePositions)
{
    struct Case {
        int display, displayLength, sourceLength, source;
    };
    const Case cases[] = {{8000, 24000, 6000, 2000}, // 4:1
                          {8003, 24000, 6000, 2000},
                          {10, 100, 300, 30}, // 1:3, a third of the columns shown
                          {11, 100, 300, 33},
                          {2, 3, 2, 1},
                          {1999999999, 2000000000, 2000000000, 1999999999}};
    for (const Case& c : cases) {
        EXPECT_EQ(SourceAt(c.display, c.displayLength, c.sourceLength), c.source) << c.display;
        // The display position is the first one to show its source, or a later one.
        const int first = FirstDisplayOf(c.source, c.displayLength, c.sourceLength);
        EXPECT_LE(first, c.display);
        EXPECT_EQ(SourceAt(first, c.displayLength, c.sourceLength), c.source);
        if (first > 0) {
            EXPECT_LT(SourceAt(first - 1, c.displayLength, c.sourceLength), c.source);
        }
    }
}

TEST(StretchImageTest, EveryDisplayPixelShowsItsSourcePixelAtAnyZoom)
{
    const QSize sources[] = {{6, 3}, {7, 5}, {9, 9}};
    const QSize displays[] = {{4, 2}, {14, 10}, {3, 3}, {9, 9}, {5, 7}};
    for (const QSize source : sources)
        for (const QSize display : displays) {
            StretchImage image;
            image.resize(display);
            image.Picture() =
                testing_support::CoordinatePicture(source.width(), source.height(), 7);
            const QImage drawn = image.grab().toImage();
            for (int y = 0; y < display.height(); ++y)
                for (int x = 0; x < display.width(); ++x) {
                    const int sx = SourceAt(x, display.width(), source.width());
                    const int sy = SourceAt(y, display.height(), source.height());
                    ASSERT_EQ(drawn.pixel(x, y), qRgb(7, sy, sx))
                        << source.width() << "×" << source.height() << " shown at "
                        << display.width() << "×" << display.height() << ", (" << x << ", " << y
                        << ")";
                }
        }
}

// Records the region of every paint event of the object it watches.
class PaintSpy : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST(StretchImageTest, RepaintingRowsPaintsOnlyTheVisibleBandThatShowsThem)
{
    QScrollArea area;
    area.resize(120, 80);
    auto* image = new StretchImage;
    image->resize(200, 400); // a 50 × 100 picture at 4:1 horizontally, 4:1 vertically
    image->Picture().Resize(50, 100);
    area.setWidget(image);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    PaintSpy spy;
    image->installEventFilter(&spy);

    image->RepaintRows(5, 10); // display rows 20..39, all in view
    EXPECT_EQ(spy.painted.boundingRect(), QRect(0, 20, area.viewport()->width(), 20));
    spy.painted = {};
    image->RepaintRows(50, 60); // display rows 200..239, scrolled out of view
    EXPECT_TRUE(spy.painted.isEmpty());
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

TEST_F(StereoViewTest, ShowingTheVisibleViewLeavesItsSizeToTheUser)
{
    StereoForm->ShowView();
    StereoForm->showNormal();
    ASSERT_FALSE(StereoForm->isMaximized());
    StereoForm->ShowView();
    EXPECT_FALSE(StereoForm->isMaximized()) << "only brought to the front";
}

TEST_F(StereoViewTest, ZoomItemsSizeThePanel)
{
    Form1->State.StereoWidth = 300;
    Form1->State.StereoHeight = 200;
    StereoForm->ShowView();
    const QSize expected[] = {{75, 50},   {100, 67},  {150, 100}, {300, 200},
                              {600, 400}, {900, 600}, {1200, 800}};
    for (std::size_t i = 0; i < ZoomItems.size(); ++i) {
        StereoForm->ZoomActions[i]->trigger();
        EXPECT_EQ(StereoForm->PicPanel->size(), expected[i]) << ZoomItems[i].caption;
        EXPECT_EQ(StereoForm->ZoomActions[i]->text(), ZoomItems[i].caption);
        EXPECT_EQ(StereoForm->Image3->size(), expected[i]);
        EXPECT_EQ(Form1->State.Zoom, ZoomItems[i].factor);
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
    EXPECT_EQ(Form1->State.Zoom, 0.5F);
}

TEST_F(StereoViewTest, EachMixSizesThePanelToItsResultAtTheZoom)
{
    loadSamples();
    StereoForm->ZoomActions[2]->trigger(); // 1:2
    const struct {
        int depth, updown;
        QSize panel;
    } cases[] = {{40, 0, {220, 180}}, {0, 60, {240, 150}}, {-20, 30, {230, 165}}};
    for (const auto& c : cases) {
        Form1->DepthSpin->SetValue(c.depth);
        Form1->UpDownSpin->SetValue(c.updown);
        clickMix();
        EXPECT_EQ(StereoForm->PicPanel->size(), c.panel) << c.depth << ", " << c.updown;
        EXPECT_EQ(StereoForm->Image3->size(), c.panel);
    }
}

} // namespace
} // namespace orva
