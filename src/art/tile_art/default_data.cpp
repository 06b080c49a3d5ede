/*
 * Completes a program folder step by step: it copies the source tree, makes the map folder, then
 * paints the bitmaps and writes the index files of two tile archives. A file that already exists
 * is skipped at each step, so a run after a failed one does just the work still open. Every step
 * hands back an empty text or an Italian message, and the first message ends the run.
 */
#include "tile_art/default_data.h"

#include "tile_art/tile_art.h"

#include "platform/file_error.h"
#include "platform/image_list.h"
#include "platform/number_file.h"
#include "platform/program_paths.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "tile_library_setup/index_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tile_art {

namespace {

QString copyMissingFiles(const QString& sourceFolder, const QString& programFolder)
{
    const QDir source(sourceFolder);
    if (!source.exists())
        return QStringLiteral("Cartella sorgente non trovata: %1").arg(sourceFolder);
    QDirIterator it(sourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = program_paths::join(programFolder, source.relativeFilePath(from));
        // Tested before the folder is made and the source is read, so a file already there is
        // neither replaced nor costs a read.
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return QStringLiteral("Impossibile creare la cartella %1").arg(QFileInfo(target).absolutePath());
        // Widened to qint64 before the multiplication, since a limit of 2048 MB would already
        // overflow a 32-bit int. The limit holds for each copied file, not just for pictures.
        const regular_file::Contents contents = regular_file::read(from, qint64(picture_file::PictureLimitMB) * 1024 * 1024);
        if (!contents.ok())
            return QStringLiteral("Impossibile leggere %1: %2").arg(from, file_error::reason(contents.result));
        const file_error::WriteResult written = safe_save::writeFile(target, contents.bytes, safe_save::pictureBound());
        if (!written.ok())
            return QStringLiteral("Impossibile scrivere %1: %2").arg(target, file_error::reason(written));
    }
    return {};
}

// A bitmap that is not there yet; not waited for on the disk, as 240 small files would take longer
// to wait for than to paint.
file_error::WriteResult writeNewBitmap(const QString& path, const QImage& image)
{
    const std::optional<QByteArray> bytes = safe_save::bitmapBytes(image);
    return bytes ? safe_save::writeNewFile(path, *bytes) : file_error::WriteResult{file_error::WriteFault::NotEncoded};
}

struct DefaultArchive {
    const char* folder;
    QChar prefix;
    int16_t kind;  // which archive's index file names the folder holds
    Archive (*make)();
};

QString writeArchiveFolder(const QString& programFolder, const DefaultArchive& entry)
{
    const QString folder = program_paths::join(programFolder, QString::fromLatin1(entry.folder));
    if (!QDir().mkpath(folder))
        return QStringLiteral("Impossibile creare la cartella %1").arg(folder);

    const int count = TypeCount * PicturesPerType;
    QList<int> missing;
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        // Number 7 with prefix a gives a007.bmp. The path is stored for present and missing
        // numbers alike, so number i is found at paths[i - 1]; the other list holds numbers, not
        // positions.
        const QString name = QStringLiteral("%1%2.bmp").arg(entry.prefix).arg(i, 3, 10, QLatin1Char('0'));
        paths.append(program_paths::resolve(folder + u'/' + name));
        if (!QFileInfo::exists(paths.last()))
            missing.append(i);
    }
    Archive archive;
    // Without a gap nothing is painted at all; a single missing bitmap still paints the whole
    // archive, as make() has no smaller unit.
    if (!missing.isEmpty())
        archive = entry.make();
    for (int i : missing) {
        const file_error::WriteResult written = writeNewBitmap(paths[i - 1], archive.images[i - 1]);
        if (!written.ok())
            return QStringLiteral("Impossibile scrivere %1: %2").arg(paths[i - 1], file_error::reason(written));
    }

    // First and last picture number of each type, counted from 1 like the file names: type 0 has 1
    // to 12, type 1 has 13 to 24. buildArchive orders its images by the same rule, so the two must
    // change together.
    QList<int16_t> start, end;
    for (int type = 0; type < TypeCount; ++type) {
        start.append(int16_t(1 + PicturesPerType * type));
        end.append(int16_t(PicturesPerType + PicturesPerType * type));
    }
    const index_files::Paths index = index_files::inFolder(folder, entry.kind);
    const QPair<QString, QList<int16_t>> indexFiles[] = {{index.start, start}, {index.end, end}};
    for (const auto& [path, values] : indexFiles) {
        if (QFileInfo::exists(path))
            continue;
        const file_error::WriteResult written = number_file::write(path, values);
        if (!written.ok())
            return QStringLiteral("Impossibile scrivere %1: %2").arg(path, file_error::reason(written));
    }
    return {};
}

}  // namespace

QString writeDefaultData(const QString& sourceFolder, const QString& programFolder)
{
    if (programFolder.isEmpty())
        return QStringLiteral("Cartella del programma non indicata");
    if (!QDir().mkpath(programFolder))
        return QStringLiteral("Impossibile creare la cartella %1").arg(programFolder);
    // The copy goes before the painting, so that bitmaps and index files found in the source win
    // and the archives below fill just the gaps. An empty source folder leaves the copy out.
    if (!sourceFolder.isEmpty()) {
        const QString error = copyMissingFiles(sourceFolder, programFolder);
        if (!error.isEmpty())
            return error;
    }
    const QString maps = program_paths::join(programFolder, QStringLiteral("\\Archivio"));
    if (!QDir().mkpath(maps))
        return QStringLiteral("Impossibile creare la cartella %1").arg(maps);
    const DefaultArchive archives[] = {
        {"\\BMP\\archivio_A1", u'a', 0, archiveA},
        {"\\BMP\\archivio_B1", u'b', 1, archiveB},
    };
    for (const DefaultArchive& entry : archives) {
        const QString error = writeArchiveFolder(programFolder, entry);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

}  // namespace tile_art
