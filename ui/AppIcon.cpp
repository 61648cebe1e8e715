#include "ui/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace orva {
namespace {

QPixmap arrowsPixmap(bool pointingIn)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    const QPointF centre(8, 8);
    for (const QPointF corner : {QPointF(2, 2), QPointF(14, 2), QPointF(2, 14), QPointF(14, 14)}) {
        const QPointF tip = pointingIn ? centre + (corner - centre) * 0.25 : corner;
        const QPointF tail = pointingIn ? corner : centre + (corner - centre) * 0.25;
        painter.drawLine(tail, tip);
        const QPointF back = (tail - tip) * 0.4;
        painter.drawLine(tip, tip + QPointF(back.x(), 0));
        painter.drawLine(tip, tip + QPointF(0, back.y()));
    }
    return pixmap;
}

} // namespace

QImage AppIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setBrush(QColor(255, 40, 40));
    painter.drawEllipse(QRectF(2, 6, 20, 20));
    painter.setBrush(QColor(0, 220, 230));
    painter.drawEllipse(QRectF(10, 6, 20, 20));
    return image;
}

QIcon AppIcon()
{
    return QIcon(QPixmap::fromImage(AppIconImage(32)));
}

QIcon CompactGlyph()
{
    QIcon icon;
    icon.addPixmap(arrowsPixmap(true), QIcon::Normal, QIcon::Off);
    icon.addPixmap(arrowsPixmap(false), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace orva
