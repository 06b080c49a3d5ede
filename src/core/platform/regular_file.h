#pragma once

#include "platform/file_error.h"

#include <QByteArray>
#include <QString>

class QFile;

// Opening files for reading only when they are regular files, so that a pipe, a device or a folder
// in a file's place never holds the program nor fills its memory.
namespace regular_file {

// Opens `path` (links followed) for reading into `file`. A path that is no regular file, or one
// larger than `maxBytes` (when not negative), is refused, and the result says why.
file_error::ReadResult open(QFile& file, const QString& path, qint64 maxBytes);

// The whole contents of a regular file, or why there are none.
struct [[nodiscard]] Contents {
    QByteArray bytes;  // empty when the file could not be read
    file_error::ReadResult result;

    bool ok() const { return result.ok(); }
};

// The whole contents of a regular file of at most `maxBytes`.
Contents read(const QString& path, qint64 maxBytes);

}  // namespace regular_file
