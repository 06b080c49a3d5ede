/*
 * Fills the editor's tables from files under the data, program and BMP folders, and writes the
 * stock back. Number files pass through readInto, which puts the values into slots counted from 1;
 * the index lists and the tile pictures come in through LoadArchives. Failed reads are gathered as
 * lines of text in m_startupProblems while loading goes on, whereas a failed stock save is told at
 * once in a dialog.
 */
#include "board_editor/form1.h"

#include "board_editor/archive_prefetch.h"
#include "board_editor/board_geometry.h"
#include "board_editor/read_problems.h"
#include "platform/common_dialog.h"
#include "platform/file_error.h"
#include "platform/file_list.h"
#include "platform/file_list_box.h"
#include "platform/number_file.h"
#include "platform/program_paths.h"
#include "tile_library_setup/index_files.h"

#include <QDir>

namespace {

// The default archive folders inside the BMP folder.
constexpr const char* DefaultArchiveA = "archivio_a1\\";
constexpr const char* DefaultArchiveB = "archivio_b1\\";

}  // namespace

// Reads `expected` values into slots 1..expected of `target` through `assign`; notes what was wrong.
template <class Assign>
static void readInto(const QString& path, int expected, Assign assign, QStringList& problems)
{
    // A short read gives fewer values: with 3 of 10 read, slots 1 to 3 are assigned and 4 to 10
    // keep what they held.
    const number_file::ReadResult r = number_file::read(path, expected);
    for (int i = 0; i < r.values.size(); ++i)
        assign(i + 1, r.values[i]);
    read_problems::noteNumberFile(path, r, expected, problems);
}

void Form1::LoadCellCentres()
{
    readInto(program_paths::resolve(m.DataFolder + QStringLiteral("\\pavimox.txt")), Module1::CellCount,
             [this](int i, int16_t v) { m.CellX[i] = v; }, m_startupProblems);
    readInto(program_paths::resolve(m.DataFolder + QStringLiteral("\\pavimoy.txt")), Module1::CellCount,
             [this](int i, int16_t v) { m.CellY[i] = v; }, m_startupProblems);
    // The check needs both coordinates, so it runs after both files are in. An unusable cell keeps
    // its values and is only reported; the drawing loops ask usableCentre again and skip it.
    for (int n = 1; n <= Module1::CellCount; ++n) {
        if (!board_geometry::usableCentre(m, n))
            m_startupProblems << QStringLiteral("- il centro della cella %1 letto da pavimox.txt e pavimoy.txt (%2, %3) cade fuori dal tavolo: la cella non si può usare")
                                     .arg(n)
                                     .arg(m.CellX[n])
                                     .arg(m.CellY[n]);
    }
}

void Form1::LoadStock()
{
    // A new map reads the stock again; what it lacks then was already told at start-up.
    QStringList ignored;
    // Both choices are lvalues of one type, so the reference reaches the member itself and the
    // notes are not lost in a copy.
    readInto(program_paths::resolve(m.DataFolder + QStringLiteral("\\Pavdispo.txt")), Module1::TileTypeCount,
             [this](int i, int16_t v) { m.AvailableCount[i] = v; }, m_startingUp ? m_startupProblems : ignored);
}

void Form1::SaveStock()
{
    // Slot 1 goes out first, the order in which LoadStock reads the values back.
    QList<int16_t> values;
    for (int k = 1; k <= 10; ++k)
        values << m.AvailableCount[k];
    const QString path = program_paths::resolve(m.DataFolder + QStringLiteral("\\Pavdispo.txt"));
    const file_error::WriteResult written = number_file::write(path, values);
    if (!written.ok()) {
        tellWriteFailure(CommonDialog1, this, QStringLiteral("PAVIMO_pro"), QStringLiteral("le disponibilità in"), path,
                         written,
                         written.oldIntact
                             ? QStringLiteral("Il file precedente non è stato modificato; i valori restano in memoria.")
                             : file_error::incomplete(shownPath(path), QStringLiteral("le disponibilità che si volevano salvare"))
                                   + QStringLiteral(" I valori restano in memoria."));
    }
}

void Form1::LoadTipoListA()
{
    const index_files::Paths files = index_files::inFolder(program_paths::join(ProgramFolder, QStringLiteral("\\bmp\\archivio_a1")), 0);
    // The read runs as an argument: it fills TipoListA, and its outcome goes straight to the
    // problem notes.
    read_problems::noteIndexFiles(files, index_files::read(files, m.TipoListA), m_startupProblems);
}

void Form1::LoadTipoListB()
{
    const index_files::Paths files = index_files::inFolder(program_paths::join(ProgramFolder, QStringLiteral("\\bmp\\archivio_b1")), 1);
    read_problems::noteIndexFiles(files, index_files::read(files, m.TipoListB), m_startupProblems);
}

// The closing backslash matters: the archive folder names are appended with no separator, so C:\P
// leads to C:\P\BMP\archivio_a1\.
QString Form1::BmpFolderOf(const QString& programFolder)
{
    return programFolder + QStringLiteral("\\BMP\\");
}

QStringList Form1::DefaultArchiveFolders(const QString& programFolder)
{
    const QString bmp = BmpFolderOf(programFolder);
    return {bmp + QLatin1String(DefaultArchiveA), bmp + QLatin1String(DefaultArchiveB)};
}

// Only the pointer is kept, so the prefetch must still exist when LoadArchives runs, and must be
// set before that to have an effect. With null, LoadArchives loads the tiles itself.
void Form1::UseArchivePrefetch(ArchivePrefetch* prefetch)
{
    m_archivePrefetch = prefetch;
}

void Form1::LoadArchives()
{
    LoadTipoListA();
    LoadTipoListB();

    auto load = [this](const QString& folderPath, ImageList& list) {
        // Emptied first, so a folder that cannot be read leaves an empty archive, not the earlier
        // tiles.
        list.Clear();
        const QString folder = program_paths::resolve(folderPath);
        File1->setPath(folder);
        if (const file_error::ReadResult listed = file_error::folderProblem(folder); !listed.ok()) {
            if (listed.missing())
                m_startupProblems << QStringLiteral("- manca la cartella %1").arg(shownPath(folder));
            else
                m_startupProblems << QStringLiteral("- non si può leggere la cartella %1: %2")
                                         .arg(shownPath(folder), file_error::reason(listed));
            return;
        }
        QStringList listing;
        for (int i = 0; i < File1->listCount(); ++i)
            listing << File1->list(i);
        const TileFiles tiles = tileFiles(folder, listing);
        if (m_archivePrefetch) {
            // The prefetched archive is asked for by folder and by the paths just listed; when
            // take returns nothing, control falls through to loading the files here.
            if (std::optional<ArchivePrefetch::Archive> read = m_archivePrefetch->take(folder, tiles.paths)) {
                list = std::move(read->list);
                read_problems::noteUnreadable(tiles.names, read->unreadable, folder, m_startupProblems);
                return;
            }
        }
        read_problems::loadTiles(tiles.paths, tiles.names, list, folder, m_startupProblems);
    };
    load(m.BmpFolder + QLatin1String(DefaultArchiveA), ImageList1);
    load(m.BmpFolder + QLatin1String(DefaultArchiveB), ImageList2);
}
