#pragma once

#include <QListWidget>

namespace orva {

// The files of one directory whose names match a mask, compared without
// regard to case, as plain names sorted by name; hidden files left out.
// Nothing is selected after a re-read.
class MaskedFileList : public QListWidget {
    Q_OBJECT
public:
    MaskedFileList(const QString& mask, QWidget* parent = nullptr);

    void SetDirectory(const QString& path);
    // Reads the directory again, keeping the selected file selected while it
    // is still there.
    void Reread();
    // The full path of the selected file; empty when none is selected.
    QString FileName() const;
    QStringList Names() const;

private:
    QString mask_;
    QString directory_;
};

} // namespace orva
