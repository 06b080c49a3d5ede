#include "platform/safe_save.h"

#include "platform/image_list.h"
#include "platform/native_name.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safe_save {

SystemCalls& systemCalls()
{
    static SystemCalls calls{::write};
    return calls;
}

namespace {

using file_error::WriteFault;
using file_error::WriteResult;

WriteResult failed(int code, bool oldIntact = true)
{
    return {WriteFault::System, code, 0, oldIntact};
}

// An open file, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes it now; false, with errno set, when the close reports a write that failed.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The file that a save of `path` writes: a symbolic link is followed to the file it names, which is
// replaced rather than the link.
QByteArray finalPath(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return native_name::encode(info.isSymLink() ? QFileInfo(path).absoluteFilePath() : info.absoluteFilePath());
}

// Writes all of `bytes` at the file's offset, through the replaceable write call. `touched` is set
// once any byte has reached the file, so that a write that fails is known to have changed it or not.
bool writeAll(int fd, const QByteArray& bytes, bool& touched)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = systemCalls().write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0)
            touched = true;
        if (n <= 0) {
            if (n == 0)
                errno = 0;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Makes the open file hold exactly `bytes`, down to the disk. The file is not emptied first, so
// that no room it held is given up before the new bytes are written. `touched` tells whether the
// file may have changed, also when this fails.
bool overwrite(int fd, const QByteArray& bytes, bool& touched)
{
    touched = false;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, bytes, touched))
        return false;
    touched = true;
    return ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
}

// True when the open file holds exactly `bytes`; read back piece by piece, so that no second copy
// of a large file is made.
bool holds(int fd, const QByteArray& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != bytes.size())
        return false;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::pread(fd, piece.data(), size_t(qMin(piece.size(), bytes.size() - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || std::memcmp(piece.constData(), bytes.constData() + at, size_t(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

// Writes `contents` into the file itself. When that fails, `restore` (the kept contents) is written
// back and checked; without it (a put-back being written) the file then holds incomplete contents.
WriteResult writeInPlace(const QByteArray& target, const QByteArray& contents, const QByteArray* restore)
{
    Descriptor fd(::open(target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return failed(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return failed(errno);
    if (!S_ISREG(st.st_mode))
        return {WriteFault::NotRegularFile};
    bool touched = false;
    if (overwrite(fd.get(), contents, touched) && (restore || holds(fd.get(), contents)))
        return {};
    const int error = errno;
    if (!restore)
        return failed(error, !touched);
    // The put-back's own failure shows in what the file holds afterwards.
    [[maybe_unused]] const bool rewritten = overwrite(fd.get(), *restore, touched);
    return failed(error, holds(fd.get(), *restore));
}

// A new file beside `target`, under a hidden name of its own; -1 with errno set when none can be made.
int createBeside(const QByteArray& target, QByteArray& name)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray prefix = target.left(slash + 1) + '.' + target.mid(slash + 1) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes `contents` into `fd`, the new file `temporary`, and renames it over `target`: when `durable`,
// only once its bytes are on the disk. The new file is removed when any step fails.
WriteResult moveInto(Descriptor& fd, const QByteArray& temporary, const QByteArray& target, const QByteArray& contents,
                     bool durable)
{
    bool touched = false;
    if (!writeAll(fd.get(), contents, touched) || (durable && ::fsync(fd.get()) != 0) || !fd.close()
        || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return failed(error);
    }
    return {};
}

// Replaces the file at `path` with `contents` through a new file beside it, renamed over it once it
// is whole on the disk. Where the folder takes no new file, the file is written in place: `kept`
// holds its earlier contents to put back, or they are kept here within `bound`, or (with neither,
// for a put-back) nothing is put back.
WriteResult replace(const QString& path, const QByteArray& contents, const Kept* kept, std::optional<qint64> bound)
{
    // The link-following and the messages go through Qt, which would spell such a name otherwise.
    if (native_name::holdsRawBytes(path))
        return {WriteFault::UnsavableName};
    const QByteArray target = finalPath(path);
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        return failed(EISDIR);
    // A file that may not be written is left alone, also where its folder would take its replacement.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return failed(errno);
    QByteArray temporary;
    Descriptor fd(createBeside(target, temporary));
    if (fd.get() < 0) {
        const int error = errno;
        // A folder that takes no new file (a shared install) still lets a writable file be written in place.
        if (error != EACCES || !exists || (kept && !kept->existed()))
            return failed(error);
        if (kept)
            return writeInPlace(target, contents, &kept->bytes());
        if (!bound)
            return writeInPlace(target, contents, nullptr);
        Kept own;
        if (const WriteResult result = keep(path, *bound, own); !result.ok())
            return result;
        return writeInPlace(target, contents, &own.bytes());
    }
    if (exists)
        ::fchmod(fd.get(), st.st_mode & 07777);
    return moveInto(fd, temporary, target, contents, true);
}

}  // namespace

WriteResult keep(const QString& path, qint64 bound, Kept& kept)
{
    kept = Kept();
    kept.m_path = path;
    if (native_name::holdsRawBytes(path))
        return {WriteFault::UnsavableName};
    const QByteArray native = native_name::encode(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        // Nothing there is nothing to keep; a folder that is missing is told by the write.
        return errno == ENOENT ? WriteResult{} : failed(errno);
    if (S_ISDIR(st.st_mode))
        return failed(EISDIR);
    // The reader judges the kind and the size of the very file it opens, whatever the path names by now.
    regular_file::Contents contents = regular_file::read(path, bound);
    switch (contents.result.fault) {
    case file_error::ReadFault::None:
        break;
    case file_error::ReadFault::NotRegularFile:
        return {WriteFault::NotRegularFile};
    case file_error::ReadFault::TooLarge:
        return {WriteFault::TooLargeToKeep, 0, bound};
    default:
        return {WriteFault::NotKept, contents.result.code};
    }
    kept.m_existed = true;
    kept.m_bytes = std::move(contents.bytes);
    return {};
}

WriteResult writeFile(const QString& path, const QByteArray& contents, qint64 bound)
{
    return replace(path, contents, nullptr, bound);
}

WriteResult writeFile(const Kept& kept, const QByteArray& contents)
{
    return replace(kept.path(), contents, &kept, std::nullopt);
}

WriteResult writeNewFile(const QString& path, const QByteArray& contents)
{
    const QByteArray target = native_name::encode(path);
    QByteArray temporary;
    Descriptor fd(createBeside(target, temporary));
    if (fd.get() < 0)
        return failed(errno);
    return moveInto(fd, temporary, target, contents, false);
}

WriteResult putBack(const Kept& kept)
{
    const QByteArray native = native_name::encode(kept.path());
    if (!kept.existed()) {
        if (::unlink(native.constData()) != 0 && errno != ENOENT)
            return failed(errno);
        return {};
    }
    if (const WriteResult written = replace(kept.path(), kept.bytes(), nullptr, std::nullopt); !written.ok())
        return written;
    // Checked, so that "put back" is said only of a file that holds its earlier bytes again.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return failed(errno);
    return holds(fd.get(), kept.bytes()) ? WriteResult{} : failed(0, false);
}

std::optional<QByteArray> bitmapBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return std::nullopt;
    return bytes;
}

qint64 pictureBound()
{
    return qint64(picture_file::PictureLimitMB) * 1024 * 1024;
}

WriteResult writeBitmap(const Kept& kept, const QImage& image)
{
    // Encoded in memory first, so that a full disk is told as such and not as a failed encoding.
    const std::optional<QByteArray> bytes = bitmapBytes(image);
    return bytes ? writeFile(kept, *bytes) : WriteResult{WriteFault::NotEncoded};
}

}  // namespace safe_save
