#include "platform/image_list.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtNumeric>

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

void ImageList::Draw(QImage& target, int index, QPoint topLeft) const
{
    drawTransparent(target, Picture(index), topLeft);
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
    QFile file;
    if (!regular_file::open(file, path, qint64(PictureLimitMB) * 1024 * 1024, problem))
        return std::nullopt;
    if (!bitmapDataFits(file.peek(BitmapHeaderBytes), file.size()))
        return refuse(QStringLiteral("il file è più corto dei dati dell'immagine che dichiara"));
    // The format comes from the contents, as a picture opened by name would find it: a name's
    // extension may say otherwise.
    QImageReader reader(&file);
    reader.setAllocationLimit(PictureLimitMB);
    QImage image = reader.read();
    if (image.isNull())
        return refuse(QStringLiteral("il contenuto non è un'immagine di un formato noto"));
    return image.convertToFormat(QImage::Format_RGB32);
}

bool bitmapDataFits(const QByteArray& header, qint64 fileSize)
{
    if (header.size() < 26 || !header.startsWith("BM"))
        return true;
    auto u16 = [&header](int at) { return quint32(quint8(header[at])) | quint32(quint8(header[at + 1])) << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    const qint64 offset = u32(10);
    const quint32 infoSize = u32(14);
    qint64 width = 0, height = 0, bits = 0;
    quint32 compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else {
        if (header.size() < 38)
            return true;
        width = qint32(u32(18));
        height = qAbs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
        imageSize = u32(34);
    }
    // Run-length data has no fixed size: only the size that the header gives can be checked.
    constexpr quint32 Rle8 = 1, Rle4 = 2;
    if (compression == Rle8 || compression == Rle4)
        return imageSize == 0 || offset + imageSize <= fileSize;
    if (width <= 0)
        return true;
    // A header may declare far more than 64 bits can count; such data fits in no file.
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    qint64 dataBytes = 0;
    return !qMulOverflow(rowBytes, height, &dataBytes) && offset + dataBytes <= fileSize;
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
