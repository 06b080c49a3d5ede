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

}  // namespace

bool open(QFile& file, const QString& path, qint64 maxBytes, QString* problem)
{
    const QByteArray native = native_name::encode(path);
    struct stat st {};
    // The kind is judged before opening, since opening a pipe or a device can wait or act on it.
    if (native.isEmpty())
        return refuse(problem, file_error::reason(ENOENT, file_error::Operation::Reading));
    if (::stat(native.constData(), &st) != 0)
        return refuse(problem, file_error::reason(errno, file_error::Operation::Reading));
    if (const QString why = kindProblem(st, maxBytes); !why.isEmpty())
        return refuse(problem, why);
    // Non-blocking, in case the path was swapped for a pipe since; the opened file is judged again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(problem, file_error::reason(errno, file_error::Operation::Reading));
    QString why;
    if (::fstat(fd, &st) != 0)
        why = file_error::reason(errno, file_error::Operation::Reading);
    else
        why = kindProblem(st, maxBytes);
    if (why.isEmpty()) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        why = file_error::reason(0, file_error::Operation::Reading);
    }
    ::close(fd);
    return refuse(problem, why);
}

std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* problem)
{
    QFile file;
    if (!open(file, path, maxBytes, problem))
        return std::nullopt;
    // A file that grows while it is read still stops at the bound.
    errno = 0;
    QByteArray bytes = file.read(maxBytes < 0 ? file.size() : maxBytes);
    if (file.error() != QFileDevice::NoError) {
        refuse(problem, file_error::reason(errno, file_error::Operation::Reading));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace regular_file
