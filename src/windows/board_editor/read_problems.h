#pragma once

#include "platform/image_list.h"
#include "platform/number_file.h"
#include "tile_library_setup/index_files.h"

#include <QString>
#include <QStringList>

// The lines of a report of what could not be read, shared by start-up and the setup window's loads.
namespace read_problems {

// True when a number file could not be read because nothing of that name is there, as against a file
// that is there but cannot be read (a folder, a pipe, a link that leads nowhere readable, no permission).
bool absent(const number_file::ReadResult& r);

// Adds a line to `problems` when the number file at `path` did not give its `expected` values.
void noteNumberFile(const QString& path, const number_file::ReadResult& r, int expected, QStringList& problems);

// The same for the START and the END index file of an archive folder.
void noteIndexFiles(const index_files::Paths& paths, const index_files::ReadResults& r, QStringList& problems);

// Loads the tile bitmaps at `paths`, named `names`, into `list` (stand-ins for those that hold no picture)
// and adds a line naming the ones of `folder` that hold no picture, each with why.
void loadTiles(const QStringList& paths, const QStringList& names, ImageList& list, const QString& folder,
               QStringList& problems);

// Adds the line of `loadTiles` for pictures already read: `unreadable` names by their positions in
// `names` the files that held no picture, each with why.
void noteUnreadable(const QStringList& names, const QList<picture_file::Unreadable>& unreadable,
                    const QString& folder, QStringList& problems);

}  // namespace read_problems
