#include "platform/image_list.h"

#include "platform/bitmap_reader.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool isPlain32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

// The picture as 32-bit words, shared rather than copied when it already is.
QImage asPlain32(const QImage& picture)
{
    return isPlain32(picture.format()) ? picture : picture.convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Opaque = 0xFF000000;

// A transparent draw copies every pixel that is not exactly white (whatever its alpha), made opaque.
bool isDrawn(QRgb p)
{
    return (p & White) != White;
}

// The target of a transparent draw as 32-bit words, which is how its pixels are written.
void makePlain32(QImage& target)
{
    if (!isPlain32(target.format()) && target.format() != QImage::Format_ARGB32_Premultiplied)
        target.convertTo(QImage::Format_RGB32);
}

// One row of a transparent draw. Four pixels at a time where the processor has SSE2 (every x86-64
// has): a tile is drawn at every click.
void drawTransparentRow(QRgb* to, const QRgb* from, int width)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i white = _mm_set1_epi32(int(White));
    const __m128i opaque = _mm_set1_epi32(int(Opaque));
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(p, white), white);
        const __m128i drawn = _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, _mm_or_si128(p, opaque)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), drawn);
    }
#endif
    for (; x < width; ++x) {
        const QRgb p = from[x];
        if (isDrawn(p))
            to[x] = p | Opaque;
    }
}

// Copies a run of drawn pixels, made opaque, four at a time where the processor has SSE2.
void copyOpaque(QRgb* to, const QRgb* from, int count)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(int(Opaque));
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(p, opaque));
    }
#endif
    for (; x < count; ++x)
        to[x] = from[x] | Opaque;
}

}  // namespace

// The runs of drawn pixels of a picture, row by row.
struct ImageList::Stencil {
    struct Run {
        int x;
        int length;
    };
    QList<Run> runs;
    QList<qsizetype> rowEnds;  // the runs of row y end before rowEnds[y] and start at rowEnds[y - 1] (0 for row 0)
};

void ImageList::Add(const QImage& picture)
{
    m_images.append(asPlain32(picture));
    m_stencils.append(nullptr);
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
    const QImage src = asPlain32(picture);
    makePlain32(target);
    const int width = area.width();
    const qsizetype fromStride = src.bytesPerLine();
    const qsizetype toStride = target.bytesPerLine();
    const uchar* from = src.constBits() + (area.top() - topLeft.y()) * fromStride + (area.left() - topLeft.x()) * 4;
    uchar* to = target.bits() + area.top() * toStride + area.left() * 4;
    for (int y = area.top(); y <= area.bottom(); ++y, from += fromStride, to += toStride)
        drawTransparentRow(reinterpret_cast<QRgb*>(to), reinterpret_cast<const QRgb*>(from), width);
}

const ImageList::Stencil& ImageList::stencil(int index) const
{
    std::shared_ptr<const Stencil>& made = m_stencils[index - 1];
    if (!made) {
        const QImage& picture = m_images[index - 1];
        auto s = std::make_shared<Stencil>();
        s->rowEnds.reserve(picture.height());
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width();) {
                if (!isDrawn(row[x])) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < picture.width() && isDrawn(row[x]))
                    ++x;
                s->runs.append({start, x - start});
            }
            s->rowEnds.append(s->runs.size());
        }
        made = std::move(s);
    }
    return *made;
}

void ImageList::drawItem(QImage& target, int index, QPoint topLeft) const
{
    const QImage& picture = Picture(index);
    if (picture.isNull() || target.isNull())
        return;
    const QRect area = QRect(topLeft, picture.size()).intersected(target.rect());
    if (area.isEmpty())
        return;
    makePlain32(target);
    const Stencil& s = stencil(index);
    // The rows are found from one pointer each: asking the target for each row would check every
    // time that it is not shared.
    uchar* const toBits = target.bits();
    const qsizetype toStride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = y - topLeft.y();
        const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        QRgb* to = reinterpret_cast<QRgb*>(toBits + y * toStride);
        for (qsizetype r = row == 0 ? 0 : s.rowEnds[row - 1]; r < s.rowEnds[row]; ++r) {
            const int left = std::max(topLeft.x() + s.runs[r].x, area.left());
            const int right = std::min(topLeft.x() + s.runs[r].x + s.runs[r].length, area.right() + 1);
            if (left < right)
                copyOpaque(to + left, from + (left - topLeft.x()), right - left);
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
