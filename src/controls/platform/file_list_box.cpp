/*
 * Keeps the file names of one folder in m_names and builds the visible items from them only when
 * needed. A hidden list just marks its items stale and fills them when shown, while list() answers
 * from m_names either way.
 */
#include "platform/file_list_box.h"

#include "platform/file_list.h"
#include "platform/native_name.h"

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {}

void FileListBox::setPath(const QString& folder)
{
    m_path = folder;
    // "/a/b//" becomes "/a/b"; the size check keeps a lone "/" from becoming empty.
    while (m_path.size() > 1 && (m_path.endsWith(u'/') || m_path.endsWith(u'\\')))
        m_path.chop(1);
    m_names = file_list::files(m_path);
    m_itemsStale = true;
    if (isHidden())
        clear();
    else
        fillItems();
}

QString FileListBox::list(int i) const
{
    return i >= 0 && i < m_names.size() ? m_names[i] : QString();
}

void FileListBox::showEvent(QShowEvent* event)
{
    if (m_itemsStale)
        fillItems();
    // The items are in place before the base class handles the show.
    QListWidget::showEvent(event);
}

void FileListBox::fillItems()
{
    clear();
    QStringList shown;
    shown.reserve(m_names.size());
    for (const QString& name : m_names)
        shown << native_name::shown(name);
    addItems(shown);
    m_itemsStale = false;
}
