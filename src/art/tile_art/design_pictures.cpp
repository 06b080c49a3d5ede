#include "tile_art/design_pictures.h"

#include "tile_art/tile_art.h"

#include <QFile>

#include <cstring>

namespace design_pictures {

namespace {

template <int T>
QImage typeIconOf()
{
    return tile_art::designTypeIcon(T);
}

// The stored form: width, height, QImage format and bytes per line as 32-bit words, then the rows.
struct RawHeader {
    qint32 width, height, format, bytesPerLine;
};

QImage storedForm(const QImage& picture)
{
    return picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32)
                                     : picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const QList<Entry>& entries()
{
    static const QList<Entry> all = {
#define DESIGN_PICTURE(name, paint) {QStringLiteral(#name), &paint},
#include "tile_art/design_pictures.def"
#undef DESIGN_PICTURE
    };
    return all;
}

QByteArray rawBytes(const QImage& picture)
{
    const QImage image = storedForm(picture);
    const RawHeader header{image.width(), image.height(), qint32(image.format()), qint32(image.bytesPerLine())};
    QByteArray out(reinterpret_cast<const char*>(&header), sizeof header);
    out.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return out;
}

QImage fromRawBytes(const QByteArray& bytes)
{
    RawHeader header{};
    if (bytes.size() < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, bytes.constData(), sizeof header);
    const auto format = QImage::Format(header.format);
    if (header.width <= 0 || header.height <= 0 || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32))
        return {};
    QImage image(header.width, header.height, format);
    if (image.isNull() || image.bytesPerLine() != header.bytesPerLine
        || bytes.size() != qsizetype(sizeof header) + image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bytes.constData() + sizeof header, size_t(image.sizeInBytes()));
    return image;
}

QImage picture(const QString& name)
{
    // Stored as raw pixels, not compressed: a start decodes nothing, it only copies them.
    QFile resource(QStringLiteral(":/design/") + name + QStringLiteral(".raw"));
    if (resource.open(QIODevice::ReadOnly)) {
        QImage image = fromRawBytes(resource.readAll());
        if (!image.isNull())
            return image;
    }
    for (const Entry& e : entries())
        if (e.name == name)
            return storedForm(e.paint());
    return {};
}

}  // namespace design_pictures
