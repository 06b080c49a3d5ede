#include "platform/image_list.h"

#include "platform/bitmap_reader.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <optional>

namespace {

bool isPlain32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

}  // namespace

void ImageList::Add(const QImage& picture)
{
    m_images.append(isPlain32(picture.format()) ? picture : picture.convertToFormat(QImage::Format_RGB32));
}

const QImage& ImageList::Picture(int index) const
{
    if (!HasIndex(index))
        throw BadIndex();
    return m_images[index - 1];
}

void ImageList::drawTransparent(QImage& target, const QImage& picture, QPoint topLeft)
{
    if (picture.isNull() || target.isNull())
        return;
    const QRect area = QRect(topLeft, picture.size()).intersected(target.rect());
    if (area.isEmpty())
        return;
    const QImage src = isPlain32(picture.format()) ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // The pixels are written as 32-bit words, so any other target is brought to that form first.
    if (!isPlain32(target.format()) && target.format() != QImage::Format_ARGB32_Premultiplied)
        target.convertTo(QImage::Format_RGB32);
    constexpr QRgb white = 0xFFFFFF;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(y - topLeft.y()));
        QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = from[x - topLeft.x()];
            if ((p & 0xFFFFFF) != white)
                to[x] = p | 0xFF000000;
        }
    }
}

namespace picture_file {

Loaded load(const QString& path)
{
    using file_error::ReadFault;
    constexpr qint64 limit = qint64(PictureLimitMB) * 1024 * 1024;
    regular_file::Contents contents = regular_file::read(path, limit);
    if (!contents.ok())
        return {QImage(), contents.result};
    bitmap_reader::Result bitmap = bitmap_reader::decode(contents.bytes, limit);
    switch (bitmap.status) {
    case bitmap_reader::Status::Decoded:
        return {std::move(bitmap.image), {}};
    case bitmap_reader::Status::DataMissing:
        return {QImage(), {ReadFault::ShortPicture}};
    case bitmap_reader::Status::Invalid:
        return {QImage(), {ReadFault::InvalidPicture}};
    case bitmap_reader::Status::TooLarge:
        return {QImage(), {ReadFault::PictureTooLarge, 0, limit}};
    case bitmap_reader::Status::NotHandled:
        break;
    }
    // The format comes from the contents, as a picture opened by name would find it: a name's
    // extension may say otherwise.
    QBuffer buffer(&contents.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(PictureLimitMB);
    const QImage image = reader.read();
    if (image.isNull())
        return {QImage(), {ReadFault::NoPicture}};
    return {image.convertToFormat(QImage::Format_RGB32), {}};
}

QList<Unreadable> loadArchive(const QStringList& paths, ImageList& list)
{
    list.Clear();
    QList<std::optional<QImage>> pictures;
    pictures.reserve(paths.size());
    QSize size;
    QList<Unreadable> unreadable;
    for (int i = 0; i < paths.size(); ++i) {
        Loaded loaded = load(paths[i]);
        if (!loaded.ok()) {
            unreadable << Unreadable{i, loaded.result};
            pictures << std::nullopt;
            continue;
        }
        if (size.isEmpty())
            size = loaded.image.size();
        pictures << std::move(loaded.image);
    }
    for (const std::optional<QImage>& picture : pictures)
        list.Add(picture ? *picture : placeholder(size));
    return unreadable;
}

QImage placeholder(QSize size)
{
    if (size.isEmpty())
        size = QSize(49, 41);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(255, 0, 0));
    p.drawLine(0, 0, size.width() - 1, size.height() - 1);
    p.drawLine(size.width() - 1, 0, 0, size.height() - 1);
    return image;
}

}  // namespace picture_file
