#include "platform/file_list.h"

#include "platform/native_name.h"

#include <algorithm>
#include <string_view>
#include <dirent.h>
#include <sys/stat.h>

namespace file_list {

bool nameLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

namespace {

enum class Kind { File, Folder, Any };

// The folder's entries of one kind (links count as what they lead to), in no order. Only `Any`
// takes hidden names, and every entry whatever it is.
QStringList listed(const QString& folder, Kind kind)
{
    // Read straight from the folder: a tile archive holds thousands of files, and the type that the
    // folder gives each entry spares a status look-up for every file but links.
    QStringList names;
    DIR* dir = ::opendir(native_name::encode(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool taken = kind == Kind::Any;
        if (!taken && name[0] != '.') {
            taken = entry->d_type == (kind == Kind::File ? DT_REG : DT_DIR);
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat status {};
                taken = ::fstatat(fd, entry->d_name, &status, 0) == 0
                        && (kind == Kind::File ? S_ISREG(status.st_mode) : S_ISDIR(status.st_mode));
            }
        }
        if (taken)
            names << native_name::decode(name.data(), qsizetype(name.size()));
    }
    ::closedir(dir);
    return names;
}

QStringList sorted(QStringList names)
{
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

}  // namespace

QStringList files(const QString& folder)
{
    return sorted(listed(folder, Kind::File));
}

QStringList folders(const QString& folder)
{
    return sorted(listed(folder, Kind::Folder));
}

QStringList entries(const QString& folder)
{
    return listed(folder, Kind::Any);
}

bool isTileBitmap(const QString& path)
{
    return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive)
        || path.endsWith(QLatin1String("BMP"), Qt::CaseSensitive);
}

}  // namespace file_list
