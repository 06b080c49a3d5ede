#pragma once

#include <QString>

// Why a file could not be read or written, in the Italian words that every message shows.
namespace file_error {

enum class Operation { Reading, Writing };

// The phrase for the errno value that a failed file call left (a clause in lower case, no final
// point: "il disco è pieno"); a value without a phrase of its own gets a generic one.
QString reason(int errnoValue, Operation operation);

// A path that exists but is neither a regular file nor a folder: a pipe, a device, a socket.
QString notRegularFile();

// A regular file larger than what it may hold for its reader.
QString tooLarge(qint64 bound);

// The same clause as a sentence of its own, for a message box: first letter upper case, final point.
QString sentence(const QString& clause);

// Why the folder at `path` cannot be listed, or an empty text when it can.
QString folderProblem(const QString& path);

// Why a file cannot be saved under a name that holds bytes that are not valid characters: our own
// listings and readers keep such a name, Qt's writers cannot.
QString unsavableName();

}  // namespace file_error
