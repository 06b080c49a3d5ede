#include "platform/file_list.h"

#include <QDir>
#include <algorithm>

namespace file_list {

bool nameLess(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

QStringList files(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(u'.'); }),
                names.end());
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

bool isTileBitmap(const QString& path)
{
    return path.endsWith(QLatin1String("bmp"), Qt::CaseSensitive)
        || path.endsWith(QLatin1String("BMP"), Qt::CaseSensitive);
}

}  // namespace file_list
