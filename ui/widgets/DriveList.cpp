#include "ui/widgets/DriveList.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace orva {

QString DriveOf(const QString& path)
{
    return QStorageInfo(path).rootPath();
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    roots.removeDuplicates();
    std::sort(roots.begin(), roots.end());
    addItems(roots);
    SelectDriveOf(QDir::currentPath());
}

void DriveList::SelectDriveOf(const QString& path)
{
    const QString drive = DriveOf(path);
    if (findText(drive) < 0)
        addItem(drive);
    setCurrentIndex(findText(drive));
}

} // namespace orva
