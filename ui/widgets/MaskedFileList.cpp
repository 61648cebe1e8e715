/*
 * Lists the matching file names of one directory and turns the selected row back into a path. A
 * reread runs the same fill as a change of directory, using the remembered path.
 */
#include "ui/widgets/MaskedFileList.h"

#include <QDir>

namespace orva {

MaskedFileList::MaskedFileList(const QString& mask, QWidget* parent)
    : QListWidget(parent), mask_(mask)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void MaskedFileList::SetDirectory(const QString& path)
{
    directory_ = path;
    clear();
    QDir directory(path);
    directory.setNameFilters({mask_});
    addItems(directory.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    setCurrentRow(-1);
    clearSelection();
}

void MaskedFileList::Reread()
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // The name is copied out first because clear() in SetDirectory deletes the items that these
    // pointers refer to.
    const QString name = selected.isEmpty() ? QString() : selected.front()->text();
    SetDirectory(directory_);
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (!name.isEmpty() && !found.isEmpty())
        setCurrentItem(found.front());
}

QString MaskedFileList::FileName() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return {};
    // Rows hold bare names, so the path is joined here from the directory last set.
    return QDir(directory_).filePath(selected.front()->text());
}

QStringList MaskedFileList::Names() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names.append(item(row)->text());
    return names;
}

} // namespace orva
