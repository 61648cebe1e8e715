#include "ui/widgets/Gauge.h"

#include <QPainter>

#include <algorithm>

namespace orva {

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::SetMaxValue(int maximum)
{
    maximum_ = maximum;
    update();
}

void Gauge::SetProgress(int progress)
{
    progress_ = progress;
    update();
}

void Gauge::SetBarColour(const QColor& colour)
{
    barColour_ = colour;
    update();
}

int Gauge::PercentDone() const
{
    if (maximum_ <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(progress_) * 100 / maximum_);
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(inside, Qt::white);
    const int filled = maximum_ <= 0
                           ? 0
                           : static_cast<int>(static_cast<long long>(inside.width()) *
                                              std::clamp(progress_, 0, maximum_) / maximum_);
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, barColour_);
    // Black on the white part, white over the bar, so the figure reads on both.
    const QString text = QString::number(PercentDone()) + "%";
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignCenter, text);
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inside, Qt::AlignCenter, text);
}

} // namespace orva
