#include "platform/safe_save.h"

#include "platform/file_error.h"
#include "platform/native_name.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace safe_save {

namespace {

// The reason for the step that just failed; errno is taken before anything else can change it.
QString failure(int errnoValue)
{
    return file_error::reason(errnoValue, file_error::Operation::Writing);
}

// Why the save file would not open: Qt refuses a folder or a read-only file by its own tests,
// which leave errno unset, so those are judged here.
QString openFailure(const QString& path, int errnoValue)
{
    const QByteArray native = native_name::encode(path);
    struct stat st {};
    if (errnoValue == 0 && ::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            errnoValue = EISDIR;
        else if (::access(native.constData(), W_OK) != 0)
            errnoValue = errno;
    }
    return failure(errnoValue);
}

// The contents of a file that a save may have to write in place (its folder takes no temporary
// file), so that a failed write can put them back; nothing when the save will be atomic.
std::optional<QByteArray> contentsAtRisk(const QString& path)
{
    const QByteArray folder = native_name::encode(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) == 0)
        return std::nullopt;
    // Whole, however large: the contents put back must be all of them.
    return regular_file::read(path, -1);
}

// True when the open save file writes straight into `path` rather than into a temporary file.
bool writesInPlace(const QSaveFile& file, const QString& path)
{
    struct stat opened {}, target {};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(native_name::encode(path).constData(), &target) == 0
           && opened.st_dev == target.st_dev && opened.st_ino == target.st_ino;
}

}  // namespace

QString writeFile(const QString& path, const QByteArray& contents)
{
    // Qt's save file would spell such a name otherwise, and write another file than this one.
    if (native_name::holdsRawBytes(path))
        return file_error::unsavableName();
    const std::optional<QByteArray> old = contentsAtRisk(path);
    bool inPlace = false;
    const QString error = [&]() -> QString {
        QSaveFile file(path);
        // A writable file in a folder that takes no new file (a shared install) is written in place;
        // everywhere else the file is replaced whole through a temporary file beside it.
        file.setDirectWriteFallback(true);
        errno = 0;
        if (!file.open(QIODevice::WriteOnly))
            return openFailure(path, errno);
        inPlace = old && writesInPlace(file, path);
        // A buffered write can fail only when it reaches the disk: flush before the commit, or a
        // failed write would still replace the old file.
        errno = 0;
        if (file.write(contents) != contents.size() || !file.flush()) {
            const int error = errno;
            file.cancelWriting();
            return failure(error);
        }
        errno = 0;
        if (!file.commit())
            return failure(errno);
        return {};
    }();
    // Written in place, the old contents are gone unless a failed write puts them back; the save
    // file is closed by now, so nothing of the failed write follows them.
    if (!error.isEmpty() && inPlace) {
        QFile back(path);
        if (back.open(QIODevice::WriteOnly | QIODevice::Truncate))
            back.write(*old);
    }
    return error;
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

QString notEncoded()
{
    return QStringLiteral("l'immagine non si può convertire in bitmap");
}

QString writeBitmap(const QString& path, const QImage& image)
{
    // Encoded in memory first, so that a full disk is told as such and not as a failed encoding.
    const std::optional<QByteArray> bytes = bitmapBytes(image);
    return bytes ? writeFile(path, *bytes) : notEncoded();
}

}  // namespace safe_save
