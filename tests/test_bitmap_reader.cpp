/*
 * Puts bitmap files together byte by byte, loads them through picture_file::load and compares the
 * result pixel by pixel with a picture spelt out in letters or colours. A test fills in a Bitmap,
 * bytes() turns it into a file's content, and loaded() writes that to a temporary folder and gives
 * back the image, or nothing and the reason. Palette letters, palette bytes and expected pictures
 * share colourOf, so they cannot drift apart. The refusal tests compare the reason's full wording,
 * so a file turned down for another cause fails them.
 */
#include "platform/file_error.h"
#include "platform/image_list.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <optional>

namespace {

// A Windows bitmap put together field by field, so that a test can say exactly what lies in the file.
struct Bitmap {
    // The defaults describe an uncompressed 24-bit picture of one pixel, and a test sets what
    // differs. Nothing checks the fields against each other or against the pixel bytes, so a
    // header can also declare what the file does not hold.
    qint32 width = 1;
    qint32 height = 1;
    quint16 bits = 24;
    quint32 compression = 0;
    quint32 headerSize = 40;
    quint32 coloursUsed = 0;
    QList<quint32> masks;  // after a 40-byte header, inside a larger one
    QByteArray palette;    // after the header and its masks
    QByteArray pixels;

    QByteArray bytes() const
    {
        QByteArray info;
        // Writes the lowest n bytes of v, low byte first: 54 in four bytes becomes 36 00 00 00 in
        // hexadecimal. Negative heights pass through quint32 and keep their two's complement bits.
        auto put = [](QByteArray& to, quint32 v, int n) {
            for (int i = 0; i < n; ++i)
                to.append(char(v >> (8 * i)));
        };
        put(info, headerSize, 4);
        // The 12-byte header is its size and four 2-byte fields. It has no room for compression,
        // masks or a colour count, so those members are left out of the file.
        if (headerSize == 12) {
            for (quint32 v : {quint32(width), quint32(height), 1u, quint32(bits)})
                put(info, v, 2);
        } else {
            put(info, quint32(width), 4);
            put(info, quint32(height), 4);
            put(info, 1, 2);
            put(info, bits, 2);
            // These six fields bring the header to 4 + 4 + 4 + 2 + 2 + 24 = 40 bytes. The second
            // is the real length of the pixel data.
            for (quint32 v : {compression, quint32(pixels.size()), 2835u, 2835u, coloursUsed, 0u})
                put(info, v, 4);
            for (quint32 m : masks)
                put(info, m, 4);
            // Masks already written count as part of a larger header, and zeros fill the rest:
            // with three masks a 124-byte header stands at 52 bytes and gets 72 more.
            if (headerSize > 40)
                info.append(QByteArray(qsizetype(headerSize) - info.size(), '\0'));
        }
        QByteArray file("BM");
        // The file header takes 14 bytes: the two letters and three 4-byte numbers, namely the
        // file size, a zero and this offset. With a 40-byte header and neither masks nor palette
        // the pixels start at 54.
        const quint32 offset = 14 + quint32(info.size() + palette.size());
        for (quint32 v : {offset + quint32(pixels.size()), 0u, offset})
            put(file, v, 4);
        return file + info + palette + pixels;
    }
};

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Palette colours by letter; '.' is black, what the desktop shows where a stream sets nothing.
QRgb colourOf(char c)
{
    switch (c) {
    case 'R': return qRgb(200, 0, 0);
    case 'G': return qRgb(0, 200, 0);
    case 'B': return qRgb(0, 0, 200);
    case 'W': return qRgb(255, 255, 255);
    default: return qRgb(0, 0, 0);
    }
}

// Palette entries (blue, green, red, 0) for indices 0..3: R, G, B, W.
QByteArray fourColours()
{
    // The order of the letters fixes the indices that the tests write as pixels. At four bytes an
    // entry, left(8) keeps R and G, and mid(4, 8) keeps G and B.
    QByteArray p;
    for (char c : {'R', 'G', 'B', 'W'}) {
        const QRgb rgb = colourOf(c);
        p.append(bytesOf({qBlue(rgb), qGreen(rgb), qRed(rgb), 0}));
    }
    return p;
}

// The picture drawn by rows of letters, top row first.
QImage picture(const QStringList& rows)
{
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colourOf(rows[y][x].toLatin1()));
    return image;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("tile.bmp"));
    QFile f(path);
    // A failed write ends the program at once; otherwise the load that follows could pass for a
    // refusal of the bitmap.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The picture that the editor's picture loading makes of a file holding `bytes`.
std::optional<QImage> loaded(const QByteArray& bytes, QString* problem = nullptr)
{
    // The folder and its file are deleted when this function returns, by which time the picture
    // has been loaded.
    QTemporaryDir dir;
    picture_file::Loaded picture = picture_file::load(writeFile(dir, bytes));
    if (problem)
        *problem = file_error::reason(picture.result);
    if (!picture.ok())
        return std::nullopt;
    return std::move(picture.image);
}

void compareImages(const QImage& actual, const QImage& expected)
{
    // The sizes are compared first because the loops take their bounds from the expected picture.
    // pixel() includes the alpha byte, so both pictures have to be opaque as well.
    QCOMPARE(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            QVERIFY2(actual.pixel(x, y) == expected.pixel(x, y),
                     qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(actual.pixel(x, y), 8, 16)
                                    .arg(expected.pixel(x, y), 8, 16)));
}

const QString Shorter = QStringLiteral("il file è più corto dei dati dell'immagine che dichiara");

}  // namespace

// Windows bitmaps read as the desktop reads them, through the picture loading every window uses.
class TestBitmapReader : public QObject {
    Q_OBJECT
private slots:
    void runLengthStreams_data();
    void runLengthStreams();
    void channelsAreScaledToTheirFullRange_data();
    void channelsAreScaledToTheirFullRange();
    void whiteSixteenBitTileIsTransparent_data();
    void whiteSixteenBitTileIsTransparent();
    void palettes_data();
    void palettes();
    void picturesTheDecoderWritesReadTheSame_data();
    void picturesTheDecoderWritesReadTheSame();
    void lastRowPaddingNeedNotBeThere_data();
    void lastRowPaddingNeedNotBeThere();
    void refusedHeaders_data();
    void refusedHeaders();
};

void TestBitmapReader::runLengthStreams_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("rows");
    // The stream starts at the bottom row; a delta moves right and up.
    QTest::newRow("8-bit delta") << 8 << bytesOf({2, 0, 0, 2, 1, 1, 1, 1, 0, 1})
                                 << QStringList{"....", "...G", "RR.."};
    // One B, end of line, then three literal G's. Their odd number is followed by a filler byte,
    // which has to be skipped or the pairs after it would be read one byte off.
    QTest::newRow("8-bit early end of line, padded absolute run")
        << 8 << bytesOf({1, 2, 0, 0, 0, 3, 1, 1, 1, 0, 0, 0, 0, 1}) << QStringList{"....", "GGG.", "B..."};
    // The run of four B's after the end mark must not be drawn, so the top row stays black.
    QTest::newRow("8-bit early end of bitmap") << 8 << bytesOf({4, 0, 0, 0, 2, 3, 0, 1, 4, 2})
                                               << QStringList{"....", "WW..", "RRRR"};
    // After RRR one column is left: the run of five G's gives one pixel and the rest is dropped,
    // not carried into the next row. The literal run of five likewise loses its last G, but its
    // bytes and the filler are still consumed.
    QTest::newRow("8-bit runs past the row's end")
        << 8 << bytesOf({3, 0, 5, 1, 0, 0, 0, 5, 1, 2, 1, 2, 1, 0, 0, 0, 0, 1})
        << QStringList{"....", "GBGB", "RRRG"};
    // The literal run promises four pixels and the stream ends after two. Those two are kept, and
    // the missing end mark is no reason to refuse the picture.
    QTest::newRow("8-bit stream cut short") << 8 << bytesOf({2, 1, 0, 4, 3, 3})
                                            << QStringList{"....", "....", "GGWW"};
    // Moving up nine rows leaves the three-row picture, so the run that follows draws nothing.
    QTest::newRow("8-bit delta past the top") << 8 << bytesOf({1, 1, 0, 2, 0, 9, 4, 0})
                                              << QStringList{"....", "....", "G..."};
    // A 4-bit run alternates between the two halves of its byte: three pixels of 0x01 are R, G, R.
    // The delta then goes 0 right and 2 up, to the last column of the top row, where the high half
    // of 0x30 gives W.
    QTest::newRow("4-bit delta") << 4 << bytesOf({3, 0x01, 0, 2, 0, 2, 1, 0x30, 0, 1})
                                 << QStringList{"...W", "....", "RGR."};
    // Three literal pixels take two bytes, 0x12 and 0x30, with the last half unused. The byte
    // count is even, so no filler follows.
    QTest::newRow("4-bit early end of line") << 4 << bytesOf({0, 3, 0x12, 0x30, 0, 0, 2, 0x22, 0, 1})
                                             << QStringList{"....", "BB..", "GBW."};
    QTest::newRow("4-bit early end of bitmap") << 4 << bytesOf({4, 0x33, 0, 1, 4, 0x00})
                                               << QStringList{"....", "....", "WWWW"};
    // The run of six keeps GBGB. The six literal pixels take three bytes and a filler; the first
    // four, RGBW, fit the row.
    QTest::newRow("4-bit runs past the row's end")
        << 4 << bytesOf({6, 0x12, 0, 0, 0, 6, 0x01, 0x23, 0x01, 0, 0, 0, 0, 1})
        << QStringList{"....", "RGBW", "GBGB"};
    // Six literal pixels are promised but one byte is there, which still yields two of them, G and
    // B, after the G of the run.
    QTest::newRow("4-bit stream cut short") << 4 << bytesOf({1, 0x10, 0, 6, 0x12})
                                            << QStringList{"....", "....", "GGB."};
}

void TestBitmapReader::runLengthStreams()
{
    QFETCH(int, bits);
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, rows);
    Bitmap b;
    b.width = 4;
    b.height = 3;
    b.bits = quint16(bits);
    // The compression value goes with the depth: 1 marks 8-bit runs and 2 marks 4-bit runs.
    b.compression = bits == 8 ? 1 : 2;
    b.coloursUsed = 4;
    b.palette = fourColours();
    b.pixels = stream;
    QTemporaryDir dir;
    const QString path = writeFile(dir, b.bytes());
    const QImage expected = picture(rows);
    // Each load gives the same pixels, whatever the memory the picture is made in held before.
    for (int load = 0; load < 2; ++load) {
        const picture_file::Loaded image = picture_file::load(path);
        QVERIFY2(image.ok(), qPrintable(file_error::reason(image.result)));
        compareImages(image.image, expected);
    }
}

void TestBitmapReader::channelsAreScaledToTheirFullRange_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("headerSize");
    QTest::addColumn<QList<quint32>>("masks");  // none: the default 5-5-5 or 8-8-8
    QTest::addColumn<quint32>("pixel");
    QTest::addColumn<QRgb>("expected");
    const QList<quint32> rgb555{0x7C00, 0x03E0, 0x001F};
    const QList<quint32> rgb565{0xF800, 0x07E0, 0x001F};
    QTest::newRow("5-5-5 white") << 16 << 40 << QList<quint32>{} << 0x7FFFu << qRgb(255, 255, 255);
    QTest::newRow("5-5-5 black") << 16 << 40 << QList<quint32>{} << 0x0000u << qRgb(0, 0, 0);
    // 0x4210 holds 16 in each five-bit channel, and 16 * 255 / 31 = 131.6 rounds to 132. A plain
    // shift by three bits would give 128.
    QTest::newRow("5-5-5 red, green, blue at 16 of 31") << 16 << 40 << QList<quint32>{} << 0x4210u << qRgb(132, 132, 132);
    QTest::newRow("5-5-5 top bit unused") << 16 << 40 << QList<quint32>{} << 0xFC00u << qRgb(255, 0, 0);
    QTest::newRow("5-5-5 by bit fields") << 16 << 40 << rgb555 << 0x03E0u << qRgb(0, 255, 0);
    QTest::newRow("5-6-5 white") << 16 << 40 << rgb565 << 0xFFFFu << qRgb(255, 255, 255);
    // The middle channel has six bits here, so its step is 255 / 63, about 4, where a five-bit
    // channel would give 8.
    QTest::newRow("5-6-5 green 1 of 63") << 16 << 40 << rgb565 << 0x0020u << qRgb(0, 4, 0);
    QTest::newRow("5-6-5 in a 124-byte header") << 16 << 124 << rgb565 << 0xF81Fu << qRgb(255, 0, 255);
    QTest::newRow("32-bit default, fourth byte ignored") << 32 << 40 << QList<quint32>{} << 0x12345678u << qRgb(0x34, 0x56, 0x78);
    // The masks are wider than a byte: the pixel sets the top and the bottom ten bits, 1023 of
    // 1023, which has to come down to 255.
    QTest::newRow("32-bit 10-10-10") << 32 << 40 << QList<quint32>{0x3FF00000, 0x000FFC00, 0x000003FF} << 0x3FF003FFu
                                     << qRgb(255, 0, 255);
}

void TestBitmapReader::channelsAreScaledToTheirFullRange()
{
    QFETCH(int, bits);
    QFETCH(int, headerSize);
    QFETCH(QList<quint32>, masks);
    QFETCH(quint32, pixel);
    QFETCH(QRgb, expected);
    Bitmap b;
    b.bits = quint16(bits);
    b.headerSize = quint32(headerSize);
    // Compression 3 announces the masks; without it the reader has to fall back on the default
    // layout for the depth.
    b.compression = masks.isEmpty() ? 0 : 3;
    b.masks = masks;
    // Four bytes are written at either depth. For a 16-bit pixel the upper two are zero and serve
    // as the padding that brings the row to a multiple of four.
    b.pixels = bytesOf({int(pixel & 0xFF), int(pixel >> 8 & 0xFF), int(pixel >> 16 & 0xFF), int(pixel >> 24)});
    const std::optional<QImage> image = loaded(b.bytes());
    QVERIFY(image);
    QCOMPARE(image->pixel(0, 0), expected);
}

void TestBitmapReader::whiteSixteenBitTileIsTransparent_data()
{
    QTest::addColumn<QList<quint32>>("masks");
    QTest::addColumn<quint16>("white");
    QTest::newRow("5-5-5") << QList<quint32>{} << quint16(0x7FFF);
    QTest::newRow("5-6-5") << QList<quint32>{0xF800, 0x07E0, 0x001F} << quint16(0xFFFF);
}

void TestBitmapReader::whiteSixteenBitTileIsTransparent()
{
    QFETCH(QList<quint32>, masks);
    QFETCH(quint16, white);
    // A tile of 5 x 3 pixels, white but for a black middle pixel, over a board whose outline runs through
    // every pixel under the tile.
    Bitmap b;
    b.width = 5;
    b.height = 3;
    b.bits = 16;
    b.compression = masks.isEmpty() ? 0 : 3;
    b.masks = masks;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const quint16 p = x == 2 && y == 1 ? 0 : white;
            b.pixels.append(bytesOf({p & 0xFF, p >> 8}));
        }
        // Five 16-bit pixels take 10 bytes, and two more bring the row to 12. The tile looks the
        // same upside down, so the bottom-up row order plays no part here.
        b.pixels.append(bytesOf({0, 0}));
    }
    const std::optional<QImage> tile = loaded(b.bytes());
    QVERIFY(tile);
    const QRgb outline = qRgb(150, 100, 0);
    QImage board(7, 5, QImage::Format_RGB32);
    board.fill(outline);
    ImageList::drawTransparent(board, *tile, QPoint(1, 1));
    // The tile is drawn at (1, 1), so its middle pixel (2, 1) lands on (3, 2). The outline has to
    // survive everywhere else, under the white pixels as well as round the tile, which needs white
    // to be read as the colour that drawTransparent leaves out.
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            QCOMPARE(board.pixel(x, y), x == 3 && y == 2 ? qRgb(0, 0, 0) : outline);
}

void TestBitmapReader::palettes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    // One Bitmap is altered from row to row. bytes() builds the file when a row is added, so later
    // changes do not reach earlier rows, but settings that are not reset carry on into later ones.
    Bitmap b;
    b.width = 4;
    b.bits = 8;
    b.pixels = bytesOf({0, 1, 2, 3});
    b.coloursUsed = 4;
    b.palette = fourColours();
    QTest::newRow("8-bit, four colours") << b.bytes() << QStringList{"RGBW"};
    b.coloursUsed = 2;
    b.palette = fourColours().left(8);
    // Indices 2 and 3 have no entry in the two-colour palette and come out black instead of making
    // the file invalid.
    QTest::newRow("indices past the palette") << b.bytes() << QStringList{"RG.."};
    b.coloursUsed = 0;  // 256 colours declared, two before the pixels
    QTest::newRow("palette shorter than declared") << b.bytes() << QStringList{"RG.."};
    b.coloursUsed = 4;
    b.palette = fourColours();
    b.headerSize = 64;
    QTest::newRow("64-byte header of the other system") << b.bytes() << QStringList{"RGBW"};
    b.headerSize = 12;
    b.palette.clear();
    for (char c : {'R', 'G', 'B', 'W'})
        b.palette.append(bytesOf({qBlue(colourOf(c)), qGreen(colourOf(c)), qRed(colourOf(c))}));
    // The 12-byte header cannot state a colour count, so the palette is filled up to 256 entries
    // of three bytes: four colours and 252 black ones.
    b.palette.append(QByteArray(3 * 252, '\0'));
    b.pixels = bytesOf({3, 2, 1, 0});
    QTest::newRow("core header, three-byte entries") << b.bytes() << QStringList{"WBGR"};
    Bitmap four;
    four.width = 5;
    four.height = 2;
    four.bits = 4;
    four.coloursUsed = 4;
    four.palette = fourColours();
    // Five 4-bit pixels take three bytes, the last half unused, and one byte pads the row to four.
    // The first stored row, 01 23 00, is RGBWR and belongs at the bottom.
    four.pixels = bytesOf({0x01, 0x23, 0x00, 0, 0x33, 0x22, 0x10, 0});
    QTest::newRow("4-bit, bottom-up") << four.bytes() << QStringList{"WWBBG", "RGBWR"};
    // A negative height means that the first stored row is the top one, so the same bytes give the
    // two rows in the opposite order.
    four.height = -2;
    QTest::newRow("4-bit, top-down") << four.bytes() << QStringList{"RGBWR", "WWBBG"};
    Bitmap one;
    one.width = 10;
    one.bits = 1;
    one.coloursUsed = 2;
    one.palette = fourColours().mid(4, 8);
    // The highest bit is the leftmost pixel, and the palette holds G for 0 and B for 1: 10110000
    // reads BGBBGGGG, and the next two bits, 01, add GB.
    one.pixels = bytesOf({0b10110000, 0b01000000, 0, 0});
    QTest::newRow("1-bit") << one.bytes() << QStringList{"BGBBGGGGGB"};
}

void TestBitmapReader::palettes()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    const std::optional<QImage> image = loaded(file);
    QVERIFY(image);
    compareImages(*image, picture(rows));
}

void TestBitmapReader::picturesTheDecoderWritesReadTheSame_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("1-bit") << int(QImage::Format_Mono);
    QTest::newRow("8-bit") << int(QImage::Format_Indexed8);
    QTest::newRow("24-bit") << int(QImage::Format_RGB32);
    QTest::newRow("32-bit with alpha") << int(QImage::Format_ARGB32);
}

void TestBitmapReader::picturesTheDecoderWritesReadTheSame()
{
    QFETCH(int, format);
    // A width of 13 leaves rows that need padding at 1, 8 and 24 bits; a 24-bit row, for example,
    // has 39 bytes and is stored as 40.
    QImage drawn(13, 7, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(20 * x, 30 * y, 150));
    const QImage source = drawn.convertToFormat(QImage::Format(format));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(source.save(&buffer, "BMP"));
    const std::optional<QImage> image = loaded(file);
    QVERIFY(image);
    // The comparison is with the converted source, not with the drawing, because going down to 1
    // or 8 bits may already have changed colours before the file was written.
    compareImages(*image, source.convertToFormat(QImage::Format_RGB32));
}

void TestBitmapReader::lastRowPaddingNeedNotBeThere_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("padding");
    QTest::newRow("24-bit, 1 byte") << 24 << 1 << 1;
    QTest::newRow("24-bit, 2 bytes") << 24 << 2 << 2;
    QTest::newRow("24-bit, 3 bytes") << 24 << 3 << 3;
    QTest::newRow("16-bit, 2 bytes") << 16 << 1 << 2;
    QTest::newRow("8-bit, 3 bytes") << 8 << 1 << 3;
}

void TestBitmapReader::lastRowPaddingNeedNotBeThere()
{
    QFETCH(int, bits);
    QFETCH(int, width);
    QFETCH(int, padding);
    QImage drawn(width, 2, QImage::Format_RGB32);
    drawn.fill(qRgb(255, 255, 255));
    // The black pixel is thus the last one in the file, right before the padding that is cut off.
    // A reader that lost or misplaced it would show up in the comparison.
    drawn.setPixel(width - 1, 0, qRgb(0, 0, 0));  // the top row is the file's last
    const QImage source = bits == 8 ? drawn.convertToFormat(QImage::Format_Indexed8) : drawn;
    Bitmap b;
    b.width = width;
    b.height = 2;
    b.bits = quint16(bits);
    if (bits == 8) {
        b.coloursUsed = quint32(source.colorCount());
        for (QRgb c : source.colorTable())
            b.palette.append(bytesOf({qBlue(c), qGreen(c), qRed(c), 0}));
    }
    // Rounds a row up to whole groups of 32 bits: two 24-bit pixels are 48 bits, (48 + 31) / 32 =
    // 2 groups, so 8 bytes of which 6 hold pixels.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    for (int y = 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = source.pixel(x, y);
            if (bits == 8)
                row[x] = char(source.pixelIndex(x, y));
            else if (bits == 16)
                qToLittleEndian<quint16>(quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3), row.data() + 2 * x);
            else
                row.replace(3 * x, 3, bytesOf({qBlue(c), qGreen(c), qRed(c)}));
        }
        b.pixels.append(row);
    }
    // Checks that the table's padding agrees with the row just built; otherwise the cut below
    // would take pixel bytes or leave padding behind.
    QCOMPARE(rowBytes - (width * bits + 7) / 8, padding);
    QByteArray file = b.bytes();
    // The header was built before the cut, so it still declares the full size, padding included.
    file.chop(padding);
    QString problem;
    const std::optional<QImage> image = loaded(file, &problem);
    QVERIFY2(image, qPrintable(problem));
    compareImages(*image, drawn);
    // One byte fewer and a pixel is missing: no picture is made up for it.
    file.chop(1);
    QVERIFY(!loaded(file, &problem));
    QCOMPARE(problem, Shorter);
}

void TestBitmapReader::refusedHeaders_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    Bitmap b;
    b.width = 1073741825;
    b.height = 2147483646;
    b.bits = 32;
    b.pixels = QByteArray(64, '\x55');
    // 14 + 40 + 64 bytes: the file holds just 64 bytes of pixels, against the huge size its header
    // declares.
    QCOMPARE(b.bytes().size(), 118);
    // The rows' sizes add up to just under 2^63, and the header's bytes take the sum past it.
    QTest::newRow("sizes past 63 bits") << b.bytes() << Shorter;
    // Written as a subtraction because 2147483648 does not fit an int. The value has no positive
    // counterpart in 32 bits, so a reader has to widen it before dropping the sign.
    b.height = -2147483647 - 1;
    QTest::newRow("sizes past 64 bits, top-down") << b.bytes() << Shorter;
    // The first 40 bytes are the file header and 26 of the 40 bytes of the picture header.
    QTest::newRow("header cut short") << b.bytes().left(40) << Shorter;
    Bitmap runs;
    runs.width = 4;
    runs.height = -3;
    runs.bits = 8;
    runs.compression = 1;
    // The stream itself is well formed, a run of four and an end mark, so it is the header alone
    // that gets these files refused.
    runs.pixels = bytesOf({4, 0, 0, 1});
    const QString invalid = QStringLiteral("l'intestazione del bitmap non descrive un'immagine valida");
    QTest::newRow("run-length rows top-down") << runs.bytes() << invalid;
    runs.height = 3;
    runs.bits = 4;
    QTest::newRow("8-bit runs in a 4-bit picture") << runs.bytes() << invalid;
    // The depth goes back to 8 so that it matches the runs again and the zero width is the one
    // thing wrong.
    runs.bits = 8;
    runs.width = 0;
    QTest::newRow("no columns") << runs.bytes() << invalid;
    // 400 million pixels need 400 MB even at one byte each, beyond the 256 MB bound. The four-byte
    // stream gives no hint of that, so the bound has to be checked from the declared size.
    runs.width = 20000;
    runs.height = 20000;
    QTest::newRow("runs for more than the bound")
        << runs.bytes() << QStringLiteral("l'immagine è troppo grande: letta, occuperebbe più di 256 MB di memoria");
}

void TestBitmapReader::refusedHeaders()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QString problem;
    QVERIFY(!loaded(file, &problem));
    QCOMPARE(problem, reason);
}

// QImage works without a window system, so this test runs on the plain QCoreApplication that the
// guiless main creates.
QTEST_GUILESS_MAIN(TestBitmapReader)
#include "test_bitmap_reader.moc"
