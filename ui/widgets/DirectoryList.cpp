#include "ui/widgets/DirectoryList.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyle>

namespace orva {
namespace {

constexpr int PathRole = Qt::UserRole;

QListWidgetItem* makeEntry(const QString& label, const QString& path, int depth, bool open,
                           const QStyle* style)
{
    auto* item = new QListWidgetItem(QString(depth * 2, ' ') + label);
    item->setData(PathRole, path);
    item->setIcon(style->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    return item;
}

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::openEntry);
    SetDirectory(QDir::currentPath());
}

void DirectoryList::SetDirectory(const QString& path)
{
    directory_ = QDir(path).absolutePath();
    QDir::setCurrent(directory_);
    reread();
    emit changed();
}

QString DirectoryList::EntryPath(int row) const
{
    return item(row)->data(PathRole).toString();
}

void DirectoryList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openEntry(currentItem());
        return; // taken here, so the dialog's default button stays out of it
    }
    QListWidget::keyPressEvent(event);
}

void DirectoryList::openEntry(QListWidgetItem* item)
{
    if (item)
        SetDirectory(item->data(PathRole).toString());
}

void DirectoryList::reread()
{
    clear();
    QStringList parts = directory_.split('/', Qt::SkipEmptyParts);
    QString path = "/";
    addItem(makeEntry("/", path, 0, true, style()));
    for (int depth = 0; depth < parts.size(); ++depth) {
        path = QDir(path).filePath(parts[depth]);
        addItem(makeEntry(parts[depth], path, depth + 1, true, style()));
    }
    setCurrentRow(count() - 1);
    const QDir current(directory_);
    for (const QString& name :
         current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        addItem(makeEntry(name, current.filePath(name), parts.size() + 1, false, style()));
}

} // namespace orva
