#pragma once

class QWidget;

namespace orva {

// Asks an X11 window manager once more to keep a shown window above the
// others. A window that is hidden and shown again at once (as a change of its
// frame does) can lose that state: the window manager clears it when it
// handles the hide, which may come after the new request. This request comes
// after the show, so the window manager handles it last. Does nothing on
// other platforms.
void AskToStayAbove(QWidget* window);

} // namespace orva
