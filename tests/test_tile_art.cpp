/*
 * Checks the pictures drawn in code pixel by pixel, and the folder tree written from them. The
 * hexagon outline serves as the measure for the rest: hexRows turns it into the inside of a cell,
 * the board must be made of copies of it, and the tiles of both archives must keep to it. The
 * stored design pictures are compared with what the paint functions draw now. The writer tests run
 * writeDefaultData on temporary folders, where an empty returned string means success, and read
 * the files back.
 */
#include "tile_art/default_data.h"
#include "tile_art/design_pictures.h"
#include "tile_art/tile_art.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Brown = qRgb(150, 100, 0);
const QRgb Green = qRgb(0, 255, 0);

QRgb at(const QImage& image, int x, int y)
{
    // Forces the alpha to opaque, so the result can be compared with the constants above whatever
    // the image's format.
    return image.pixel(x, y) | 0xFF000000u;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison
    // with expected bytes fails for both.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    // Makes the parent folders too, so a test can name a deep path in an empty folder. The file
    // closes as the function returns, so the bytes are written out before the next step reads
    // them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray numberLines(const QList<int>& values)
{
    QByteArray bytes;
    // {1, 13} becomes 1 CR LF 13 CR LF, the exact form expected of the index files.
    for (int v : values)
        bytes += QByteArray::number(v) + "\r\n";
    return bytes;
}

QList<int> parseNumberLines(const QByteArray& bytes)
{
    QList<int> values;
    for (const QByteArray& line : bytes.split('\n')) {
        // The piece after the last LF is empty and is skipped; trimmed() takes off the CR that
        // split() leaves at the end of a line.
        if (!line.isEmpty())
            values.append(line.trimmed().toInt());
    }
    return values;
}

// Every line, the last one too, ends with CR LF, and there is no bare LF or CR.
bool crLfLines(const QByteArray& bytes)
{
    // Each CR LF pair holds one CR and one LF, so equal counts leave no room for a bare one. A
    // text of a, LF, b, CR LF has 1 pair but 2 LF and is refused.
    return bytes.endsWith("\r\n") && bytes.count("\r\n") == bytes.count('\n') && bytes.count('\r') == bytes.count('\n');
}

// Per row of a tile, the first and last column that belong to the cell: its outline and what lies between.
QList<QPair<int, int>> hexRows()
{
    const QImage outline = tile_art::hexOutline();
    QList<QPair<int, int>> rows;
    for (int y = 0; y < outline.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < outline.width(); ++x) {
            // The first coloured pixel sets the start and each later one moves the end. Row 0
            // gives 12..36 and row 20, with both corners, gives 0..48.
            if (at(outline, x, y) != White) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        rows.append({first, last});
    }
    return rows;
}

QString programData(const QString& name)
{
    // PAVIMO_SOURCE_DIR has to be a string literal supplied by the build, since it is joined to
    // the path at compile time. The shipped files are thus read from the source tree.
    return QStringLiteral(PAVIMO_SOURCE_DIR "/program_folder/data/") + name;
}

}  // namespace

// The shipped pictures, the default archives and the writer of the default program folder.
class TestTileArt : public QObject {
    Q_OBJECT

private slots:
    void hexOutlinePixels_data();
    void hexOutlinePixels();
    void hexOutlineShape();
    void startingBoardOutlinesAndBorder();
    void startingBoardDrawnAhead();
    void cellCentresMatchBoardOutlines();
    void shippedNumberFiles();
    void helpTextIsLatin1WithCrLf();
    void archives_data();
    void archives();
    void archivesAreDeterministic();
    void designPictures();
    void compiledInPicturesMatchTheArt();
    void rawPictureBytesRejectOtherForms();
    void writeDefaultDataMakesProgramFolder();
    void writeDefaultDataKeepsExistingFiles();
    void writeDefaultDataCopiesMissingSourceFiles();
    void writeDefaultDataReusesFoldersWhateverTheirCase();
    void writeDefaultDataReportsFailures();
};

// The outline has flat edges over columns 12 to 36 in rows 0 and 40, and one-pixel corners at
// columns 0 and 48 in row 20. The ends are tested together with their outer neighbours, so a shift
// by one pixel shows.
void TestTileArt::hexOutlinePixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("top edge first column") << 12 << 0 << true;
    QTest::newRow("top edge last column") << 36 << 0 << true;
    QTest::newRow("left of top edge") << 11 << 0 << false;
    QTest::newRow("right of top edge") << 37 << 0 << false;
    QTest::newRow("bottom edge first column") << 12 << 40 << true;
    QTest::newRow("bottom edge last column") << 36 << 40 << true;
    QTest::newRow("left of bottom edge") << 11 << 40 << false;
    QTest::newRow("right of bottom edge") << 37 << 40 << false;
    QTest::newRow("left corner") << 0 << 20 << true;
    QTest::newRow("right corner") << 48 << 20 << true;
    QTest::newRow("above left corner") << 0 << 19 << false;
    QTest::newRow("below left corner") << 0 << 21 << false;
    QTest::newRow("above right corner") << 48 << 19 << false;
    QTest::newRow("below right corner") << 48 << 21 << false;
    QTest::newRow("image corner") << 0 << 0 << false;
    QTest::newRow("centre") << 24 << 20 << false;
}

void TestTileArt::hexOutlinePixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, drawn);
    const QImage outline = tile_art::hexOutline();
    QCOMPARE(at(outline, x, y), drawn ? Brown : White);
}

void TestTileArt::hexOutlineShape()
{
    const QImage outline = tile_art::hexOutline();
    QCOMPARE(outline.size(), QSize(49, 41));
    QCOMPARE(outline.format(), QImage::Format_RGB32);
    // These are the ends of the top edge, so row 1 too must join on to it within one column.
    int previousLeft = 12, previousRight = 36;
    for (int y = 0; y < 41; ++y) {
        QList<int> drawn;
        for (int x = 0; x < 49; ++x) {
            const QRgb p = at(outline, x, y);
            QVERIFY2(p == White || p == Brown, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            if (p == Brown)
                drawn.append(x);
            // Mirror images left to right and top to bottom.
            QCOMPARE(p, at(outline, 48 - x, y));
            QCOMPARE(p, at(outline, x, 40 - y));
        }
        // The flat edges have 36 - 12 + 1 = 25 pixels and are left out of the rule for the slanted
        // sides.
        if (y == 0 || y == 40) {
            QCOMPARE(drawn.size(), 25);
            continue;
        }
        // One pixel per slanted side and row, each side one unbroken line.
        QCOMPARE(drawn.size(), 2);
        // Pixels in neighbouring rows touch, at least by a corner, when their columns differ by at
        // most 1.
        QVERIFY(qAbs(drawn[0] - previousLeft) <= 1);
        QVERIFY(qAbs(drawn[1] - previousRight) <= 1);
        previousLeft = drawn[0];
        previousRight = drawn[1];
    }
}

// The board drawn ahead is the board, taken once; a board left untaken is dropped, and the next
// one asked for is drawn then.
void TestTileArt::startingBoardDrawnAhead()
{
    // The reference comes straight from the paint function, while the comparisons below go through
    // design_pictures.
    const QImage board = tile_art::startingBoard();
    {
        design_pictures::StartingBoardAhead ahead;
        // This call takes the board drawn ahead; the second one finds it gone and has to draw a
        // board itself.
        QCOMPARE(design_pictures::startingBoard(), board);
        QCOMPARE(design_pictures::startingBoard(), board);
    }
    { design_pictures::StartingBoardAhead untaken; }
    QCOMPARE(design_pictures::startingBoard(), board);
}

void TestTileArt::startingBoardOutlinesAndBorder()
{
    const QImage board = tile_art::startingBoard();
    QCOMPARE(board.size(), QSize(881, 501));
    QCOMPARE(board.format(), QImage::Format_RGB32);

    // Every pixel of every outline stands brown at its cell's place.
    const QImage outline = tile_art::hexOutline();
    QList<QPoint> corners;
    // Columns are 36 pixels apart, the 48 between the corners less the 12 of a slanted side, and
    // cells in a column 40, so neighbours share their sides. Even columns stand 20 pixels higher,
    // half a cell.
    for (int k = 1; k <= 17; ++k)
        for (int m = 0; m < 10; ++m)
            corners.append(QPoint(120 + 36 * (k - 1), (k % 2 == 1 ? 59 : 39) + 40 * m));
    QImage expected(board.size(), QImage::Format_RGB32);
    expected.fill(White);
    for (const QPoint& c : corners) {
        QCOMPARE(at(board, c.x() + 12, c.y()), Brown);
        QCOMPARE(at(board, c.x() + 36, c.y() + 40), Brown);
        QCOMPARE(at(board, c.x(), c.y() + 20), Brown);
        QCOMPARE(at(board, c.x() + 48, c.y() + 20), Brown);
        QCOMPARE(at(board, c.x() + 24, c.y() + 20), White);
        // Just the coloured pixels are copied. The white corners of a tile lie over its
        // neighbours, and copying them would wipe out sides drawn before.
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 49; ++x)
                if (at(outline, x, y) != White)
                    expected.setPixel(c.x() + x, c.y() + y, Brown);
    }
    // Cell n has k = (n - 1) / 10 + 1 and m = (n - 1) % 10. Cell 170 is k = 17, m = 9, so x = 120
    // + 36 * 16 + 12 = 708 and its bottom edge is at y = 59 + 40 * 9 + 40 = 459.
    QCOMPARE(at(board, 132, 59), Brown);   // cell 1
    QCOMPARE(at(board, 168, 39), Brown);   // cell 11, the highest
    QCOMPARE(at(board, 708, 459), Brown);  // cell 170, bottom edge

    // The green border runs through columns 1 and 878 and rows 1 and 499; nothing else is drawn.
    for (int y = 0; y < 501; ++y) {
        for (int x = 0; x < 881; ++x) {
            const bool border = ((x == 1 || x == 878) && y >= 1 && y <= 499) || ((y == 1 || y == 499) && x >= 1 && x <= 878);
            // The border takes precedence over the outlines. Columns 0, 879 and 880 and rows 0 and
            // 500 lie outside it and must be white.
            const QRgb want = border ? Green : at(expected, x, y);
            if (at(board, x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestTileArt::cellCentresMatchBoardOutlines()
{
    // A tile drawn at the tile origin of a cell (centre + board offset - (360, 322), in twips of 1/15 pixel)
    // must land on that cell's outline in the board picture.
    const QList<int> xs = parseNumberLines(readAll(programData(QStringLiteral("pavimox.txt"))));
    const QList<int> ys = parseNumberLines(readAll(programData(QStringLiteral("pavimoy.txt"))));
    QCOMPARE(xs.size(), 170);
    QCOMPARE(ys.size(), 170);
    const QImage board = tile_art::startingBoard();
    for (int n = 1; n <= 170; ++n) {
        const int k = (n - 1) / 10 + 1, m = (n - 1) % 10;
        // For cell 1, an x of 360 gives (360 + 1800 - 360) / 15 = 120 and a y of 307 gives (307 +
        // 900 - 322) / 15 = 59. The rounding below tolerates a stored centre that is up to 7 twips
        // off.
        const double left = (xs[n - 1] + 1800 - 360) / 15.0;
        const double top = (ys[n - 1] + 900 - 322) / 15.0;
        QCOMPARE(qRound(left), 120 + 36 * (k - 1));
        QCOMPARE(qRound(top), (k % 2 == 1 ? 59 : 39) + 40 * m);
        QCOMPARE(at(board, qRound(left) + 12, qRound(top)), Brown);
    }
}

void TestTileArt::shippedNumberFiles()
{
    for (const QString& name : {QStringLiteral("pavimox.txt"), QStringLiteral("pavimoy.txt"), QStringLiteral("Pavdispo.txt")}) {
        const QByteArray bytes = readAll(programData(name));
        QVERIFY2(crLfLines(bytes), qPrintable(name));
    }
    const QList<int> stock = parseNumberLines(readAll(programData(QStringLiteral("Pavdispo.txt"))));
    // The stock file has ten counts, and as shipped none of them may be used up.
    QCOMPARE(stock.size(), 10);
    for (int count : stock)
        QVERIFY(count > 0);
}

void TestTileArt::helpTextIsLatin1WithCrLf()
{
    const QByteArray bytes = readAll(programData(QStringLiteral("help1.txt")));
    QVERIFY(bytes.size() > 1000);
    QVERIFY(crLfLines(bytes));
    // 8-bit text: no UTF-8 sequences and no C1 control codes, which Latin-1 has no glyphs for.
    for (const char c : bytes)
        QVERIFY(uchar(c) < 0x80 || uchar(c) >= 0xA0);
    const QString text = QString::fromLatin1(bytes);
    for (const char* caption : {"Nuovo", "Apri", "Salva con nome...", "Stampa...", "Chiudi", "Marca Bordo Esagoni",
                                "Marca Celle Vuote", "Pulisci Celle Vuote", "Numera Celle Vuote",
                                "Disegna Bordo Tavolo", "Opzioni...", "Set up Lista Immagini", "Undo",
                                "Salva Indici TipoList"})
        QVERIFY2(text.contains(QLatin1String(caption)), caption);
    // In UTF-8 the last letter would be the bytes C3 A0. The loop above lets both through, but
    // here they would decode as two characters, so finding the word shows that the file is
    // Latin-1.
    QVERIFY(text.contains(QStringLiteral("modalit\u00e0")));
}

// Archive A has solid tiles that fill the cell; archive B has overlays that leave its outline
// free.
void TestTileArt::archives_data()
{
    QTest::addColumn<bool>("solid");
    QTest::newRow("archive A") << true;
    QTest::newRow("archive B") << false;
}

void TestTileArt::archives()
{
    QFETCH(bool, solid);
    const tile_art::Archive archive = solid ? tile_art::archiveA() : tile_art::archiveB();
    QCOMPARE(archive.images.size(), 120);
    for (int t = 0; t < 10; ++t) {
        // Image numbers start at 1 and each type has twelve: type 0 is 1..12 and type 9 is
        // 109..120.
        QCOMPARE(int(archive.start[t]), 1 + 12 * t);
        QCOMPARE(int(archive.end[t]), 12 + 12 * t);
    }
    const QList<QPair<int, int>> rows = hexRows();
    const QImage outline = tile_art::hexOutline();
    for (int i = 0; i < archive.images.size(); ++i) {
        const QImage& tile = archive.images[i];
        // A failed check ends the test at once, so its message has to name the image.
        const QByteArray where = "image " + QByteArray::number(i + 1);
        QVERIFY2(tile.size() == QSize(49, 41), where);
        QVERIFY2(tile.format() == QImage::Format_RGB32, where);
        int strokes = 0;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 49; ++x) {
                const bool inside = x >= rows[y].first && x <= rows[y].second;
                const QRgb p = at(tile, x, y);
                // Outside the cell both kinds must be white. Inside, a solid tile may not have a
                // single white pixel, outline included, while an overlay may be white anywhere and
                // must be so on the outline.
                if (!inside)
                    QVERIFY2(p == White, where);
                else if (solid)
                    QVERIFY2(p != White, where);
                else if (at(outline, x, y) != White)
                    QVERIFY2(p == White, where);  // an overlay leaves the cell's outline visible
                // Counts the coloured pixels of the cell. An all-white overlay would pass each of
                // the pixel checks above, and the minimum after the loops is what refuses it.
                strokes += inside && p != White;
            }
        }
        QVERIFY2(strokes > (solid ? 1000 : 20), where);
    }
    // The twelve pictures of a type are twelve different pictures.
    for (int t = 0; t < 10; ++t) {
        QSet<QByteArray> seen;
        for (int i = 12 * t; i < 12 * t + 12; ++i) {
            const QImage& tile = archive.images[i];
            // Rows of a 32-bit image have no padding, so these bytes are the pixels alone. Two
            // equal pictures fall together in the set and leave fewer than 12 entries.
            seen.insert(QByteArray(reinterpret_cast<const char*>(tile.constBits()), tile.sizeInBytes()));
        }
        QVERIFY2(seen.size() == 12, qPrintable(QStringLiteral("type %1").arg(t)));
    }
}

// The writer test below compares its bitmaps with an archive drawn anew, which works as long as
// two drawings agree to the last pixel.
void TestTileArt::archivesAreDeterministic()
{
    QCOMPARE(tile_art::archiveA().images, tile_art::archiveA().images);
    QCOMPARE(tile_art::archiveB().images, tile_art::archiveB().images);
}

void TestTileArt::designPictures()
{
    const tile_art::Archive a = tile_art::archiveA();
    // Types 0 to 7 have a design icon. The numbers 8 and 9 must give a null image, as -1 does,
    // although the archives have pictures for those two types.
    for (int t = 0; t < 8; ++t) {
        const QImage icon = tile_art::designTypeIcon(t);
        QCOMPARE(icon.size(), QSize(49, 41));
        QCOMPARE(at(icon, 0, 0), White);
        QVERIFY(at(icon, 24, 20) != White);
        // Told apart from the archive's own START picture, which replaces it at start-up.
        QVERIFY(icon != a.images[12 * t]);
    }
    QVERIFY(tile_art::designTypeIcon(-1).isNull());
    QVERIFY(tile_art::designTypeIcon(8).isNull());
    QVERIFY(tile_art::designTypeIcon(9).isNull());

    const QImage icon = tile_art::windowIcon();
    QCOMPARE(icon.size(), QSize(32, 32));
    QVERIFY(icon.hasAlphaChannel());
    // Read with pixel(), because at() would turn the transparent corner opaque.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(9, 12)), 255);
    QVERIFY(qGreen(icon.pixel(9, 12)) > qRed(icon.pixel(9, 12)));

    QCOMPARE(tile_art::logoPicture().size(), QSize(86, 89));
    QCOMPARE(tile_art::smallLogo().size(), QSize(49, 49));
    QCOMPARE(tile_art::inspectorIcon().size(), QSize(49, 41));
}

void TestTileArt::compiledInPicturesMatchTheArt()
{
    // Draws each design picture anew and compares it with its stored form. A change to a paint
    // function without new .raw resources fails here.
    for (const design_pictures::Entry& e : design_pictures::entries()) {
        QVERIFY(QFile::exists(QStringLiteral(":/design/") + e.name + QStringLiteral(".raw")));
        const QImage drawn = e.paint();
        const QImage stored = design_pictures::picture(e.name);
        QCOMPARE(stored.format(), drawn.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // QImage takes images of different formats as unequal, so the drawn one is converted to
        // the stored format first.
        QCOMPARE(stored, drawn.convertToFormat(stored.format()));
        QCOMPARE(design_pictures::fromRawBytes(design_pictures::rawBytes(drawn)), stored);
    }
}

void TestTileArt::rawPictureBytesRejectOtherForms()
{
    const QByteArray good = design_pictures::rawBytes(tile_art::windowIcon());
    QVERIFY(!design_pictures::fromRawBytes(good).isNull());
    QByteArray wrongFormat = good;
    // Byte 8 belongs to the format and byte 0 to the width. The icon is 32 wide, so with 33 the
    // header no longer fits the number of bytes after it.
    wrongFormat[8] = char(QImage::Format_Indexed8);
    QByteArray wrongWidth = good;
    wrongWidth[0] = char(33);
    // One byte too few and one too many are both refused: the length has to match the header
    // exactly.
    for (const QByteArray& bytes : {QByteArray(), good.left(16), good.chopped(1), good + 'x', wrongFormat, wrongWidth,
                                    QByteArray("\x89PNG\r\n\x1a\n0000000000000000")})
        QVERIFY(design_pictures::fromRawBytes(bytes).isNull());
}

void TestTileArt::writeDefaultDataMakesProgramFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This folder does not exist yet and the writer has to make it. The empty source path gives it
    // nothing to copy, so what appears there is its own work.
    const QString folder = dir.filePath(QStringLiteral("prog"));
    QCOMPARE(tile_art::writeDefaultData(QString(), folder), QString());

    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("prog/Archivio"))).isDir());
    const tile_art::Archive a = tile_art::archiveA();
    const tile_art::Archive b = tile_art::archiveB();
    const struct {
        const char* folder;
        const char* prefix;
        const char* start;
        const char* end;
        // A reference, so the two archives above have to live as long as the table.
        const tile_art::Archive& archive;
    } archives[] = {{"prog/BMP/archivio_A1", "a", "indiceliststart.txt", "indicelistend.txt", a},
                    {"prog/BMP/archivio_B1", "b", "indiceliststarttrs.txt", "indicelistendtrs.txt", b}};
    for (const auto& entry : archives) {
        const QDir archiveDir(dir.filePath(QLatin1String(entry.folder)));
        QStringList bitmaps = archiveDir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QCOMPARE(bitmaps.size(), 120);
        QStringList sorted = bitmaps;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& l, const QString& r) { return l.compare(r, Qt::CaseInsensitive) < 0; });
        for (int i = 0; i < 120; ++i) {
            // The numbers are padded to three digits, i = 6 giving a007.bmp, so the order by name
            // is the order by number. Unpadded, a10 would sort before a9.
            const QString name = QStringLiteral("%1%2.bmp").arg(QLatin1String(entry.prefix)).arg(i + 1, 3, 10, QLatin1Char('0'));
            QCOMPARE(sorted[i], name);
            const QString path = archiveDir.filePath(name);
            const QByteArray bytes = readAll(path);
            QVERIFY(bytes.startsWith("BM"));
            // Byte 28 is the low byte of the bit count in a BMP header. Loading may give another
            // format than the archive's, hence the conversion before the images are compared.
            QCOMPARE(int(uchar(bytes[28])), 24);  // bits per pixel
            const QImage loaded(path);
            QCOMPARE(loaded.size(), QSize(49, 41));
            QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32), entry.archive.images[i]);
        }
        QCOMPARE(readAll(archiveDir.filePath(QLatin1String(entry.start))),
                 numberLines({1, 13, 25, 37, 49, 61, 73, 85, 97, 109}));
        QCOMPARE(readAll(archiveDir.filePath(QLatin1String(entry.end))),
                 numberLines({12, 24, 36, 48, 60, 72, 84, 96, 108, 120}));
        // Nothing but the bitmaps and the two index files, so a folder load sees exactly the archive.
        QCOMPARE(archiveDir.entryList(QDir::Files | QDir::Hidden).size(), 122);
    }
}

void TestTileArt::writeDefaultDataKeepsExistingFiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QCOMPARE(tile_art::writeDefaultData(QString(), folder), QString());
    const QString start = folder + QStringLiteral("/BMP/archivio_A1/indiceliststart.txt");
    const QString tile = folder + QStringLiteral("/BMP/archivio_A1/a007.bmp");
    const QString other = folder + QStringLiteral("/BMP/archivio_B1/b050.bmp");
    // The second START is 5 where the writer would put 13, so an overwritten file would show. The
    // second run then meets an edited index, a bitmap that is no picture, a missing bitmap and a
    // missing index.
    const QByteArray edited = numberLines({1, 5, 25, 37, 49, 61, 73, 85, 97, 109});
    writeAll(start, edited);
    writeAll(other, "not a picture");
    const QByteArray tileBytes = readAll(tile);
    QVERIFY(QFile::remove(tile));
    QVERIFY(QFile::remove(folder + QStringLiteral("/BMP/archivio_B1/indicelistendtrs.txt")));

    QCOMPARE(tile_art::writeDefaultData(QString(), folder), QString());
    // What decides is whether a file is there, not what it holds: even the broken bitmap stays.
    // The two missing files come back, the bitmap with the same bytes as before.
    QCOMPARE(readAll(start), edited);
    QCOMPARE(readAll(other), QByteArray("not a picture"));
    QCOMPARE(readAll(tile), tileBytes);
    QCOMPARE(readAll(folder + QStringLiteral("/BMP/archivio_B1/indicelistendtrs.txt")),
             numberLines({12, 24, 36, 48, 60, 72, 84, 96, 108, 120}));
}

void TestTileArt::writeDefaultDataCopiesMissingSourceFiles()
{
    QTemporaryDir source, target;
    writeAll(source.filePath(QStringLiteral("data/Pavdispo.txt")), numberLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    writeAll(source.filePath(QStringLiteral("data/help1.txt")), "Aiuto\r\n");
    writeAll(source.filePath(QStringLiteral("extra/deep/note.txt")), "nota\r\n");
    // The target already has its own stock file, with a negative count, and it must win over the
    // one in the source.
    writeAll(target.filePath(QStringLiteral("data/Pavdispo.txt")), numberLines({-2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    QCOMPARE(tile_art::writeDefaultData(source.path(), target.path()), QString());
    QCOMPARE(readAll(target.filePath(QStringLiteral("data/Pavdispo.txt"))), numberLines({-2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(readAll(target.filePath(QStringLiteral("data/help1.txt"))), QByteArray("Aiuto\r\n"));
    // The folders extra and deep exist in the source alone, so the copy has to go down into
    // subfolders and make them in the target.
    QCOMPARE(readAll(target.filePath(QStringLiteral("extra/deep/note.txt"))), QByteArray("nota\r\n"));
}

void TestTileArt::writeDefaultDataReusesFoldersWhateverTheirCase()
{
    // The editor finds its folders without regard to case, so a folder spelled otherwise is the same one.
    QTemporaryDir source, target;
    writeAll(source.filePath(QStringLiteral("data/help1.txt")), "Aiuto\r\n");
    writeAll(target.filePath(QStringLiteral("DATA/HELP1.TXT")), "Vecchio\r\n");
    writeAll(target.filePath(QStringLiteral("bmp/ARCHIVIO_a1/INDICELISTSTART.TXT")), numberLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QVERIFY(QDir().mkpath(target.filePath(QStringLiteral("archivio"))));

    QCOMPARE(tile_art::writeDefaultData(source.path(), target.path()), QString());
    // The names stay as the target spells them, with no second data or BMP folder beside them. The
    // expected lists suppose a file system that tells upper and lower case apart.
    QCOMPARE(QDir(target.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), QStringList({"DATA", "archivio", "bmp"}));
    QCOMPARE(QDir(target.filePath(QStringLiteral("DATA"))).entryList(QDir::Files), QStringList({"HELP1.TXT"}));
    QCOMPARE(QDir(target.filePath(QStringLiteral("bmp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"ARCHIVIO_a1", "archivio_B1"}));
    const QDir a(target.filePath(QStringLiteral("bmp/ARCHIVIO_a1")));
    // The folder found under another spelling is filled up like a new one. INDICELISTSTART.TXT
    // counts as the START file, so no second one is written; the missing END file is added in the
    // writer's own spelling.
    QCOMPARE(a.entryList({QStringLiteral("*.bmp")}, QDir::Files).size(), 120);
    QVERIFY(!a.exists(QStringLiteral("indiceliststart.txt")));
    QVERIFY(a.exists(QStringLiteral("indicelistend.txt")));
}

// A returned text that is not empty reports a failure. The three cases are a source folder that
// does not exist, an empty target path, and a plain file named BMP where a folder has to be made.
void TestTileArt::writeDefaultDataReportsFailures()
{
    QTemporaryDir dir;
    QVERIFY(!tile_art::writeDefaultData(dir.filePath(QStringLiteral("missing")), dir.filePath(QStringLiteral("prog")))
                 .isEmpty());
    QVERIFY(!tile_art::writeDefaultData(QString(), QString()).isEmpty());
    // A file where the archive root should be: the folders cannot be made.
    writeAll(dir.filePath(QStringLiteral("blocked/BMP")), "file");
    QVERIFY(!tile_art::writeDefaultData(QString(), dir.filePath(QStringLiteral("blocked"))).isEmpty());
}

// This main makes a QCoreApplication alone, so the drawing code tested here has to do without
// QPixmap and fonts, which need a QGuiApplication.
QTEST_GUILESS_MAIN(TestTileArt)
#include "test_tile_art.moc"
