#pragma once

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <dirent.h>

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

// Every tile decoded by the bitmap reader named outright, as every tile is one, so no reader is looked for.
inline qsizetype decodeTiles(const QString& folder, QList<QImage>& tiles)
{
    const QString prefix = folder + u'/';
    for (const QString& name : bitmapNames(folder))
        tiles.append(QImageReader(prefix + name, "bmp").read());
    return tiles.size();
}

}  // namespace floor_listing
