#pragma once

#include "platform/file_list.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <dirent.h>

// The rows of the setup window's folder and file lists, for the archive-load floor.
namespace floor_lists {

// The names of a folder's entries of one type (DT_REG, DT_DIR) but the hidden ones, in the order a
// folder or file list box shows them, read straight from the folder (the floor's folders hold no links).
inline QStringList names(const QString& folder, unsigned char type)
{
    QStringList found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_type == type && entry->d_name[0] != '.')
            found << QFile::decodeName(entry->d_name);
    ::closedir(dir);
    std::sort(found.begin(), found.end(), file_list::nameLess);
    return found;
}

}  // namespace floor_lists
