#pragma once

#include "platform/file_error.h"

#include <QList>
#include <QString>
#include <cstdint>

// The editor's number files: one decimal 16-bit value per line, every line ended by CR LF.
namespace number_file {

enum class Status {
    Complete,    // every expected value was read
    Missing,     // no regular file could be opened there; nothing was read
    Short,       // the file ended before the expected count
    OutOfRange,  // a value outside -32768..32767 stopped the reading
};

struct ReadResult {
    QList<int16_t> values;        // the values read, in file order; never more than expected
    Status status = Status::Complete;
    file_error::ReadResult file;  // with Missing: why no file could be read there
    int notNumbers = 0;           // values read as 0 because their text held no number
};

// Reads at most `expected` values. A line end or a comma ends a value, blanks before it are skipped,
// empty lines are passed over, a text that is no number reads as 0, a fraction rounds half to even.
ReadResult read(const QString& path, int expected);

// The same rules applied to bytes already in memory.
ReadResult parse(const QByteArray& contents, int expected);

// The written form of a list of values.
QByteArray format(const QList<int16_t>& values);

// The most bytes that a file of `expected` values is taken to hold: what the reader reads of it, and
// what a write in place keeps of the file it replaces.
qint64 sizeBound(int expected);

// Writes atomically (see safe_save).
file_error::WriteResult write(const QString& path, const QList<int16_t>& values);

}  // namespace number_file
