#include "tests/ui/UiTestSupport.h"

#include "ui/widgets/Gauge.h"

#include <QImage>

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

} // namespace
} // namespace orva
