#include "tests/ui/UiTestSupport.h"

#include "ui/widgets/Gauge.h"

#include <QImage>

#include <cstdlib>

namespace orva {
namespace {

TEST(GaugeTest, PercentageIsTruncatedAndZeroForAnEmptyRange)
{
    const struct {
        int maximum;
        int progress;
        int percent;
    } cases[] = {{359, 350, 97}, {359, 0, 0}, {3, 2, 66}, {100, 100, 100}, {0, 0, 0}};
    Gauge gauge;
    for (const auto& c : cases) {
        gauge.SetMaxValue(c.maximum);
        gauge.SetProgress(c.progress);
        EXPECT_EQ(gauge.PercentDone(), c.percent) << c.progress << " of " << c.maximum;
    }
}

TEST(GaugeTest, DrawsTheBarOnWhiteInAOnePixelFrame)
{
    Gauge gauge;
    gauge.resize(102, 20);
    gauge.SetBarColour(Qt::blue);
    gauge.SetMaxValue(100);
    gauge.SetProgress(50);
    const QImage drawn = gauge.grab().toImage();
    EXPECT_EQ(drawn.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(drawn.pixel(101, 10), qRgb(0, 0, 0));
    EXPECT_EQ(drawn.pixel(3, 2), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(98, 2), qRgb(255, 255, 255));
}

TEST(GaugeTest, PercentageIsWhiteOverTheBarAndBlackOverWhite)
{
    Gauge gauge;
    gauge.resize(102, 20);
    gauge.SetBarColour(Qt::blue);
    gauge.SetMaxValue(100);
    const struct {
        int progress;
        QRgb text;
    } cases[] = {{100, qRgb(255, 255, 255)}, {0, qRgb(0, 0, 0)}};
    for (const auto& c : cases) {
        gauge.SetProgress(c.progress);
        const QImage drawn = gauge.grab().toImage();
        int textPixels = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 30; x < 72; ++x)
                textPixels += std::abs(qGray(drawn.pixel(x, y)) - qGray(c.text)) < 80;
        EXPECT_GT(textPixels, 10) << "the figure drawn in a contrasting colour at " << c.progress;
    }
}

} // namespace
} // namespace orva
