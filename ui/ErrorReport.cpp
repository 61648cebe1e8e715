#include "ui/ErrorReport.h"

#include "ui/GermanMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <exception>

namespace orva {
namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& message)
{
    QMessageBox box(icon, QCoreApplication::applicationName(), ReportText(message), QMessageBox::Ok,
                    parent);
    box.exec();
}

} // namespace

QString ReportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + '.';
    return message;
}

void ShowErrorReport(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Critical, message);
}

void ShowNotice(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Information, message);
}

QString CurrentErrorText()
{
    try {
        throw;
    } catch (const LoadError& error) {
        return LoadErrorText(error);
    } catch (const WriteError& error) {
        return WriteErrorText(error);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

} // namespace orva
