/*
 * Lists the files of a folder and gives their names by row.
 */
#include "platform/file_list_box.h"

#include "platform/file_list.h"

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {}

void FileListBox::setPath(const QString& folder)
{
    m_path = folder;
    // A lone "/" stays, while "/tmp//" becomes "/tmp".
    while (m_path.size() > 1 && (m_path.endsWith(u'/') || m_path.endsWith(u'\\')))
        m_path.chop(1);
    clear();
    addItems(file_list::files(m_path));
}

QString FileListBox::list(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}
