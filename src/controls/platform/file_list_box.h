#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

// A file list box: the files of one folder in the fixed name order, no subfolders, no hidden files.
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    // Points the list at a folder and lists it again.
    void setPath(const QString& folder);
    const QString& path() const { return m_path; }

    int listCount() const { return int(m_names.size()); }
    QString list(int i) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillItems();

    QString m_path;
    QStringList m_names;
    // A box kept hidden (the main window's lister of archive folders) gets its rows only when shown:
    // thousands of rows nobody sees would cost more than reading the folder.
    bool m_itemsStale = false;
};
