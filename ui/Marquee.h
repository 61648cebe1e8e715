#pragma once

#include <QString>

namespace orva {

inline constexpr int MarqueeWindowLength = 26;
inline constexpr int MarqueePositions = 87;

// The text that scrolls through the status bar, 113 characters.
QString MarqueeLine();
// The part of text shown when the window starts at position.
QString MarqueeWindow(const QString& text, int position);

} // namespace orva
