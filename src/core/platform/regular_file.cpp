#include "platform/regular_file.h"

#include "platform/file_error.h"
#include "platform/native_name.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

namespace {

// The reason why a file with this status cannot be read as a regular file, or an empty text.
QString kindProblem(const struct stat& st, qint64 maxBytes)
{
    if (S_ISDIR(st.st_mode))
        return file_error::reason(EISDIR, file_error::Operation::Reading);
    if (!S_ISREG(st.st_mode))
        return file_error::notRegularFile();
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return file_error::tooLarge(maxBytes);
    return {};
}

bool refuse(QString* problem, const QString& why)
{
    if (problem)
        *problem = why;
    return false;
}

// A descriptor of `path` (links followed) when it is a regular file of at most `maxBytes` (when not
// negative), with its status in `st`; -1, with the reason, otherwise. The file is opened before its kind
// is known, so the open must not wait (non-blocking: a pipe with no writer, a line with no carrier) nor
// take a terminal. The status judged is that of the very file opened, whatever the path names by now.
int openRegular(const QString& path, qint64 maxBytes, struct stat& st, QString* problem)
{
    const QByteArray native = native_name::encode(path);
    if (native.isEmpty()) {
        refuse(problem, file_error::reason(ENOENT, file_error::Operation::Reading));
        return -1;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A pipe or a folder that may not be opened is told as what it is, not as a missing permission.
        const int error = errno;
        const QString why = ::stat(native.constData(), &st) == 0 ? kindProblem(st, maxBytes) : QString();
        refuse(problem, why.isEmpty() ? file_error::reason(error, file_error::Operation::Reading) : why);
        return -1;
    }
    const QString why = ::fstat(fd, &st) != 0 ? file_error::reason(errno, file_error::Operation::Reading)
                                              : kindProblem(st, maxBytes);
    if (why.isEmpty())
        return fd;
    ::close(fd);
    refuse(problem, why);
    return -1;
}

}  // namespace

bool open(QFile& file, const QString& path, qint64 maxBytes, QString* problem)
{
    struct stat st {};
    const int fd = openRegular(path, maxBytes, st, problem);
    if (fd < 0)
        return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return refuse(problem, file_error::reason(0, file_error::Operation::Reading));
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* problem)
{
    struct stat st {};
    const int fd = openRegular(path, maxBytes, st, problem);
    if (fd < 0)
        return std::nullopt;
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
        refuse(problem, file_error::reason(error, file_error::Operation::Reading));
        return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

}  // namespace regular_file
