/*
 * Finds files and folders whose names may differ from the wanted ones in case only. inFolder
 * matches one name in one folder, resolve walks a path through it component by component, and join
 * puts the program folder in front.
 */
#include "platform/program_paths.h"

#include "platform/file_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace program_paths {

QString inFolder(const QString& folder, const QString& name)
{
    const QString exact = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Unsorted);
    const QString* found = nullptr;
    for (const QString& entry : entries) {
        // Several entries can differ in case alone; taking the first in name order makes the
        // choice independent of the listing order.
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (!found || file_list::nameLess(entry, *found)))
            found = &entry;
    }
    if (!found)
        return exact;
    return folder.endsWith(u'/') ? folder + *found : folder + u'/' + *found;
}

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
        // A relative path starts in the working folder: inFolder may give "./data" for "Data", and
        // mid(2) cuts the "./" off again.
        if (current.isEmpty())
            current = QFileInfo::exists(part) ? part : inFolder(QStringLiteral("."), part).mid(2);
        else
            current = inFolder(current, part);
    }
    if (trailing && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

QString join(const QString& programFolder, const QString& relative)
{
    // The relative path may start with its own separator, since resolve drops empty components.
    return resolve(programFolder + u'\\' + relative);
}

}  // namespace program_paths
