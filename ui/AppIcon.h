#pragma once

#include <QIcon>
#include <QImage>

namespace orva {

// The windows' icon: a red and a cyan disc overlapping, drawn at run time,
// 32 pixels square.
QIcon AppIcon();
// The same picture drawn at size × size pixels; no QGuiApplication needed,
// so that the build can render the icon files that are installed.
QImage AppIconImage(int size);
// The corner button's glyph: arrows pointing in to collapse (up) and out to
// expand (down); the disabled look is derived by Qt.
QIcon CompactGlyph();

} // namespace orva
