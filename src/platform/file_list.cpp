#include "platform/file_list.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace file_list {

bool nameLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList files(const QString& folder)
{
    // Read straight from the folder: a tile archive holds thousands of files, and the type that the
    // folder gives each entry spares a status look-up for every file but links.
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;  // hidden, and the folder itself and its parent
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            file = ::fstatat(fd, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (file)
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

bool isTileBitmap(const QString& path)
{
    return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive)
        || path.endsWith(QLatin1String("BMP"), Qt::CaseSensitive);
}

}  // namespace file_list
