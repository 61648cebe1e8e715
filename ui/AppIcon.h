#pragma once

#include <QIcon>

namespace orva {

// The windows' icon: a red and a cyan disc overlapping, drawn at run time.
QIcon AppIcon();
// The corner button's glyph: arrows pointing in to collapse (up) and out to
// expand (down); the disabled look is derived by Qt.
QIcon CompactGlyph();

} // namespace orva
