#include "ui/Marquee.h"
#include "ui/OrvaMix_U.h"
#include "ui/widgets/StatusPanels.h"

#include <QTimer>
#include <QToolButton>

namespace orva {
namespace {

constexpr int CompactDrop = 3;

} // namespace

void TForm1::Timer1Timer()
{
    StatusBar->SetPanelText(2, MarqueeWindow(MarqueeText, MarqueePos));
    MarqueePos = static_cast<unsigned char>((MarqueePos + 1) % MarqueePositions);
}

void TForm1::StatusBarDblClick()
{
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}

// Changing the window flags re-creates the native window and hides it; the
// show that follows is a new showing and runs FormShow, as the platform's
// re-created window would.
void TForm1::FormHideButtonClick()
{
    const QPoint topLeft = pos();
    if (Expanded) {
        SavedClientWidth = width();
        SavedClientHeight = height();
        StatusBar->hide();
        setWindowFlags(CompactFlags);
        setFixedSize(FormHideButton->width(), FormHideButton->height());
        move(topLeft.x(), topLeft.y() + CompactDrop);
    } else {
        setWindowFlags(FullLayoutFlags);
        StatusBar->show();
        setFixedSize(SavedClientWidth, SavedClientHeight);
        move(topLeft.x(), topLeft.y() - CompactDrop);
    }
    show();
    Expanded = !Expanded;
}

} // namespace orva
