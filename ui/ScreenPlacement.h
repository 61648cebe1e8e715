#pragma once

class QWidget;

namespace orva {

// Moves a top-level window to the centre of its screen's free area.
void CentreOnScreen(QWidget* window);

} // namespace orva
