#pragma once

#include <QListWidget>
#include <QString>

// A file list box: the files of one folder in the fixed name order, no subfolders, no hidden files.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Points the list at a folder and lists it again.
    void setPath(const QString& folder);
    const QString& path() const { return m_path; }

    int listCount() const { return count(); }
    QString list(int i) const;

private:
    QString m_path;
};
