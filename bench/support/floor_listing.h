#pragma once

#include "platform/bitmap_reader.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The floors' tile decoding: the least work that yields an archive folder's pictures in their order.
namespace floor_listing {

// The folder's regular files whose names end in "bmp" in either case, sorted once by their exact names,
// read straight from the folder with the type it gives each entry (the floors' folders hold no links).
inline QStringList bitmapNames(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (entry->d_type == DT_REG && name.endsWith(QLatin1String("bmp"), Qt::CaseInsensitive))
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A bitmap file decoded with no check beyond what the decoder needs: one open, the size, one read.
// No reader is looked for, and the bitmap reader is the editor's own, the cheapest that gives its pixels.
inline QImage decodeBitmap(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    QByteArray bytes;
    if (::fstat(fd, &st) == 0) {
        bytes.resize(qsizetype(st.st_size));
        bytes.truncate(qMax<qsizetype>(0, ::read(fd, bytes.data(), size_t(bytes.size()))));
    }
    ::close(fd);
    return bitmap_reader::decode(bytes, qint64(256) * 1024 * 1024).image;
}

// Every tile of the folder decoded as decodeBitmap does, as every tile is a bitmap.
inline qsizetype decodeTiles(const QString& folder, QList<QImage>& tiles)
{
    const QString prefix = folder + u'/';
    for (const QString& name : bitmapNames(folder))
        tiles.append(decodeBitmap(prefix + name));
    return tiles.size();
}

}  // namespace floor_listing
