#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace orva {

// A font as the window layouts give it: a family and a character height in
// pixels, whatever the screen density.
inline QFont DesignFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Names a control and puts it at its place in the layout.
template <class Control> Control* place(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

} // namespace orva
