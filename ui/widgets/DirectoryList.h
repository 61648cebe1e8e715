#pragma once

#include <QListWidget>

namespace orva {

// The directory tree list: the path from the root down to the current
// directory, then the current directory's sub-directories. Opening an entry
// (double click or Enter) makes it the current directory, also the
// process's, and emits changed(); a single click only moves the selection.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);

    QString Directory() const { return directory_; }
    void SetDirectory(const QString& path);
    // Reads the current directory's sub-directories again.
    void Reread() { reread(); }
    // The directory an entry stands for.
    QString EntryPath(int row) const;

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(QListWidgetItem* item);
    void reread();

    QString directory_;
};

} // namespace orva
