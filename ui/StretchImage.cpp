#include "StretchImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace orva {

StretchSpan SpanForExposed(int exposedBegin, int exposedEnd, int displayLength, int sourceLength)
{
    const auto sourceAt = [&](long long display) {
        return static_cast<int>(display * sourceLength / displayLength);
    };
    StretchSpan span;
    span.sourceBegin = std::clamp(sourceAt(exposedBegin), 0, sourceLength);
    span.sourceEnd = std::clamp(sourceAt(std::max(exposedEnd, exposedBegin + 1) - 1) + 1,
                                span.sourceBegin, sourceLength);
    const double scale = static_cast<double>(displayLength) / sourceLength;
    span.displayBegin = span.sourceBegin * scale;
    span.displayEnd = span.sourceEnd * scale;
    return span;
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {}

void StretchImage::paintEvent(QPaintEvent* event)
{
    if (picture_.Empty() || width() <= 0 || height() <= 0)
        return;
    const QRect exposed = event->rect().intersected(rect());
    if (exposed.isEmpty())
        return;
    const StretchSpan columns =
        SpanForExposed(exposed.left(), exposed.right() + 1, width(), picture_.Width());
    const StretchSpan rows =
        SpanForExposed(exposed.top(), exposed.bottom() + 1, height(), picture_.Height());
    if (columns.sourceEnd <= columns.sourceBegin || rows.sourceEnd <= rows.sourceBegin)
        return;

    // A view of the picture's own memory: Format_BGR888 holds blue, green,
    // red in byte order, the picture's pixel layout.
    const qsizetype stride =
        picture_.Height() > 1 ? picture_.Row(1) - picture_.Row(0) : 3LL * picture_.Width();
    const QImage exposedPart(picture_.Row(rows.sourceBegin) + 3 * columns.sourceBegin,
                             columns.sourceEnd - columns.sourceBegin,
                             rows.sourceEnd - rows.sourceBegin, stride, QImage::Format_BGR888);
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(QPointF(columns.displayBegin, rows.displayBegin),
                             QPointF(columns.displayEnd, rows.displayEnd)),
                      exposedPart);
}

} // namespace orva
