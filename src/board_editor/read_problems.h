#pragma once

#include "platform/number_file.h"

#include <QString>
#include <QStringList>

// The lines of a report of what could not be read, shared by start-up and the setup window's loads.
namespace read_problems {

// Adds a line to `problems` when the number file at `path` did not give its `expected` values.
void noteNumberFile(const QString& path, const number_file::ReadResult& r, int expected, QStringList& problems);

// Adds a line naming the tile bitmaps of `folder` that hold no picture, when there are any.
void noteUnreadableTiles(const QString& folder, const QStringList& names, QStringList& problems);

}  // namespace read_problems
