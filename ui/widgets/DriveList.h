#pragma once

#include <QComboBox>

namespace orva {

// The drive box on a system without drive letters: the mounted file
// systems by their mount points, the one holding the current directory
// selected at the start.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    QString Drive() const { return currentText(); }
    // Selects the file system that holds path.
    void SelectDriveOf(const QString& path);
};

// The mount point of the file system that holds path.
QString DriveOf(const QString& path);

} // namespace orva
