#pragma once

#include <QPushButton>

namespace orva {

// A push button whose keyboard accelerator clicks it at once. Qt's own
// buttons show a pressed look for a tenth of a second first and click after
// it; by then a short mix may have ended, and Alt+H (Show/Hide) would click
// the same button as Save and open the save dialog. The key runs the command
// its caption names when it is pressed.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

} // namespace orva
