#include "platform/image_list.h"

#include "platform/bitmap_reader.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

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

std::optional<QImage> load(const QString& path, QString* problem)
{
    auto refuse = [problem](const QString& why) -> std::optional<QImage> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    constexpr qint64 limit = qint64(PictureLimitMB) * 1024 * 1024;
    std::optional<QByteArray> bytes = regular_file::read(path, limit, problem);
    if (!bytes)
        return std::nullopt;
    bitmap_reader::Result bitmap = bitmap_reader::decode(*bytes, limit);
    switch (bitmap.status) {
    case bitmap_reader::Status::Decoded:
        return std::move(bitmap.image);
    case bitmap_reader::Status::DataMissing:
        return refuse(QStringLiteral("il file è più corto dei dati dell'immagine che dichiara"));
    case bitmap_reader::Status::Invalid:
        return refuse(QStringLiteral("l'intestazione del bitmap non descrive un'immagine valida"));
    case bitmap_reader::Status::TooLarge:
        return refuse(QStringLiteral("l'immagine è troppo grande: letta, occuperebbe più di %1 MB di memoria")
                          .arg(PictureLimitMB));
    case bitmap_reader::Status::NotHandled:
        break;
    }
    // The format comes from the contents, as a picture opened by name would find it: a name's
    // extension may say otherwise.
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(PictureLimitMB);
    const QImage image = reader.read();
    if (image.isNull())
        return refuse(QStringLiteral("il contenuto non è un'immagine di un formato noto"));
    return image.convertToFormat(QImage::Format_RGB32);
}

QList<int> loadArchive(const QStringList& paths, ImageList& list, QStringList* problems)
{
    list.Clear();
    QList<std::optional<QImage>> pictures;
    pictures.reserve(paths.size());
    QSize size;
    QList<int> unreadable;
    for (int i = 0; i < paths.size(); ++i) {
        QString problem;
        pictures << load(paths[i], &problem);
        if (!pictures.last()) {
            unreadable << i;
            if (problems)
                *problems << problem;
        } else if (size.isEmpty()) {
            size = pictures.last()->size();
        }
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
