#pragma once

#include <QSlider>

#include <optional>

namespace orva {

// A vertical track bar with its minimum at the top and at most one tick mark,
// placed by code at a chosen position on a chosen side. QSlider only offers
// evenly spaced ticks, so the single mark is drawn here.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    enum class TickSide { TopLeft, BottomRight };

    TrackBar(int minimum, int maximum, TickSide side, QWidget* parent = nullptr);

    void SetTick(int position);
    std::optional<int> Tick() const { return tick_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TickSide side_;
    std::optional<int> tick_;
};

} // namespace orva
