#pragma once

#include "core/picture/Bitmap24.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace orva {

// A picture of sourceLength pixels stretched to displayLength by repeating or
// dropping rows and columns: display position d shows source position
// d × sourceLength / displayLength.
int SourceAt(int display, int displayLength, int sourceLength);
// The first display position that shows source position source or a later one.
int FirstDisplayOf(int source, int displayLength, int sourceLength);

// An image control that owns a picture and draws it stretched to its own size,
// without smoothing. A paint converts only the exposed part, display pixel by
// display pixel, straight from the picture's rows, so its cost follows the
// exposed area whatever the zoom.
class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);

    TBitmap24& Picture() { return picture_; }
    const TBitmap24& Picture() const { return picture_; }

    // Repaints at once the visible part that shows picture rows
    // firstRow..endRow − 1.
    void RepaintRows(int firstRow, int endRow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPart(QPainter& painter, const QRect& part);

    TBitmap24 picture_;
    // Scratch space kept between paints: the exposed part as 0xFFRRGGBB
    // pixels, and the byte offset of the source pixel of each of its columns.
    std::vector<std::uint32_t> converted_;
    std::vector<std::size_t> columnOffsets_;
};

} // namespace orva
