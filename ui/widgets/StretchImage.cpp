#include "ui/widgets/StretchImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <bit>
#include <cstring>

namespace orva {
namespace {

// The blue, green, red bytes at p as a 32-bit 0xFFRRGGBB pixel.
std::uint32_t pixel(const std::uint8_t* p)
{
    return 0xFF000000U | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// The same for a pixel that has one more byte after it: on a little-endian
// machine the four bytes at p hold it as 0x??RRGGBB, one load instead of three.
std::uint32_t followedPixel(const std::uint8_t* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint32_t bytes;
        std::memcpy(&bytes, p, sizeof bytes);
        return bytes | 0xFF000000U;
    } else {
        return pixel(p);
    }
}

} // namespace

int SourceAt(int display, int displayLength, int sourceLength)
{
    return static_cast<int>(std::int64_t{display} * sourceLength / displayLength);
}

int FirstDisplayOf(int source, int displayLength, int sourceLength)
{
    const std::int64_t scaled = std::int64_t{source} * displayLength;
    return static_cast<int>((scaled + sourceLength - 1) / sourceLength);
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {}

void StretchImage::RepaintRows(int firstRow, int endRow)
{
    if (!isVisible() || picture_.Empty() || height() <= 0)
        return;
    const int top = FirstDisplayOf(firstRow, height(), picture_.Height());
    const int bottom = FirstDisplayOf(endRow, height(), picture_.Height());
    const QRegion rows = visibleRegion() & QRect(0, top, width(), bottom - top);
    if (!rows.isEmpty())
        repaint(rows);
}

void StretchImage::paintEvent(QPaintEvent* event)
{
    if (picture_.Empty() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    for (const QRect& part : event->region())
        paintPart(painter, part.intersected(rect()));
}

// Converts the part into 32-bit pixels, each display row from its source row,
// and copies it to the screen unscaled: Qt's own drawing of a scaled 24-bit
// image converts the whole source rectangle first, which costs far more when
// zoomed out.
void StretchImage::paintPart(QPainter& painter, const QRect& part)
{
    if (part.isEmpty())
        return;
    const int columns = part.width();
    columnOffsets_.resize(static_cast<std::size_t>(columns));
    for (int x = 0; x < columns; ++x)
        columnOffsets_[x] =
            3 * static_cast<std::size_t>(SourceAt(part.left() + x, width(), picture_.Width()));
    converted_.resize(static_cast<std::size_t>(columns) * part.height());

    int previousSource = -1;
    for (int y = 0; y < part.height(); ++y) {
        std::uint32_t* line = converted_.data() + static_cast<std::size_t>(y) * columns;
        const int source = SourceAt(part.top() + y, height(), picture_.Height());
        if (source == previousSource) {
            std::memcpy(line, line - columns, sizeof(std::uint32_t) * columns);
            continue;
        }
        previousSource = source;
        const std::uint8_t* row = picture_.RowUnchecked(source);
        // Every pixel but the picture's very last has a byte after it.
        int followed = columns;
        if (source == picture_.Height() - 1)
            while (followed > 0 &&
                   columnOffsets_[followed - 1] + 3 == 3 * std::size_t(picture_.Width()))
                --followed;
        for (int x = 0; x < followed; ++x)
            line[x] = followedPixel(row + columnOffsets_[x]);
        for (int x = followed; x < columns; ++x)
            line[x] = pixel(row + columnOffsets_[x]);
    }
    const QImage image(reinterpret_cast<const uchar*>(converted_.data()), columns, part.height(),
                       static_cast<qsizetype>(sizeof(std::uint32_t)) * columns,
                       QImage::Format_RGB32);
    painter.drawImage(part.topLeft(), image);
}

} // namespace orva
