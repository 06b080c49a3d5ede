#include "platform/bitmap_reader.h"

#include <QtEndian>
#include <QtNumeric>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace bitmap_reader {

namespace {

constexpr quint32 FileHeaderBytes = 14;
constexpr quint32 CoreHeaderBytes = 12;
constexpr quint32 InfoHeaderBytes = 40;

enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

constexpr QRgb Black = 0xFF000000;

quint32 u16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}

// Sums and products of header fields, which can declare far more than 64 bits count: nothing
// (no value) once any step overflows.
std::optional<quint64> times(std::optional<quint64> a, quint64 b)
{
    quint64 r = 0;
    if (!a || qMulOverflow(*a, b, &r))
        return std::nullopt;
    return r;
}

std::optional<quint64> plus(std::optional<quint64> a, std::optional<quint64> b)
{
    quint64 r = 0;
    if (!a || !b || qAddOverflow(*a, *b, &r))
        return std::nullopt;
    return r;
}

struct Header {
    quint32 size = 0;  // of the information header
    qint64 width = 0;
    qint64 height = 0;  // rows, whichever way they run
    bool topDown = false;
    quint32 planes = 1;
    quint32 bits = 0;
    quint32 compression = Rgb;
    quint32 imageSize = 0;
    quint32 coloursUsed = 0;
    std::array<quint32, 3> masks{};  // red, green, blue
};

constexpr quint32 Os2HeaderBytes = 64;

bool knownInfoSize(quint32 size)
{
    // The information header and its later versions, each the one before with fields added at its end;
    // the other system's header of 64 bytes begins as the information header does.
    return size == InfoHeaderBytes || size == 52 || size == 56 || size == 108 || size == 124 || size == Os2HeaderBytes;
}

// One colour channel of a 16- or 32-bit pixel, by its bit mask, scaled to 0..255.
class Channel {
public:
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? qCountTrailingZeroBits(mask) : 0), m_max(mask >> m_shift)
    {
    }

    quint32 operator()(quint32 pixel) const
    {
        if (m_max == 0)
            return 0;
        const quint64 value = (pixel & m_mask) >> m_shift;
        return quint32((value * 255 + m_max / 2) / m_max);
    }

private:
    quint32 m_mask;
    int m_shift;
    quint64 m_max;
};

// Where the pixels and the palette lie in the file, and the palette itself.
struct Layout {
    quint64 dataStart = 0;
    std::array<QRgb, 256> palette{};
};

Layout layout(const uchar* data, quint64 fileSize, quint32 offset, const Header& h)
{
    Layout l;
    l.palette.fill(Black);
    const bool core = h.size == CoreHeaderBytes;
    const quint64 entryBytes = core ? 3 : 4;
    const quint64 paletteStart =
        FileHeaderBytes + h.size + (h.size == InfoHeaderBytes && h.compression == BitFields ? 12 : 0);
    quint64 declared = h.bits <= 8 ? quint64(1) << h.bits : 0;
    if (!core && h.coloursUsed != 0)
        declared = h.coloursUsed;
    // The file header's offset is where the pixels begin when it points past the headers; a palette
    // that ends before the full count of colours is then short, and its missing colours are black.
    l.dataStart = offset >= paletteStart ? offset : paletteStart + declared * entryBytes;
    if (h.bits > 8)
        return l;
    const quint64 room = l.dataStart > paletteStart ? (l.dataStart - paletteStart) / entryBytes : 0;
    const quint64 inFile = fileSize > paletteStart ? (fileSize - paletteStart) / entryBytes : 0;
    const quint64 count = std::min({declared, quint64(1) << h.bits, room, inFile});
    for (quint64 i = 0; i < count; ++i) {
        const uchar* e = data + paletteStart + i * entryBytes;
        l.palette[i] = qRgb(e[2], e[1], e[0]);
    }
    return l;
}

// The bits of one row's pixels, and the bytes the row takes in the file: padded to 32-bit words.
quint64 rowBits(const Header& h)
{
    return quint64(h.width) * h.bits;
}

quint64 rowBytes(const Header& h)
{
    return (rowBits(h) + 31) / 32 * 4;
}

// Whether every byte that holds a pixel lies in the file. The padding after the last row is not
// needed for its pixels, so a file that lacks it still holds the whole picture.
bool pixelsFit(const Header& h, quint64 dataStart, quint64 fileSize)
{
    if (h.compression == Rle8 || h.compression == Rle4)
        return h.imageSize == 0 || dataStart + h.imageSize <= fileSize;
    if (h.width <= 0 || h.height <= 0)
        return true;
    // At most 2^31 pixels of 2^16 bits: a row's size always fits, the rows' sizes need not.
    const quint64 lastRowBytes = (rowBits(h) + 7) / 8;
    const std::optional<quint64> end =
        plus(plus(dataStart, times(rowBytes(h), quint64(h.height) - 1)), lastRowBytes);
    return end && *end <= fileSize;
}

void decodeRows(const uchar* data, quint64 dataStart, const Header& h, const Layout& l, QImage& image)
{
    const qsizetype width = qsizetype(h.width);
    const quint64 stride = rowBytes(h);
    const bool defaultMasks = h.compression == Rgb;
    const Channel red(defaultMasks ? (h.bits == 16 ? 0x7C00 : 0xFF0000) : h.masks[0]);
    const Channel green(defaultMasks ? (h.bits == 16 ? 0x03E0 : 0x00FF00) : h.masks[1]);
    const Channel blue(defaultMasks ? (h.bits == 16 ? 0x001F : 0x0000FF) : h.masks[2]);
    for (qint64 row = 0; row < h.height; ++row) {
        const uchar* src = data + dataStart + quint64(row) * stride;
        QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(int(h.topDown ? row : h.height - 1 - row)));
        switch (h.bits) {
        case 1:
            for (qsizetype x = 0; x < width; ++x)
                to[x] = l.palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (qsizetype x = 0; x < width; ++x)
                to[x] = l.palette[(src[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF];
            break;
        case 8:
            for (qsizetype x = 0; x < width; ++x)
                to[x] = l.palette[src[x]];
            break;
        case 16:
            for (qsizetype x = 0; x < width; ++x) {
                const quint32 p = u16(src + 2 * x);
                to[x] = qRgb(int(red(p)), int(green(p)), int(blue(p)));
            }
            break;
        case 24:
            for (qsizetype x = 0; x < width; ++x, src += 3)
                to[x] = qRgb(src[2], src[1], src[0]);
            break;
        case 32:
            if (defaultMasks) {
                for (qsizetype x = 0; x < width; ++x, src += 4)
                    to[x] = qRgb(src[2], src[1], src[0]);
            } else {
                for (qsizetype x = 0; x < width; ++x) {
                    const quint32 p = u32(src + 4 * x);
                    to[x] = qRgb(int(red(p)), int(green(p)), int(blue(p)));
                }
            }
            break;
        }
    }
}

// A run-length stream: whatever it does not set stays black, and a run stops at its row's end.
void decodeRuns(const uchar* data, quint64 fileSize, quint64 dataStart, const Header& h, const Layout& l,
                QImage& image)
{
    image.fill(Black);
    const bool four = h.compression == Rle4;
    const qint64 width = h.width;
    const qint64 height = h.height;
    const uchar* p = data + std::min(dataStart, fileSize);
    const uchar* end = data + (h.imageSize != 0 ? std::min(dataStart + h.imageSize, fileSize) : fileSize);
    qint64 x = 0;
    qint64 y = 0;  // from the bottom row up
    auto row = [&]() { return reinterpret_cast<QRgb*>(image.scanLine(int(height - 1 - y))); };
    QRgb* line = row();
    // Pixel `i` of a run whose bytes are `bytes`: one index a byte, or two, high half first.
    auto index = [four](const uchar* bytes, qint64 i) {
        return four ? (bytes[i / 2] >> (i % 2 ? 0 : 4)) & 0xF : bytes[i];
    };
    while (end - p >= 2) {
        const uchar count = p[0];
        const uchar code = p[1];
        p += 2;
        if (count > 0) {
            const qint64 n = std::min<qint64>(count, width - x);
            for (qint64 i = 0; i < n; ++i) {
                // An encoded run repeats its byte: in four bits that is its two halves in turn.
                line[x + i] = l.palette[four ? (i % 2 ? code & 0xF : code >> 4) : code];
            }
            x += n;
            continue;
        }
        if (code == 1)
            break;
        if (code == 0 || code == 2) {
            if (code == 0) {
                x = 0;
                ++y;
            } else {
                if (end - p < 2)
                    break;
                x = std::min<qint64>(x + p[0], width);
                y += p[1];
                p += 2;
            }
            if (y >= height)
                break;
            line = row();
            continue;
        }
        // An absolute run of `code` pixels, its bytes padded to a whole number of 16-bit words.
        const qint64 bytes = four ? (code + 1) / 2 : code;
        const qint64 present = std::min<qint64>(bytes, end - p);
        const qint64 n = std::min<qint64>(std::min<qint64>(code, four ? present * 2 : present), width - x);
        for (qint64 i = 0; i < n; ++i)
            line[x + i] = l.palette[index(p, i)];
        x += n;
        if (present < bytes)
            break;
        p += std::min<qint64>((bytes + 1) & ~qint64(1), end - p);
    }
}

}  // namespace

Result decode(QByteArrayView file, qint64 maxPictureBytes)
{
    const auto* data = reinterpret_cast<const uchar*>(file.data());
    const quint64 fileSize = quint64(file.size());
    if (fileSize < FileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M')
        return {Status::NotHandled, {}};
    const quint32 offset = u32(data + 10);
    Header h;
    h.size = u32(data + 14);
    const bool known = h.size == CoreHeaderBytes || knownInfoSize(h.size);
    // Another reader may know a header of another size, but a fit that can be checked is checked first.
    if (!known && h.size < InfoHeaderBytes)
        return {Status::NotHandled, {}};
    if (fileSize < FileHeaderBytes + (known ? h.size : InfoHeaderBytes))
        return {Status::DataMissing, {}};
    if (h.size == CoreHeaderBytes) {
        h.width = u16(data + 18);
        h.height = u16(data + 20);
        h.planes = u16(data + 22);
        h.bits = u16(data + 24);
    } else {
        h.width = qint32(u32(data + 18));
        const qint32 height = qint32(u32(data + 22));
        h.topDown = height < 0;
        h.height = qAbs(qint64(height));
        h.planes = u16(data + 26);
        h.bits = u16(data + 28);
        h.compression = u32(data + 30);
        h.imageSize = u32(data + 34);
        h.coloursUsed = u32(data + 46);
        if (h.compression == BitFields && h.size != Os2HeaderBytes && fileSize >= 66)
            h.masks = {u32(data + 54), u32(data + 58), u32(data + 62)};
    }
    if (!known)
        return {pixelsFit(h, offset, fileSize) ? Status::NotHandled : Status::DataMissing, {}};

    const bool runs = h.compression == Rle8 || h.compression == Rle4;
    const bool plain = h.compression == Rgb
                       && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32);
    // In the 64-byte header a compression of 3 or more means other codings than these.
    const bool fields = h.compression == BitFields && (h.bits == 16 || h.bits == 32) && h.size != Os2HeaderBytes;
    const Layout l = layout(data, fileSize, offset, h);
    if (!pixelsFit(h, l.dataStart, fileSize))
        return {Status::DataMissing, {}};
    if (h.size == CoreHeaderBytes && h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24)
        return {Status::NotHandled, {}};
    if (h.planes != 1 || !(plain || fields || runs))
        return {Status::NotHandled, {}};
    // Run-length rows always run upwards, and each kind of run has one pixel size.
    if (h.width <= 0 || h.height == 0 || (runs && (h.topDown || h.bits != (h.compression == Rle8 ? 8u : 4u))))
        return {Status::Invalid, {}};
    const std::optional<quint64> pictureBytes = times(times(quint64(h.width), quint64(h.height)), 4);
    constexpr qint64 MaxSide = std::numeric_limits<int>::max();
    if (!pictureBytes || *pictureBytes > quint64(qMax<qint64>(0, maxPictureBytes)) || h.height > MaxSide)
        return {Status::TooLarge, {}};
    QImage image(int(h.width), int(h.height), QImage::Format_RGB32);
    if (image.isNull())
        return {Status::TooLarge, {}};
    if (runs)
        decodeRuns(data, fileSize, l.dataStart, h, l, image);
    else
        decodeRows(data, l.dataStart, h, l, image);
    return {Status::Decoded, image};
}

}  // namespace bitmap_reader
