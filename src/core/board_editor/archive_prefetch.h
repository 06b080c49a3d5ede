#pragma once

#include "platform/image_list.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <future>
#include <optional>
#include <vector>

// The tile bitmaps among the files listed in an archive folder, by name and by full path, in the
// listing's order: the files that start-up and the prefetch below read.
struct TileFiles {
    QStringList names;
    QStringList paths;
};
TileFiles tileFiles(const QString& folder, const QStringList& listed);

// The default archives' tile bitmaps, decoded on a thread of their own while the main window is
// built, so that start-up finds them ready instead of reading them while the user waits. Start-up
// takes an archive only when its folder still lists the very files read here; otherwise it reads
// the folder itself.
class ArchivePrefetch {
public:
    // What one folder's tile bitmaps gave: the pictures in order, and the files that held none.
    struct Archive {
        QString folder;
        QStringList paths;
        ImageList list;
        QList<picture_file::Unreadable> unreadable;
    };

    // Starts reading `folders`, written as the editor writes them (program folder & "\BMP\...").
    // The object waits for the reading when it goes (the thread's future does).
    explicit ArchivePrefetch(const QStringList& folders);

    ArchivePrefetch(const ArchivePrefetch&) = delete;
    ArchivePrefetch& operator=(const ArchivePrefetch&) = delete;

    // Waits until every folder has been read.
    void wait();

    // The archive read from the resolved `folder` when its tile bitmaps were exactly `paths`; each
    // archive is handed out once.
    std::optional<Archive> take(const QString& folder, const QStringList& paths);

private:
    std::future<std::vector<Archive>> m_reading;
    std::vector<Archive> m_archives;
};
