/*
 * Maps paths written with backslashes and in any letter case onto names found on disk. A joined
 * path is split into components, and each name is looked up in the folder resolved so far, so a
 * folder spelled in another case does not end the search below it.
 */
#include "platform/program_paths.h"

#include "platform/file_list.h"
#include "platform/native_name.h"

#include <QCoreApplication>
#include <QStringList>

#include <climits>
#include <unistd.h>

namespace program_paths {

QString inFolder(const QString& folder, const QString& name)
{
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString exact = prefix + name;
    if (native_name::exists(exact))
        return exact;
    const QStringList entries = file_list::entries(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QString* found = nullptr;
    for (const QString& entry : entries) {
        // Of several spellings the smallest by nameLess wins, so the order of the listing does not
        // matter.
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (!found || file_list::nameLess(entry, *found)))
            found = &entry;
    }
    if (!found)
        return exact;
    return prefix + *found;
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
        // Dot components have no case to match, so they are appended without a lookup.
        if (part == u"." || part == u"..") {
            current = current.isEmpty() ? part : (current.endsWith(u'/') ? current + part : current + u'/' + part);
            continue;
        }
        // A relative path is looked up in ".", and mid(2) drops the "./" again: "./Data" becomes
        // "Data".
        if (current.isEmpty())
            current = inFolder(QStringLiteral("."), part).mid(2);
        else
            current = inFolder(current, part);
    }
    if (trailing && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

QString programFolder()
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", target, sizeof target);
    // readlink adds no terminator and cuts a long target silently, so a full buffer counts as a
    // failure.
    if (length <= 0 || length >= ssize_t(sizeof target))
        return QCoreApplication::applicationDirPath();
    const QString program = native_name::decode(target, length);
    const qsizetype slash = program.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : program.left(slash);
}

QString join(const QString& programFolder, const QString& relative)
{
    return resolve(programFolder + u'\\' + relative);
}

}  // namespace program_paths
