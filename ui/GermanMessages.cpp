#include "ui/GermanMessages.h"

#include <QFile>

#include <cerrno>

namespace orva {
namespace {

QString fileName(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

QString SystemReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return "Die Datei oder das Verzeichnis wurde nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case ENOSPC:
        return "Auf dem Datenträger ist kein Speicherplatz mehr frei";
    case EDQUOT:
        return "Das Speicherkontingent ist erschöpft";
    case EFBIG:
        return "Die Datei ist zu groß";
    case EROFS:
        return "Das Dateisystem ist schreibgeschützt";
    case EISDIR:
        return "Der Name bezeichnet ein Verzeichnis";
    case ENOTDIR:
        return "Ein Teil des Pfads ist kein Verzeichnis";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EMFILE:
    case ENFILE:
        return "Zu viele geöffnete Dateien";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EBUSY:
        return "Die Datei wird von einem anderen Prozess verwendet";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen";
    }
    return QString("Systemfehler %1").arg(errorNumber);
}

QString LoadErrorText(const LoadError& error)
{
    const QString file = fileName(error.file());
    switch (error.kind()) {
    case LoadErrorKind::WrongExtension:
        return QString("Unbekannte Dateierweiterung \"%1\" bei \"%2\"; nur BMP-Dateien werden "
                       "gelesen")
            .arg(QString::fromStdString(error.detail()), file);
    case LoadErrorKind::CannotOpen:
        return QString("Die Datei \"%1\" kann nicht geöffnet werden: %2")
            .arg(file, SystemReason(error.systemError()));
    case LoadErrorKind::Truncated:
        return QString("Lesefehler: Die Datei \"%1\" endet vorzeitig").arg(file);
    case LoadErrorKind::NotBitmap:
        return QString("Die Datei \"%1\" ist keine gültige Bitmap").arg(file);
    case LoadErrorKind::Unsupported:
        return QString("Diese Bitmap-Variante wird nicht unterstützt: \"%1\"").arg(file);
    case LoadErrorKind::TooLarge:
        return QString("Die Bitmap \"%1\" ist zu groß").arg(file);
    }
    return QString::fromStdString(error.what());
}

QString WriteErrorText(const WriteError& error)
{
    return QString("Die Datei \"%1\" kann nicht geschrieben werden: %2")
        .arg(fileName(error.file()), SystemReason(error.systemError()));
}

} // namespace orva
