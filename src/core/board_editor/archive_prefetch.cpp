#include "board_editor/archive_prefetch.h"

#include "platform/file_list.h"
#include "platform/program_paths.h"

#include <QDir>

#include <algorithm>

TileFiles tileFiles(const QString& folder, const QStringList& listed)
{
    TileFiles tiles;
    const QDir dir(folder);
    for (const QString& name : listed) {
        if (!file_list::isTileBitmap(name))
            continue;
        tiles.names << name;
        // The name comes from the folder's own listing, so only the folder needed resolving.
        tiles.paths << dir.filePath(name);
    }
    return tiles;
}

ArchivePrefetch::ArchivePrefetch(const QStringList& folders)
{
    m_reading = std::async(std::launch::async, [folders] {
        std::vector<Archive> archives;
        for (const QString& written : folders) {
            Archive a;
            a.folder = program_paths::resolve(written);
            a.paths = tileFiles(a.folder, file_list::files(a.folder)).paths;
            a.unreadable = picture_file::loadArchive(a.paths, a.list);
            archives.push_back(std::move(a));
        }
        return archives;
    });
}

void ArchivePrefetch::wait()
{
    // The reading is taken once: after it the future no longer holds it.
    if (!m_reading.valid())
        return;
    try {
        m_archives = m_reading.get();
    } catch (...) {
        // Whatever stopped the thread, start-up reads the folders itself.
    }
}

std::optional<ArchivePrefetch::Archive> ArchivePrefetch::take(const QString& folder, const QStringList& paths)
{
    wait();
    const auto read = std::find_if(m_archives.begin(), m_archives.end(),
                                   [&](const Archive& a) { return a.folder == folder && a.paths == paths; });
    if (read == m_archives.end())
        return std::nullopt;
    std::optional<Archive> taken(std::move(*read));
    m_archives.erase(read);
    return taken;
}
