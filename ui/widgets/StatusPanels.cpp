/*
 * Paints a row of sunken text panels whose rectangles are worked out from the width list on each
 * request, so repaints of one panel and full paints agree.
 */
#include "ui/widgets/StatusPanels.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace orva {

StatusPanels::StatusPanels(std::vector<int> widths, QWidget* parent)
    : QWidget(parent), widths_(std::move(widths))
{
    // One empty text per width lets a panel number index both lists.
    for (std::size_t i = 0; i < widths_.size(); ++i)
        texts_.append(QString());
}

void StatusPanels::SetPanelText(int panel, const QString& text)
{
    texts_[panel] = text;
    update(PanelRect(panel));
}

QRect StatusPanels::PanelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += widths_[i];
    // With widths 100, 50 and 80 in a widget 400 wide, panel 1 starts at 100 and is 50 wide; panel
    // 2 starts at 150 and takes the remaining 250.
    const bool last = panel + 1 == static_cast<int>(widths_.size());
    return QRect(left, 0, last ? width() - left : widths_[panel], height());
}

void StatusPanels::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i = 0; i < static_cast<int>(widths_.size()); ++i) {
        const QRect panel = PanelRect(i).adjusted(0, 2, -2, 0);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = panel;
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(panel, Qt::AlignCenter, texts_[i]);
    }
}

void StatusPanels::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

} // namespace orva
