#include "platform/regular_file.h"

#include "platform/native_name.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

using file_error::ReadFault;
using file_error::ReadResult;

namespace {

// Why a file with this status cannot be read as a regular file; ok when it can.
ReadResult kindProblem(const struct stat& st, qint64 maxBytes)
{
    if (S_ISDIR(st.st_mode))
        return {ReadFault::System, EISDIR};
    if (!S_ISREG(st.st_mode))
        return {ReadFault::NotRegularFile};
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return {ReadFault::TooLarge, 0, maxBytes};
    return {};
}

// A descriptor of `path` (links followed) when it is a regular file of at most `maxBytes` (when not
// negative), with its status in `st`; -1, with the reason in `why`, otherwise. The file is opened before
// its kind is known, so the open must not wait (non-blocking: a pipe with no writer, a line with no
// carrier) nor take a terminal. The status judged is that of the very file opened, whatever the path
// names by now.
int openRegular(const QString& path, qint64 maxBytes, struct stat& st, ReadResult& why)
{
    const QByteArray native = native_name::encode(path);
    if (native.isEmpty()) {
        why = {ReadFault::System, ENOENT};
        return -1;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A pipe or a folder that may not be opened is told as what it is, not as a missing permission.
        const int error = errno;
        why = ::stat(native.constData(), &st) == 0 ? kindProblem(st, maxBytes) : ReadResult{};
        if (why.ok())
            why = {ReadFault::System, error};
        return -1;
    }
    why = ::fstat(fd, &st) != 0 ? ReadResult{ReadFault::System, errno} : kindProblem(st, maxBytes);
    if (why.ok())
        return fd;
    ::close(fd);
    return -1;
}

}  // namespace

ReadResult open(QFile& file, const QString& path, qint64 maxBytes)
{
    struct stat st {};
    ReadResult why;
    const int fd = openRegular(path, maxBytes, st, why);
    if (fd < 0)
        return why;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    ::close(fd);
    return {ReadFault::System, 0};
}

Contents read(const QString& path, qint64 maxBytes)
{
    struct stat st {};
    Contents contents;
    const int fd = openRegular(path, maxBytes, st, contents.result);
    if (fd < 0)
        return contents;
    // What the file held when it was opened, in one read: a regular file never makes a non-blocking read
    // wait, and one that grows meanwhile still stops at the size that was judged.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    int error = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n > 0)
            got += n;
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error != 0) {
        contents.result = {ReadFault::System, error};
        return contents;
    }
    bytes.truncate(got);
    contents.bytes = std::move(bytes);
    return contents;
}

}  // namespace regular_file
