/*
 * Moves the START and END indices of the tile types between columns 1 and 2 of a table and two
 * text files. inFolder picks the pair of file names for an archive, read fills both columns, and
 * write sends them back, START first.
 */
#include "tile_library_setup/index_files.h"

#include "platform/program_paths.h"

namespace index_files {

namespace {

constexpr int TypeRows = 10;

void fillColumn(TipoList& tipo, int column, const QList<int16_t>& values)
{
    // Rows count from 1 and the list from 0: with three values, row 3 takes values[2] and rows 4
    // to 10 become 0.
    for (int i = 1; i <= TypeRows; ++i)
        tipo[i][column] = i <= values.size() ? values[i - 1] : int16_t(0);
}

QList<int16_t> column(const TipoList& tipo, int column)
{
    QList<int16_t> values;
    for (int i = 1; i <= TypeRows; ++i)
        values << tipo[i][column];
    return values;
}

}  // namespace

Paths inFolder(const QString& folder, int16_t archiveKind)
{
    const bool archiveA = archiveKind == 0;
    return {program_paths::inFolder(folder, archiveA ? QStringLiteral("indiceliststart.txt") : QStringLiteral("indiceliststarttrs.txt")),
            program_paths::inFolder(folder, archiveA ? QStringLiteral("indicelistend.txt") : QStringLiteral("indicelistendtrs.txt"))};
}

ReadResults read(const Paths& paths, TipoList& tipo)
{
    ReadResults r{number_file::read(paths.start, TypeRows), number_file::read(paths.end, TypeRows)};
    fillColumn(tipo, 1, r.start.values);
    fillColumn(tipo, 2, r.end.values);
    return r;
}

WriteResult write(const Paths& paths, const TipoList& tipo)
{
    if (const file_error::WriteResult r = number_file::write(paths.start, column(tipo, 1)); !r.ok())
        return {Written::Neither, r};
    // The START file is already written here, so a failure leaves the two files from different
    // saves.
    if (const file_error::WriteResult r = number_file::write(paths.end, column(tipo, 2)); !r.ok())
        return {Written::StartOnly, r};
    return {Written::Both, {}};
}

}  // namespace index_files
