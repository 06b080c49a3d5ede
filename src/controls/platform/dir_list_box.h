#pragma once

#include <QListWidget>
#include <QString>

// A directory list box: the folders from the root down to the current one, then the current
// folder's subfolders; a double-click on an entry opens that folder.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    // Shows a folder; raises changed() when it differs from the folder shown.
    void setPath(const QString& folder);
    const QString& path() const { return m_path; }

    // The folder that entry `row` stands for.
    QString entryPath(int row) const;
    // The row of the current folder: its ancestors lie above it, its subfolders below.
    int currentFolderRow() const { return m_currentRow; }

signals:
    void changed();

private:
    void fill();

    QString m_path;
    int m_currentRow = -1;
};
