/*
 * Drives a PictureSurface, and the PictureBox that displays one, and checks the result pixel by
 * pixel. Drawing calls take twips, 15 to a pixel, and change image(), the working copy; picture()
 * keeps the last committed state until commit(), setPicture() or clearPicture() brings the two
 * together. The surface tests need no window, while the PictureBox tests show one and wait for it
 * to be exposed before grabbing pixels or sending mouse events. The tests share nothing but the
 * fonts installed at the start, since each builds its own surface or box.
 */
#include "platform/font_faces.h"
#include "platform/image_list.h"
#include "platform/picture_box.h"
#include "platform/picture_surface.h"
#include "platform/twips.h"

#include <QStyleHints>
#include <QtTest>
#include <cmath>

namespace {

// Format_RGB32 matters where a result is compared with a whole surface image: QImage equality
// compares the pixel format as well as the pixels.
QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    return image;
}

// The pixels of `image` that differ from `base`.
QList<QPoint> changedPixels(const QImage& image, const QImage& base)
{
    // Collected row by row from the top. The loops run over the size of `image`, so `base` must be
    // at least as large.
    QList<QPoint> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != base.pixel(x, y))
                out << QPoint(x, y);
    return out;
}

}  // namespace

// The board's drawing surface and the picture box that shows it.
class TestPictureSurface : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared here and pairs a slot with the _data slot of
    // the same name, running it once for each row.
    void initTestCase();
    void drawingGoesToTheImageUntilCommit();
    void setPictureTakesItsSize();
    void clearPictureKeepsTheSizeAndShowsTheBackground();
    void printEndsItsLine_data();
    void printEndsItsLine();
    void printDrawsGlyphsOnlyBelowThePosition();
    void boxCornersLandOnTwipsPixels_data();
    void boxCornersLandOnTwipsPixels();
    void circleStaysOnItsRadius();
    void transparentDrawThroughTheSurface();
    void pictureBoxPaintsTheImageInsideItsBorder();
    void pictureBoxReportsMouseMovesInTwips();
    void pictureBoxClickThenDoubleClick();
};

// Qt Test calls this once before the other tests, so the fonts are in place before a surface first
// measures or prints text.
void TestPictureSurface::initTestCase()
{
    font_faces::install();
}

void TestPictureSurface::drawingGoesToTheImageUntilCommit()
{
    PictureSurface s(QSize(40, 30));
    // A QImage copy shares its pixels until one side is written to, so this stays the blank
    // picture whatever is drawn later.
    const QImage blank = s.picture();
    s.box(15, 15, 300, 300, Qt::red);
    QVERIFY(s.image() != blank);
    QCOMPARE(s.picture(), blank);
    s.commit();
    QCOMPARE(s.picture(), s.image());
    const QImage committed = s.picture();
    // After a commit the two images must part again: a circle and a print change the working image
    // and leave the committed one as it was.
    s.circle(300, 225, 90, Qt::blue);
    s.print(QStringLiteral("x"));
    QCOMPARE(s.picture(), committed);
    QVERIFY(s.image() != committed);
}

void TestPictureSurface::setPictureTakesItsSize()
{
    PictureSurface s;
    QCOMPARE(s.size(), QSize(881, 501));
    // The source is deliberately not in a 32-bit format, and its far corner (48, 40) is read back
    // to show that the whole image arrived.
    QImage red(49, 41, QImage::Format_RGB888);
    red.fill(QColor(255, 0, 0));
    s.setPicture(red);
    QCOMPARE(s.size(), QSize(49, 41));
    QCOMPARE(s.picture().size(), QSize(49, 41));
    QCOMPARE(s.picture(), s.image());
    QCOMPARE(s.image().pixel(48, 40), qRgb(255, 0, 0));
    // Drawing after a new picture lands on it, and the old drawing is gone.
    s.box(0, 0, 30, 30, Qt::green);
    QCOMPARE(s.image().pixel(0, 0), qRgb(0, 255, 0));
    s.setPicture(red);
    QCOMPARE(s.image().pixel(0, 0), qRgb(255, 0, 0));
}

void TestPictureSurface::clearPictureKeepsTheSizeAndShowsTheBackground()
{
    PictureSurface s;
    s.setPicture(filled({30, 20}, qRgb(0, 0, 255)));
    s.box(15, 15, 150, 150, Qt::red);
    // The colour is changed after the picture is set, so clearPicture() has to use the value that
    // holds at the time of the call. The red box must vanish with the blue picture.
    s.backColor = QColor(255, 255, 0);
    s.clearPicture();
    QCOMPARE(s.size(), QSize(30, 20));
    QCOMPARE(s.image(), filled({30, 20}, qRgb(255, 255, 0)));
    QCOMPARE(s.picture(), s.image());
    // A null picture empties the surface the same way.
    s.setPicture(QImage());
    QCOMPARE(s.size(), QSize(30, 20));
}

void TestPictureSurface::printEndsItsLine_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("text marker") << 4000.0 << 2000.0 << "Ciao" << 8.25 << false;
    QTest::newRow("large bold text") << 1500.0 << 300.0 << "Mappa" << 24.0 << true;
    QTest::newRow("cell number") << 2000.0 << 1050.0 << " 12" << 8.25 << true;
    QTest::newRow("empty print") << 4000.0 << 2000.0 << "" << 8.25 << false;
    // 90000 twips is pixel row 6000, far below the default 501 rows. Nothing there can be seen,
    // yet the position must still move down one line.
    QTest::newRow("below the board") << 0.0 << 90000.0 << "x" << 8.25 << false;
}

void TestPictureSurface::printEndsItsLine()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(bool, bold);
    PictureSurface s;
    s.fontSize = size;
    s.fontBold = bold;
    // Read after the font size and weight are set, because the line height follows from the font.
    const double line = s.textHeight();
    QVERIFY(line > 0);
    // A whole number of pixels: the font's line spacing, so a position on a pixel row stays on one.
    QCOMPARE(line, twips::fromPx(QFontMetrics(s.font()).lineSpacing()));
    s.currentX = x;
    s.currentY = y;
    const QImage before = s.image();
    s.print(text);
    QCOMPARE(s.currentX, 0.0);
    QCOMPARE(s.currentY, y + line);
    // The next print starts one more line down; an empty print draws nothing.
    const QImage afterFirst = s.image();
    // An empty string still ends the line: from y the position goes to y + line with the first
    // print, y + 2 lines here and y + 3 lines with newLine().
    s.print(QString());
    QCOMPARE(s.currentX, 0.0);
    QCOMPARE(s.currentY, y + 2 * line);
    QCOMPARE(s.image(), afterFirst);
    s.newLine();
    QCOMPARE(s.currentX, 0.0);
    QCOMPARE(s.currentY, y + 3 * line);
    QCOMPARE(s.image(), afterFirst);
    if (text.isEmpty())
        QCOMPARE(afterFirst, before);
}

void TestPictureSurface::printDrawsGlyphsOnlyBelowThePosition()
{
    PictureSurface s;
    s.setPicture(filled({200, 100}, qRgb(0, 0, 255)));
    const QImage blue = s.image();
    s.foreColor = QColor(255, 0, 0);
    s.fontBold = true;
    s.currentX = 450;  // pixel 30
    s.currentY = 300;  // pixel 20
    s.print(QStringLiteral("Wg 12"));
    const QList<QPoint> changed = changedPixels(s.image(), blue);
    // Guards the loop below, which would pass without checking a pixel if nothing had been
    // printed.
    QVERIFY(changed.size() > 10);
    for (const QPoint& p : changed) {
        QCOMPARE(s.image().pixel(p), qRgb(255, 0, 0));  // no background box, no blended edge
        QVERIFY(p.y() >= 20);
        // The pen starts at pixel 30; two columns to its left are allowed because a glyph may
        // reach slightly left of its origin.
        QVERIFY(p.x() >= 28);
        QVERIFY(p.y() <= 20 + s.textHeight() / twips::PerPixel);
    }
}

void TestPictureSurface::boxCornersLandOnTwipsPixels_data()
{
    QTest::addColumn<QRectF>("corners");  // (x1, y1) and (x2, y2) in twips, as topLeft and bottomRight
    QTest::addColumn<QRect>("pixels");
    // Corners round to the nearest pixel: 13175 / 15 = 878.33 gives 878 and 7480 / 15 = 498.67
    // gives 499. The expected QRect is built from two points, so its right() and bottom() are
    // those very pixels.
    QTest::newRow("sheet border") << QRectF(QPointF(15, 15), QPointF(13175, 7480)) << QRect(QPoint(1, 1), QPoint(878, 499));
    QTest::newRow("table border") << QRectF(QPointF(1800, 870), QPointF(11190, 6600))
                                  << QRect(QPoint(120, 58), QPoint(746, 440));
    QTest::newRow("second table border") << QRectF(QPointF(1790, 880), QPointF(11200, 6610))
                                         << QRect(QPoint(119, 59), QPoint(747, 441));
    // QRectF keeps the negative width and height, so left() is still 13175 and right() is 15, and
    // box() really receives its corners swapped.
    QTest::newRow("corners given the other way round") << QRectF(QPointF(13175, 7480), QPointF(15, 15))
                                                       << QRect(QPoint(1, 1), QPoint(878, 499));
    // 22 / 15 = 1.47 gives 1, 8 / 15 = 0.53 gives 1, 52 / 15 = 3.47 gives 3 and 37 / 15 = 2.47
    // gives 2.
    QTest::newRow("corners between pixels round to the nearest") << QRectF(QPointF(22, 8), QPointF(52, 37))
                                                                 << QRect(QPoint(1, 1), QPoint(3, 2));
    QTest::newRow("partly outside the board") << QRectF(QPointF(-150, -150), QPointF(150, 150))
                                              << QRect(QPoint(-10, -10), QPoint(10, 10));
    QTest::newRow("wholly outside the board") << QRectF(QPointF(-30000, -30000), QPointF(-20000, -20000))
                                              << QRect(QPoint(-2000, -2000), QPoint(-1333, -1333));
}

void TestPictureSurface::boxCornersLandOnTwipsPixels()
{
    QFETCH(QRectF, corners);
    QFETCH(QRect, pixels);
    PictureSurface s;
    const QImage white = s.image();
    s.box(corners.left(), corners.top(), corners.right(), corners.bottom(), QColor(0, 255, 0));
    const QImage& img = s.image();
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // The outline is one pixel wide with both corners included. The inside and the outside
            // must keep their old colour, and edges that lie off the board simply match no pixel
            // of the loop.
            const bool onEdge = ((x == pixels.left() || x == pixels.right()) && y >= pixels.top() && y <= pixels.bottom())
                || ((y == pixels.top() || y == pixels.bottom()) && x >= pixels.left() && x <= pixels.right());
            if (img.pixel(x, y) != (onEdge ? qRgb(0, 255, 0) : white.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestPictureSurface::circleStaysOnItsRadius()
{
    PictureSurface s(QSize(100, 100));
    const QImage white = s.image();
    s.circle(750, 750, 300, QColor(255, 0, 255));  // centre pixel (50, 50), radius 20 pixels
    const QList<QPoint> changed = changedPixels(s.image(), white);
    // The circumference is about 126 pixels, so a count above 100 rules out an outline with large
    // gaps.
    QVERIFY(changed.size() > 100);
    QRect bounds;
    for (const QPoint& p : changed) {
        QCOMPARE(s.image().pixel(p), qRgb(255, 0, 255));
        const double d = std::hypot(p.x() - 50, p.y() - 50);
        // One pixel of tolerance covers the rounding to the grid: (64, 64) lies 19.8 from the
        // centre and passes, while (63, 63) lies 18.4 away and fails.
        QVERIFY2(std::abs(d - 20) <= 1.0, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        bounds |= QRect(p, QSize(1, 1));
    }
    // The tolerance alone would let the circle shrink or shift slightly; the exact bounds, 50 - 20
    // to 50 + 20 on both axes, do not.
    QCOMPARE(bounds, QRect(QPoint(30, 30), QPoint(70, 70)));
    // A circle reaching past the edges is clipped.
    s.circle(0, 0, 3000, Qt::black);
    s.circle(-100000, 0, 10, Qt::black);
}

void TestPictureSurface::transparentDrawThroughTheSurface()
{
    PictureSurface s;
    s.setPicture(filled({10, 10}, qRgb(90, 90, 90)));
    QImage row(3, 1, QImage::Format_RGB32);
    row.setPixel(0, 0, qRgb(255, 255, 255));
    // One step away from pure white. It must be drawn, which shows that transparency is an exact
    // match on white and not a range of light colours.
    row.setPixel(1, 0, qRgb(254, 255, 255));
    row.setPixel(2, 0, qRgb(0, 0, 0));
    ImageList list;
    list.Add(row);
    s.drawItem(list, 1, 22, 30);  // pixel (1, 2)
    QCOMPARE(s.image().pixel(1, 2), qRgb(90, 90, 90));
    QCOMPARE(s.image().pixel(2, 2), qRgb(254, 255, 255));
    QCOMPARE(s.image().pixel(3, 2), qRgb(0, 0, 0));
    // Drawing an item does not commit, so the picture still has its grey here.
    QCOMPARE(s.picture().pixel(3, 2), qRgb(90, 90, 90));

    s.drawItem(list, 1, 0, 0);
    QCOMPARE(s.image().pixel(2, 0), qRgb(0, 0, 0));
    const QImage before = s.image();
    // Items count from 1 and the list holds one, so 2 is out of range. The exception must leave
    // the image untouched.
    QVERIFY_THROWS_EXCEPTION(ImageList::BadIndex, s.drawItem(list, 2, 0, 0));
    QCOMPARE(s.image(), before);
}

void TestPictureSurface::pictureBoxPaintsTheImageInsideItsBorder()
{
    PictureBox box;
    box.setAutoSize(true);
    QImage picture = filled({40, 30}, qRgb(0, 128, 0));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(39, 29, qRgb(0, 0, 255));
    box.setPicture(picture);
    QVERIFY(box.hasPicture());
    const int b = box.frameWidth();
    QCOMPARE(b, 1);
    // 40 + 2 * 1 by 30 + 2 * 1: auto-size adds the border on both sides of the picture.
    QCOMPARE(box.size(), QSize(42, 32));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QImage shown = box.grab().toImage();
    QCOMPARE(shown.pixel(b, b), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(b + 39, b + 29), qRgb(0, 0, 255));
    QVERIFY(shown.pixel(0, 0) != qRgb(255, 0, 0));
    // Twips 150 to 300 are pixels 10 to 20. The box is not committed, so seeing it in the grab
    // shows that the widget paints the working image and not the committed one.
    box.surface().box(150, 150, 300, 300, QColor(255, 255, 0));
    shown = box.grab().toImage();
    QCOMPARE(shown.pixel(b + 10, b + 10), qRgb(255, 255, 0));
    QCOMPARE(shown.pixel(b + 20, b + 20), qRgb(255, 255, 0));
}

void TestPictureSurface::pictureBoxReportsMouseMovesInTwips()
{
    QWidget window;
    window.resize(200, 150);
    // The parent window owns the box and deletes it on leaving the test, so there is no delete
    // here.
    auto* box = new PictureBox(&window);
    box->setAutoSize(true);
    box->setPicture(filled({100, 80}, qRgb(255, 255, 255)));
    box->move(20, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy moved(box, &PictureBox::mouseMoved);

    QTest::mouseMove(box, QPoint(11, 21));
    QTRY_VERIFY(!moved.isEmpty());
    // Argument 0 is the button, 2 and 3 are x and y. Taking the entry out of the spy lets the next
    // wait look for a new move.
    QList<QVariant> last = moved.takeLast();
    QCOMPARE(last[0].toInt(), 0);
    QCOMPARE(last[2].toDouble(), 150.0);  // (11 - border) * 15
    QCOMPARE(last[3].toDouble(), 300.0);

    // The top-left pixel of the drawing area is board point (0, 0).
    QTest::mouseMove(box, QPoint(1, 1));
    QTRY_VERIFY(!moved.isEmpty());
    last = moved.takeLast();
    QCOMPARE(last[2].toDouble(), 0.0);
    QCOMPARE(last[3].toDouble(), 0.0);

    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(box, QPoint(6, 5));
    QTRY_VERIFY(!moved.isEmpty());
    last = moved.takeLast();
    QCOMPARE(last[0].toInt(), int(Qt::LeftButton));
    // The press was at x = 5 and the move ends at x = 6, so (6 - 1) * 15 = 75 is the position of
    // the move.
    QCOMPARE(last[2].toDouble(), 75.0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(6, 5));
}

void TestPictureSurface::pictureBoxClickThenDoubleClick()
{
    QWidget window;
    window.resize(200, 150);
    auto* box = new PictureBox(&window);
    box->setAutoSize(true);
    box->setPicture(filled({100, 80}, qRgb(255, 255, 255)));
    box->move(20, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList events;
    connect(box, &PictureBox::clicked, this, [&] { events << "click"; });
    connect(box, &PictureBox::doubleClicked, this, [&] { events << "double"; });
    // Events go to the window and not straight to the box, so Qt itself picks the widget under the
    // mouse and keeps sending to the pressed one until release.
    QWindow* w = window.windowHandle();
    const QPoint inside = box->mapTo(&window, QPoint(40, 40));

    // The platform's double-click: press, release, then the second press as a double-click, release.
    QTest::mouseDClick(w, Qt::LeftButton, {}, inside);
    QCOMPARE(events, (QStringList{"click", "double"}));

    // A press on the box released outside it is no click; nor is a right click.
    events.clear();
    // Waits out the double-click interval so that the next press cannot pair with the one before
    // it.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mousePress(w, Qt::LeftButton, {}, inside);
    // The box is 102 pixels wide, so x = 150 lies outside it but still within the 200-pixel
    // window.
    QTest::mouseRelease(w, Qt::LeftButton, {}, box->mapTo(&window, QPoint(150, 40)));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::RightButton, {}, inside);
    QVERIFY(events.isEmpty());
}

// Supplies a main() with a QApplication, which the widgets need. The moc include has to follow the
// class because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPictureSurface)
#include "test_picture_surface.moc"
