#include "ui/ScreenPlacement.h"

#include <QScreen>
#include <QWidget>

namespace orva {

void CentreOnScreen(QWidget* window)
{
    const QRect screen = window->screen()->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(screen.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

void CentreAtFirstShowing(QWidget* window, bool& placed)
{
    if (placed)
        return;
    placed = true;
    CentreOnScreen(window);
}

} // namespace orva
