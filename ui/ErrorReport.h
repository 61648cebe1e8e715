#pragma once

#include <QString>

class QWidget;

namespace orva {

// The message as the error report shows it: a full stop is appended when the
// last character sorts after ".".
QString ReportText(const QString& message);

// A modal message box with the error icon, the application's title and the
// message; the caller's event handling goes on afterwards.
void ShowErrorReport(QWidget* parent, const QString& message);
// The same box with the information icon, for what the user must be told.
void ShowNotice(QWidget* parent, const QString& message);

// The error a handler threw, worded for the user.
QString CurrentErrorText();

// Runs one event handler; whatever it throws ends it there and goes to the
// error report, as the event loop must not see exceptions.
template <class Handler> void RunReportingErrors(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        ShowErrorReport(parent, CurrentErrorText());
    }
}

} // namespace orva
