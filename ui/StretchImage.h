#pragma once

#include "Bitmap24.h"

#include <QWidget>

namespace orva {

// Which source columns (or rows) an exposed stretch of the display needs, and
// where they land: with a picture of sourceLength stretched to displayLength,
// display position d shows source position d × sourceLength / displayLength.
struct StretchSpan {
    int sourceBegin = 0;
    int sourceEnd = 0;
    double displayBegin = 0;
    double displayEnd = 0;
};
StretchSpan SpanForExposed(int exposedBegin, int exposedEnd, int displayLength, int sourceLength);

// An image control that owns a picture and draws it stretched to its own size
// by repeating or dropping rows and columns. Only the exposed part is drawn,
// straight from the picture's rows, so a large zoomed view stays cheap.
class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);

    TBitmap24& Picture() { return picture_; }
    const TBitmap24& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap24 picture_;
};

} // namespace orva
