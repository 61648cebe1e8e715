#pragma once

#include <QColor>
#include <QWidget>

namespace orva {

// The mix progress: a horizontal bar on white in a one-pixel frame, with the
// truncated percentage centred over it.
class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    void SetMaxValue(int maximum);
    void SetProgress(int progress);
    void SetBarColour(const QColor& colour);
    int MaxValue() const { return maximum_; }
    int Progress() const { return progress_; }
    QColor BarColour() const { return barColour_; }
    // progress × 100 / maximum, truncated; 0 while the maximum is 0.
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 100;
    int progress_ = 0;
    QColor barColour_ = Qt::black;
};

} // namespace orva
