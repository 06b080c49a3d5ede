#pragma once

#include "platform/file_error.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include <sys/types.h>

// Writes files whole or not at all, so a failed write leaves the older file as it was. Where the
// folder takes no new file but the file itself is writable, the file is written in place, and a
// failed write puts its old contents back from a copy kept in memory; the copy is kept only up to
// a bound that fits what the file may hold, and a larger file is not written at all.
namespace safe_save {

// The call through which every save puts its bytes on the disk (the system's write). The program
// never changes it; a test replaces it to make the disk fail where it chooses.
struct SystemCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
};
SystemCalls& systemCalls();

// What a file held before a save, kept so that a save that cannot finish can put it back.
class Kept {
public:
    const QString& path() const { return m_path; }
    // False when there was no file at the path: putting back then removes what the save wrote.
    bool existed() const { return m_existed; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    friend file_error::WriteResult keep(const QString& path, qint64 bound, Kept& kept);
    QString m_path;
    bool m_existed = false;
    QByteArray m_bytes;
};

// Keeps what the file at `path` holds, when there is one, in `kept`. A file larger than `bound`, or
// one that cannot be read whole, is not kept: the result says why, and nothing may then be written.
file_error::WriteResult keep(const QString& path, qint64 bound, Kept& kept);

// Writes `contents` to `path`. A file that must be written in place is kept first, up to `bound`.
file_error::WriteResult writeFile(const QString& path, const QByteArray& contents, qint64 bound);

// The same for a file kept before: written in place, its copy in `kept` serves for the put-back.
file_error::WriteResult writeFile(const Kept& kept, const QByteArray& contents);

// Writes `contents` to `path`, where there is no file yet, through a new file beside it renamed into
// place, so that an interrupted run leaves no half-written file under that name. Unlike writeFile it
// does not wait for the disk: for files that can be made again, many of them, where the waiting would
// take longer than making them.
file_error::WriteResult writeNewFile(const QString& path, const QByteArray& contents);

// Puts back what `kept` holds (or removes the file when there was none), and checks that the file
// holds it again. When that fails, oldIntact says whether the file still holds what was written
// over the kept contents, whole.
file_error::WriteResult putBack(const Kept& kept);

// A picture as the bytes of a 24-bit Windows bitmap; nothing when it cannot be encoded
// (WriteFault::NotEncoded).
std::optional<QByteArray> bitmapBytes(const QImage& image);

// The most that a picture file kept for its put-back may hold: the bound of the pictures the
// program reads.
qint64 pictureBound();

// Saves a picture as a 24-bit Windows bitmap over the file kept in `kept`.
file_error::WriteResult writeBitmap(const Kept& kept, const QImage& image);

}  // namespace safe_save
