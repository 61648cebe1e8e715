#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

namespace orva {

// A status bar of fixed-width panels with centred text, the last panel
// reaching to the right end, and no size grip. QStatusBar lays out widgets
// rather than panels of given widths, hence this widget.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    StatusPanels(std::vector<int> widths, QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const { return texts_.at(panel); }
    // Left edge and width of a panel in the current layout.
    QRect PanelRect(int panel) const;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<int> widths_;
    QStringList texts_;
};

} // namespace orva
