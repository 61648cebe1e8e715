#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace orva {

// The integer text an edit field holds: optional sign and decimal digits,
// fitting 32 bits. Anything else, the empty text included, has no value.
std::optional<int> ParseSpinText(const QString& text);

// A numeric field whose value is its text, as the mix settings need: the
// text may hold anything while typing, reads as the minimum when it is not an
// integer, and is pulled back into the range only when the field loses the
// focus. QSpinBox cannot hold text outside its range, hence this widget.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int Value() const;
    // Keeps the value within the range.
    void SetValue(int value);
    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* Edit() const { return edit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step(int delta);
    void clampTypedNumber();

    int minimum_;
    int maximum_;
    QLineEdit* edit_;
    QToolButton* upButton_;
    QToolButton* downButton_;
};

} // namespace orva
