#include "tile_art/design_pictures.h"

#include "tile_art/tile_art.h"

#include <QFile>

#include <cstring>
#include <future>
#include <mutex>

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

std::mutex boardAheadMutex;
std::future<QImage> boardAhead;  // holds the board drawn ahead until it is taken

std::future<QImage> takeBoardAhead()
{
    const std::lock_guard<std::mutex> lock(boardAheadMutex);
    return std::move(boardAhead);
}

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

QImage startingBoard()
{
    std::future<QImage> ahead = takeBoardAhead();
    if (ahead.valid()) {
        try {
            return ahead.get();
        } catch (...) {
            // Whatever stopped the thread, the board is drawn here.
        }
    }
    return tile_art::startingBoard();
}

StartingBoardAhead::StartingBoardAhead()
{
    std::future<QImage> drawing = std::async(std::launch::async, [] { return tile_art::startingBoard(); });
    const std::lock_guard<std::mutex> lock(boardAheadMutex);
    boardAhead = std::move(drawing);
}

StartingBoardAhead::~StartingBoardAhead()
{
    // The future of an asynchronous call waits for its thread when it goes.
    takeBoardAhead();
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
