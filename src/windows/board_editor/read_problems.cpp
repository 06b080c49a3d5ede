/*
 * Turns the results of reading index files and tile pictures into lines of a report for the user.
 * Each function appends to the caller's list and adds nothing when all went well, so an empty list
 * means there is nothing to report.
 */
#include "board_editor/read_problems.h"

#include "platform/common_dialog.h"
#include "platform/file_error.h"
#include "platform/native_name.h"

bool read_problems::absent(const number_file::ReadResult& r)
{
    // Both tests are needed: the Missing status also covers a file that exists but cannot be read,
    // which gets a line with the reason instead.
    return r.status == number_file::Status::Missing && r.file.missing();
}

void read_problems::noteNumberFile(const QString& path, const number_file::ReadResult& r, int expected, QStringList& problems)
{
    switch (r.status) {
    case number_file::Status::Complete: break;
    case number_file::Status::Missing:
        if (absent(r))
            problems << QStringLiteral("- manca il file %1").arg(shownPath(path));
        else
            problems << QStringLiteral("- non si può leggere il file %1: %2").arg(shownPath(path), file_error::reason(r.file));
        break;
    case number_file::Status::Short:
        problems << QStringLiteral("- il file %1 contiene solo %2 valori su %3").arg(shownPath(path)).arg(r.values.size()).arg(expected);
        break;
    case number_file::Status::OutOfRange:
        problems << QStringLiteral("- il file %1 contiene alla riga %2 un valore fuori dall'intervallo -32768..32767")
                        .arg(shownPath(path))
                        .arg(r.values.size() + 1);
        break;
    }
    // Tested apart from the status, because texts read as 0 do not stop the reading: a complete
    // file can get this line, and a short one can get two.
    if (r.notNumbers == 1)
        problems << QStringLiteral("- il file %1 contiene un valore che non è un numero, letto come 0").arg(shownPath(path));
    else if (r.notNumbers > 1)
        problems << QStringLiteral("- il file %1 contiene %2 valori che non sono numeri, letti come 0")
                        .arg(shownPath(path))
                        .arg(r.notNumbers);
}

void read_problems::noteIndexFiles(const index_files::Paths& paths, const index_files::ReadResults& r, QStringList& problems)
{
    // Ten values are expected in each file, one for each tile type.
    noteNumberFile(paths.start, r.start, 10, problems);
    noteNumberFile(paths.end, r.end, 10, problems);
}

void read_problems::loadTiles(const QStringList& paths, const QStringList& names, ImageList& list,
                              const QString& folder, QStringList& problems)
{
    noteUnreadable(names, picture_file::loadArchive(paths, list), folder, problems);
}

void read_problems::noteUnreadable(const QStringList& names, const QList<picture_file::Unreadable>& failed,
                                   const QString& folder, QStringList& problems)
{
    QStringList unreadable;
    // The position indexes `names`, so that list must run in the same order as the paths that were
    // loaded.
    for (const picture_file::Unreadable& file : failed)
        unreadable << QStringLiteral("%1 (%2)").arg(native_name::shown(names[file.position]), file_error::reason(file.why));
    if (!unreadable.isEmpty())
        problems << QStringLiteral("- in %1 questi file non contengono un'immagine leggibile: %2")
                        .arg(shownPath(folder), unreadable.join(QStringLiteral(", ")));
}
