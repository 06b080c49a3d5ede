/*
 * Checks an image list with indices from 1, the drawing of its pictures with white as the
 * transparent colour, and the loading of picture files. Most drawing tests go through
 * `drawnBothWays`, which draws a picture directly and as a list item and hands back a null image
 * if the results differ, so callers check for null before looking at pixels. Expected pixels are
 * worked out one at a time from the rule that exact white leaves the target alone and any other
 * colour is copied. The pictures are built in memory, and files are written to a temporary folder.
 */
#include "platform/image_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// `QColor::fromRgb` ignores the alpha of its argument, so the image is always filled with an
// opaque colour.
QImage filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(QColor::fromRgb(colour));
    return image;
}

// One row of pixels: exact white, near-white, black.
QImage maskRow()
{
    // The middle pixel differs from white by one step in red alone, so a mask test with any
    // tolerance would wrongly drop it.
    QImage row(3, 1, QImage::Format_RGB32);
    row.setPixel(0, 0, qRgb(255, 255, 255));
    row.setPixel(1, 0, qRgb(254, 255, 255));
    row.setPixel(2, 0, qRgb(0, 0, 0));
    return row;
}

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The header of a 24-bit Windows bitmap of the given size with no pixel data after it.
QByteArray bitmapHeader(qint32 width, qint32 height)
{
    // Builds 14 bytes of file header and 40 of info header, 54 in all, which is also the offset
    // given for the pixels.
    QByteArray h;
    QDataStream s(&h, QIODevice::WriteOnly);
    // Bitmap headers are little-endian, whereas QDataStream writes big-endian unless told
    // otherwise.
    s.setByteOrder(QDataStream::LittleEndian);
    const quint32 imageBytes = 0;
    // Written raw because the stream operator for strings would put a length in front.
    s.writeRawData("BM", 2);
    s << quint32(54) << quint16(0) << quint16(0) << quint32(54);
    s << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << imageBytes << qint32(3780)
      << qint32(3780) << quint32(0) << quint32(0);
    return h;
}

// Draws `picture` both ways: alone, and as an item of a list drawn twice over (the second draw finds
// the pixels the first found). The two must agree; the result is the first.
QImage drawnBothWays(const QImage& target, const QImage& picture, QPoint at)
{
    // Works on its own copy, so both ways start from the same pixels and the caller's image is not
    // touched.
    QImage alone = target;
    ImageList::drawTransparent(alone, picture, at);
    QImage asItem = target;
    ImageList list;
    // Takes index 1 so that the picture becomes item 2; an index wrongly counted from 0 would then
    // not go unnoticed.
    list.Add(QImage(1, 1, QImage::Format_RGB32));
    list.Add(picture);
    list.drawItem(asItem, 2, at);
    // Drawing again must change nothing: the copied pixels are already there, and the white ones
    // are skipped once more.
    list.drawItem(asItem, 2, at);
    if (asItem != alone) {
        qWarning("an item drawn from the list differs from the picture drawn alone");
        return {};
    }
    return alone;
}

}  // namespace

// The image list: 1-based items, bad indices, and the transparent draw with white as mask colour.
class TestImageList : public QObject {
    Q_OBJECT
private slots:
    void indicesAreOneBased();
    void indexOutsideTheListIsAnError_data();
    void indexOutsideTheListIsAnError();
    void transparentDraw_data();
    void transparentDraw();
    void drawPartlyOutsideIsClipped_data();
    void drawPartlyOutsideIsClipped();
    void wideTransparentDraw_data();
    void wideTransparentDraw();
    void itemDrawFollowsTheListsPictures();
    void loadPictureFiles();
    void placeholderSize();
};

void TestImageList::indicesAreOneBased()
{
    ImageList list;
    QCOMPARE(list.Count(), int16_t(0));
    list.Add(filled({2, 2}, qRgb(255, 0, 0)));
    list.Add(filled({2, 2}, qRgb(0, 255, 0)));
    // A 24-bit picture among 32-bit ones must give back the same colour.
    list.Add(filled({2, 2}, qRgb(0, 0, 255), QImage::Format_RGB888));
    QCOMPARE(list.Count(), int16_t(3));
    QCOMPARE(list.Picture(1).pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(list.Picture(2).pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(list.Picture(3).pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(list.HasIndex(1) && list.HasIndex(3));
    list.Clear();
    QCOMPARE(list.Count(), int16_t(0));
    QVERIFY(!list.HasIndex(1));
}

// The list in the test holds two items, so 3 is the first index past the end; 32767 is the largest
// value of an int16_t.
void TestImageList::indexOutsideTheListIsAnError_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0;
    QTest::newRow("count + 1") << 3;
    QTest::newRow("negative") << -1;
    QTest::newRow("far beyond") << 32767;
}

void TestImageList::indexOutsideTheListIsAnError()
{
    QFETCH(int, index);
    ImageList list;
    list.Add(filled({2, 2}, qRgb(0, 0, 0)));
    list.Add(filled({2, 2}, qRgb(0, 0, 0)));
    // Both ways of asking must agree: where `HasIndex` says no, `Picture` throws.
    QVERIFY(!list.HasIndex(index));
    QVERIFY_THROWS_EXCEPTION(ImageList::BadIndex, list.Picture(index));
}

void TestImageList::transparentDraw_data()
{
    QTest::addColumn<int>("targetFormat");
    QTest::newRow("RGB32 board") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32 board") << int(QImage::Format_ARGB32);
    QTest::newRow("24-bit board") << int(QImage::Format_RGB888);
    QTest::newRow("indexed board") << int(QImage::Format_Indexed8);
}

void TestImageList::transparentDraw()
{
    QFETCH(int, targetFormat);
    const QRgb board = qRgb(10, 20, 30);
    // The target starts in one colour and is then converted, so the indexed one is made without
    // near-white or black in it, yet must show both exactly after the draw.
    QImage target = filled({3, 1}, board).convertToFormat(QImage::Format(targetFormat));
    ImageList list;
    list.Add(maskRow());
    target = drawnBothWays(target, list.Picture(1), {0, 0});
    QVERIFY(!target.isNull());
    QCOMPARE(target.pixel(0, 0), board);               // exact white leaves the board as it was
    QCOMPARE(target.pixel(1, 0), qRgb(254, 255, 255));  // near-white is copied
    QCOMPARE(target.pixel(2, 0), qRgb(0, 0, 0));
}

// A 3 x 3 picture is drawn on a 4 x 4 target. Placed at (-1, -1) it spans -1 to 1 both ways, so
// four pixels land inside; at (3, 3) it spans 3 to 5 and only the corner is hit.
void TestImageList::drawPartlyOutsideIsClipped_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<QPoint>>("covered");
    QTest::newRow("over the top-left corner") << QPoint(-1, -1) << QList<QPoint>{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    QTest::newRow("over the bottom-right corner") << QPoint(3, 3) << QList<QPoint>{{3, 3}};
    QTest::newRow("wholly outside") << QPoint(100, -100) << QList<QPoint>{};
    QTest::newRow("far outside to the left") << QPoint(-32768, 0) << QList<QPoint>{};
}

void TestImageList::drawPartlyOutsideIsClipped()
{
    QFETCH(QPoint, at);
    QFETCH(QList<QPoint>, covered);
    QImage target = filled({4, 4}, qRgb(255, 255, 255));
    // The picture has no white pixel, so every pixel where the two overlap must change.
    target = drawnBothWays(target, filled({3, 3}, qRgb(200, 0, 0)), at);
    QVERIFY(!target.isNull());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(target.pixel(x, y), covered.contains(QPoint(x, y)) ? qRgb(200, 0, 0) : qRgb(255, 255, 255));
}

void TestImageList::wideTransparentDraw_data()
{
    // The target is 56 pixels wide. Width 11 at -3 loses its first three columns and fills 0 to 7;
    // width 13 at 50 keeps six columns, 50 to 55.
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("one pixel") << 1 << QPoint(2, 1);
    QTest::newRow("a tile's width") << 49 << QPoint(3, 0);
    QTest::newRow("cut at the left edge") << 11 << QPoint(-3, 1);
    QTest::newRow("cut at the right edge") << 13 << QPoint(50, 2);
}

// Rows of every length, each pixel of a kind at every place of the row: exact white (with any
// alpha) leaves the target, near-white and any other pixel is copied, made opaque.
void TestImageList::wideTransparentDraw()
{
    QFETCH(int, width);
    QFETCH(QPoint, at);
    // The top byte is alpha. The first two are both white to the mask, although the second is
    // fully transparent; 0x00123456 is not white and must arrive as 0xFF123456.
    const QRgb kinds[] = {0xFFFFFFFF, 0x00FFFFFF, 0xFFFFFFFE, 0x80FEFFFF, 0x00123456, 0xFF000000, 0x7FFFFF00};
    QImage picture(width, 3, QImage::Format_ARGB32);
    // As 3 and 7 have no common factor, any seven neighbouring pixels of a row show all seven
    // kinds, and each row starts one kind further on.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, kinds[(x * 3 + y) % std::size(kinds)]);
    QImage target(56, 5, QImage::Format_ARGB32);
    // Red carries the column and green the row, so every target pixel is different and a pixel
    // copied from or to the wrong place shows.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            target.setPixel(x, y, qRgb(x, y * 40, 7));
    const QImage before = target;

    target = drawnBothWays(target, picture, at);
    QVERIFY(!target.isNull());

    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            // Position in the picture of this target pixel; it falls outside the picture's
            // rectangle where nothing was drawn.
            const QPoint p = QPoint(x, y) - at;
            QRgb expected = before.pixel(x, y);
            // Alpha is masked off before the comparison with white, and set to opaque in the pixel
            // that is copied.
            if (picture.rect().contains(p) && (picture.pixel(p) & 0xFFFFFF) != 0xFFFFFF)
                expected = picture.pixel(p) | 0xFF000000;
            QCOMPARE(target.pixel(x, y), expected);
        }
    }
}

// What an item draws is the picture now at its index, after the list was emptied and filled anew.
void TestImageList::itemDrawFollowsTheListsPictures()
{
    const QRgb board = qRgb(10, 20, 30);
    QImage target = filled({2, 1}, board);
    ImageList list;
    list.Add(maskRow());
    // Moved left by one, the white pixel falls outside; near-white lands on column 0 and black on
    // column 1.
    list.drawItem(target, 1, {-1, 0});
    QCOMPARE(target.pixel(0, 0), qRgb(254, 255, 255));
    QCOMPARE(target.pixel(1, 0), qRgb(0, 0, 0));

    // The new picture gets the same index 1 as the old one, so anything kept for drawing the old
    // item would show in the pixels below.
    list.Clear();
    QImage other = filled({2, 1}, qRgb(255, 255, 255));
    other.setPixel(0, 0, qRgb(0, 0, 200));
    list.Add(other);
    target.fill(board);
    list.drawItem(target, 1, {0, 0});
    QCOMPARE(target.pixel(0, 0), qRgb(0, 0, 200));
    QCOMPARE(target.pixel(1, 0), board);

    // A copy of the list draws what the list draws; an index outside it is an error.
    const ImageList copy = list;
    target.fill(board);
    // Blue lands on column 1 and the white pixel would fall on column 2, outside the target.
    copy.drawItem(target, 1, {1, 0});
    QCOMPARE(target.pixel(1, 0), qRgb(0, 0, 200));
    QVERIFY_THROWS_EXCEPTION(ImageList::BadIndex, copy.drawItem(target, 2, {0, 0}));
}

void TestImageList::loadPictureFiles()
{
    QTemporaryDir dir;
    QImage tile = filled({49, 41}, qRgb(255, 255, 255));
    tile.setPixel(3, 4, qRgb(150, 100, 0));
    QVERIFY(tile.save(dir.filePath("tile.bmp"), "BMP"));
    // The format is passed explicitly, so the file is a bitmap even without a suffix to tell it.
    QVERIFY(tile.save(dir.filePath("nodotbmp"), "BMP"));
    // A picture is known by its contents, whatever its name says.
    QVERIFY(tile.save(dir.filePath("drawn.bmp"), "PNG"));
    writeRaw(dir.filePath("text.bmp"), "this is no picture\r\n");
    writeRaw(dir.filePath("empty.bmp"), QByteArray());
    // 20 bytes are the whole file header and only the first 6 bytes of the info header.
    writeRaw(dir.filePath("truncated.bmp"), bitmapHeader(49, 41).left(20));
    // Claims 60000 x 60000 pixels at 3 bytes each, 10.8 billion bytes, with none present. Loading
    // has to report failure and not crash.
    writeRaw(dir.filePath("huge.bmp"), bitmapHeader(60000, 60000));

    const picture_file::Loaded loaded = picture_file::load(dir.filePath("tile.bmp"));
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.image.size(), QSize(49, 41));
    QCOMPARE(loaded.image.pixel(3, 4), qRgb(150, 100, 0));
    QVERIFY(picture_file::load(dir.filePath("nodotbmp")).ok());
    const picture_file::Loaded other = picture_file::load(dir.filePath("drawn.bmp"));
    QVERIFY(other.ok());
    QCOMPARE(other.image.pixel(3, 4), qRgb(150, 100, 0));
    // `absent.bmp` is never written and stands for the missing file; the name is passed on so that
    // a failure tells which file it was.
    for (const char* bad : {"text.bmp", "empty.bmp", "truncated.bmp", "huge.bmp", "absent.bmp"})
        QVERIFY2(!picture_file::load(dir.filePath(bad)).ok(), bad);
}

void TestImageList::placeholderSize()
{
    QCOMPARE(picture_file::placeholder({49, 41}).size(), QSize(49, 41));
    // A default QSize is invalid, and a size with one side 0 has no pixels; both fall back to 49 x
    // 41 instead of giving a null image.
    QCOMPARE(picture_file::placeholder({}).size(), QSize(49, 41));
    QCOMPARE(picture_file::placeholder({0, 10}).size(), QSize(49, 41));
    const QImage p = picture_file::placeholder({10, 10});
    // Red at both ends of the top row and white in the middle tell a drawn placeholder from a
    // plain fill.
    QCOMPARE(p.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(p.pixel(9, 0), qRgb(255, 0, 0));
    QCOMPARE(p.pixel(5, 0), qRgb(255, 255, 255));
}

// QImage needs no window system, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestImageList)
#include "test_image_list.moc"
