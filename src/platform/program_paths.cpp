#include "platform/program_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace program_paths {

namespace {

QString matchComponent(const QString& folder, const QString& name)
{
    const QString exact = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.endsWith(u'/') ? folder + entry : folder + u'/' + entry;
    }
    return exact;
}

}  // namespace

QString resolve(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    const bool absolute = p.startsWith(u'/');
    const bool trailing = p.endsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        if (part == u"." || part == u"..") {
            current = current.isEmpty() ? part : (current.endsWith(u'/') ? current + part : current + u'/' + part);
            continue;
        }
        if (current.isEmpty())
            current = QFileInfo::exists(part) ? part : matchComponent(QStringLiteral("."), part).mid(2);
        else
            current = matchComponent(current, part);
    }
    if (trailing && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

QString join(const QString& programFolder, const QString& relative)
{
    return resolve(programFolder + u'\\' + relative);
}

}  // namespace program_paths
