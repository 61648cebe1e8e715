#include "ui/widgets/SpinEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <charconv>

namespace orva {
namespace {

// The fields are 46 pixels wide and must show a sign and four digits in bold
// 13-pixel Arial (33 pixels): a one-pixel frame round the whole field, narrow
// arrows, and no margin of the edit's own beyond the cursor's room.
constexpr int ButtonWidth = 9;
constexpr int FrameWidth = 1;

QToolButton* makeArrowButton(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

std::optional<int> ParseSpinText(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    // from_chars takes a minus sign but not a plus sign.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), edit_(new QLineEdit(this)),
      upButton_(makeArrowButton(Qt::UpArrow, this)),
      downButton_(makeArrowButton(Qt::DownArrow, this))
{
    edit_->setText("0");
    edit_->setFrame(false);
    // A frameless line edit keeps two pixels a side; the frame gives one back.
    edit_->setTextMargins(-2, 0, -1, 0);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    connect(upButton_, &QToolButton::clicked, this, [this] { step(1); });
    connect(downButton_, &QToolButton::clicked, this, [this] { step(-1); });
}

int SpinEdit::Value() const
{
    return ParseSpinText(edit_->text()).value_or(minimum_);
}

void SpinEdit::SetValue(int value)
{
    edit_->setText(QString::number(std::clamp(value, minimum_, maximum_)));
}

QString SpinEdit::Text() const
{
    return edit_->text();
}

void SpinEdit::SetText(const QString& text)
{
    edit_->setText(text);
}

void SpinEdit::step(int delta)
{
    SetValue(static_cast<int>(
        std::clamp<long long>(static_cast<long long>(Value()) + delta, minimum_, maximum_)));
}

void SpinEdit::clampTypedNumber()
{
    if (const std::optional<int> typed = ParseSpinText(edit_->text());
        typed && (*typed < minimum_ || *typed > maximum_))
        SetValue(*typed);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Disabling the field also takes its focus, but the text must then stay as
    // typed: a mix started by its accelerator reads it unclamped.
    if (watched == edit_ && event->type() == QEvent::FocusOut && edit_->isEnabled())
        clampTypedNumber();
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent*)
{
    const QRect inside = rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    const int buttonsLeft = inside.right() + 1 - ButtonWidth;
    const int half = inside.height() / 2;
    edit_->setGeometry(inside.left(), inside.top(), buttonsLeft - inside.left(), inside.height());
    upButton_->setGeometry(buttonsLeft, inside.top(), ButtonWidth, half);
    downButton_->setGeometry(buttonsLeft, inside.top() + half, ButtonWidth, inside.height() - half);
}

void SpinEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orva
