/*
 * Lets the style draw the slider, then adds one short line at the tick, if set, placed by the same
 * mapping as the handle.
 */
#include "ui/widgets/TrackBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace orva {
namespace {

constexpr int TickLength = 3;

} // namespace

TrackBar::TrackBar(int minimum, int maximum, TickSide side, QWidget* parent)
    : QSlider(Qt::Vertical, parent), side_(side)
{
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(1);
    setValue(0);
    // Like the platform's vertical track bar: the minimum lies at the top.
    setInvertedAppearance(true);
    // Makes the keys match the flipped layout: Down raises the value, moving the handle down.
    setInvertedControls(true);
}

void TrackBar::SetTick(int position)
{
    tick_ = position;
    update();
}

void TrackBar::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (!tick_)
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's top edge travels only this far. With height 120, handle 20 and range 0 to 100,
    // tick 50 gives span 100, offset 50 and y 60, the handle's middle at that value.
    const int span = height() - handle.height();
    const int offset =
        QStyle::sliderPositionFromValue(minimum(), maximum(), *tick_, span, option.upsideDown);
    const int y = offset + handle.height() / 2;
    const int x = side_ == TickSide::TopLeft ? 0 : width() - TickLength;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(x, y, x + TickLength - 1, y);
}

} // namespace orva
