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

signals:
    void changed();

private:
    void fill();

    QString m_path;
};
