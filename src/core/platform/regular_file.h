#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Opening files for reading only when they are regular files, so that a pipe, a device or a folder
// in a file's place never holds the program nor fills its memory.
namespace regular_file {

// Opens `path` (links followed) for reading into `file`. A path that is no regular file, or one
// larger than `maxBytes` (when not negative), is refused: false, with the Italian reason in `problem`.
bool open(QFile& file, const QString& path, qint64 maxBytes, QString* problem = nullptr);

// The whole contents of a regular file of at most `maxBytes`; nothing, with the reason, otherwise.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* problem = nullptr);

}  // namespace regular_file
