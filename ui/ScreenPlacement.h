#pragma once

class QWidget;

namespace orva {

// Moves a top-level window to the centre of its screen's free area.
void CentreOnScreen(QWidget* window);

// Centres window at its first showing only; later showings leave it where
// the user put it. placed remembers whether that has happened.
void CentreAtFirstShowing(QWidget* window, bool& placed);

} // namespace orva
