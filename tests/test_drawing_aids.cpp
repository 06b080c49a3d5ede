/*
 * Has Form1 draw its guide marks, through direct calls or key presses, and reads pixels of
 * Picture1's surface to see what was painted and where. Many tests first lay a plain sheet over
 * the board, so that a coloured pixel can only come from the drawing under test. Expected
 * positions are worked out from the module's CellX, CellY and board offsets, turned from twips
 * into pixels. Keys are sent after showWindow has made the window active. The last tests check the
 * die's arithmetic by itself and then fDado, whose throws vary from run to run.
 */
#include "support/editor_fixture.h"

#include "board_editor/drawing_aids.h"
#include "tile_art/tile_art.h"
#include "platform/event_boundary.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb_number.h"

#include <QSet>
#include <QtTest>
#include <chrono>
#include <thread>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Brown = qRgb(150, 100, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Red = qRgb(255, 0, 0);

// Cells are numbered from 1. The offset is added in twips, before the conversion at 15 twips to
// the pixel, so that rounding happens once, on the whole sum.
QPoint centrePx(const Module1& m, int n)
{
    return twips::point(m.CellX[n] + m.BoardOffsetX, m.CellY[n] + m.BoardOffsetY);
}

// The top left corner of a cell's 49 by 41 pixel figure. 360 twips are 24 pixels, but 322 twips
// are 21.47, so the subtraction has to come before the conversion: taking a fixed 21 or 22 from
// centrePx could land one pixel off.
QPoint originPx(const Module1& m, int n)
{
    return twips::point(m.CellX[n] + m.BoardOffsetX - 360, m.CellY[n] + m.BoardOffsetY - 322);
}

// RGB32 gives each pixel an alpha of 255, which lets pixel() values be compared directly with qRgb
// constants.
QImage sheet(QRgb colour)
{
    QImage image(881, 501, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels of `colour` in the square of half-side `half` around `centre`.
int countAround(const QImage& image, QPoint centre, int half, QRgb colour)
{
    // Both ends of the range count, so a half-side of 8 looks at 17 by 17 pixels. Points off the
    // image are skipped.
    int count = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
        for (int x = centre.x() - half; x <= centre.x() + half; ++x)
            if (image.valid(x, y) && image.pixel(x, y) == colour)
                ++count;
    return count;
}

// The colours other than white in that square.
QSet<QRgb> coloursAround(const QImage& image, QPoint centre, int half)
{
    QSet<QRgb> colours;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
        for (int x = centre.x() - half; x <= centre.x() + half; ++x)
            if (image.valid(x, y) && image.pixel(x, y) != White)
                colours.insert(image.pixel(x, y) | 0xff000000);
    // The alpha byte was forced to 255 on insertion, so the set can be compared with values from
    // qRgb or QColor::rgb().
    return colours;
}

QRgb px(const Form1& f, int x, int y)
{
    return f.Picture1->surface().image().pixel(x, y);
}

// Key clicks reach shortcuts only in an active window. On failure QVERIFY returns from this helper
// alone: the test is marked as failed, but its caller runs on.
void showWindow(Form1& f)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

}  // namespace

// The guide marks drawn on the board and the die that colours the circles.
class TestDrawingAids : public QObject {
    Q_OBJECT
private slots:
    void startupBoardIsTheDesignSheet();
    void outlinesAtTileOrigins();
    void outlinesMoveTheDrawingPosition();
    void centreOffTheBoardLeavesOutItsOutline();
    void sheetBorder();
    void tableBorder();
    void circlesOnlyOnEmptyCells();
    void numbersOnlyOnEmptyCells();
    void clearingPaintsWhiteOverEmptyCells();
    void boardWithoutEmptyCellsGetsNoMarks();
    void aidsLeaveStateAndPictureAlone();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it made.
    void dieFaces_data();
    void dieFaces();
    void dieColours();
    void fDadoOfZeroAndOne();
    void fDadoOfSixGivesEveryFace();
};

void TestDrawingAids::startupBoardIsTheDesignSheet()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // Two QImages of different formats never compare equal, hence the conversion before the
    // comparison.
    const QImage designed = tile_art::startingBoard().convertToFormat(QImage::Format_RGB32);
    // Start-up draws the outlines and the border exactly over the design picture's own.
    QCOMPARE(f.Picture1->surface().image(), designed);

    showWindow(f);
    QTest::keyClick(&f, Qt::Key_F3);
    QCOMPARE(f.Picture1->surface().image(), designed);
    QTest::keyClick(&f, Qt::Key_F3);
    QCOMPARE(f.Picture1->surface().image(), designed);
}

void TestDrawingAids::outlinesAtTileOrigins()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // Wipes what start-up drew; otherwise the brown pixels below could be left over from it.
    f.Picture1->setPicture(sheet(White));
    f.DrawHexOutlines();
    const QImage& image = f.Picture1->surface().image();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        const QPoint o = originPx(fx.module, n);
        // Flat top and bottom edges from column 12 to 36, side corners on row 20.
        QCOMPARE(image.pixel(o + QPoint(12, 0)), Brown);
        QCOMPARE(image.pixel(o + QPoint(36, 0)), Brown);
        QCOMPARE(image.pixel(o + QPoint(12, 40)), Brown);
        QCOMPARE(image.pixel(o + QPoint(36, 40)), Brown);
        QCOMPARE(image.pixel(o + QPoint(0, 20)), Brown);
        QCOMPARE(image.pixel(o + QPoint(48, 20)), Brown);
        QCOMPARE(image.pixel(o + QPoint(24, 20)), White);
    }
    // The outline's white pixels leave the board as it was.
    f.Picture1->setPicture(sheet(qRgb(10, 20, 30)));
    f.DrawHexOutlines();
    // Both points lie inside the figure's rectangle but off the line: (24, 20) is the middle, (0,
    // 0) the corner cut away by the hexagon.
    QCOMPARE(f.Picture1->surface().image().pixel(originPx(fx.module, 1) + QPoint(24, 20)), qRgb(10, 20, 30));
    QCOMPARE(f.Picture1->surface().image().pixel(originPx(fx.module, 1) + QPoint(0, 0)), qRgb(10, 20, 30));
    // What stays in the module is the centre of the last cell drawn, number 170.
    QCOMPARE(fx.module.TileCentreX, 10800.0f);
    QCOMPARE(fx.module.TileCentreY, 6600.0f);
}

void TestDrawingAids::outlinesMoveTheDrawingPosition()
{
    EditorFixture fx;
    PictureSurface& board = fx.form->Picture1->surface();
    board.currentX = 700;
    board.currentY = 45;
    fx.form->DrawHexOutlines();
    // Each of the 170 cells moves the position to the start of a new line, so X ends at 0 whatever
    // it was and Y grows by 170 text heights. The tolerance allows for adding them up in floating
    // point.
    QCOMPARE(board.currentX, 0.0);
    QVERIFY(qAbs(board.currentY - (45 + 170 * board.textHeight())) < 1e-6);
}

void TestDrawingAids::centreOffTheBoardLeavesOutItsOutline()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(sheet(White));
    // 32000 itself still fits in 16 bits; only the sum with the board offset does not.
    fx.module.CellX[5] = 32000;
    event_boundary::Handle([&] { f.DrawHexOutlines(); });
    const QImage& image = f.Picture1->surface().image();
    // The middle of a top edge: neighbours in other columns share corners, never this pixel.
    // The sum for cell 5 leaves the 16-bit range: no figure from it, every other cell has its own.
    for (int n = 1; n <= Module1::CellCount; ++n) {
        if (n != 5)
            QCOMPARE(image.pixel(originPx(fx.module, n) + QPoint(24, 0)), Brown);
    }
    // The stored centre is that of cell 170, which shows that the loop went on to its end after
    // cell 5. Only CellX was changed, so Y is the usual value.
    QCOMPARE(fx.module.TileCentreY, float(fx.module.CellY[170] + 900));
}

void TestDrawingAids::sheetBorder()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(sheet(White));
    f.BordoFoglio();
    // The border is one pixel wide, with corners (1, 1) and (878, 499). On the 881 by 501 sheet
    // that leaves one free pixel at the left, top and bottom and two at the right.
    for (int y = 1; y <= 499; ++y) {
        QCOMPARE(px(f, 1, y), Green);
        QCOMPARE(px(f, 878, y), Green);
    }
    for (int x = 1; x <= 878; ++x) {
        QCOMPARE(px(f, x, 1), Green);
        QCOMPARE(px(f, x, 499), Green);
    }
    // Points just outside and just inside the line, such as (0, 0) and (2, 2), catch a border that
    // is shifted or too thick.
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 2), QPoint(879, 1), QPoint(1, 500), QPoint(877, 498), QPoint(440, 250)})
        QCOMPARE(px(f, p.x(), p.y()), White);
}

void TestDrawingAids::tableBorder()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(sheet(White));
    showWindow(f);
    QTest::keyClick(&f, Qt::Key_T, Qt::ControlModifier);
    // Two frames make a line two pixels thick. 1790 twips are 119.33 pixels and give 119, 880 are
    // 58.67 and give 59, so the second frame lies beside the first, not on it.
    const QRgb black = qRgb(0, 0, 0);
    // Corners (1800, 870)-(11190, 6600), then (1790, 880)-(11200, 6610).
    for (const QPoint p : {QPoint(120, 58), QPoint(746, 58), QPoint(120, 440), QPoint(746, 440), QPoint(400, 58),
                           QPoint(120, 250), QPoint(119, 59), QPoint(747, 59), QPoint(119, 441), QPoint(747, 441),
                           QPoint(400, 441), QPoint(747, 250)})
        QCOMPARE(px(f, p.x(), p.y()), black);
    for (const QPoint p : {QPoint(118, 58), QPoint(121, 250), QPoint(400, 250), QPoint(748, 441), QPoint(400, 442)})
        QCOMPARE(px(f, p.x(), p.y()), White);
}

void TestDrawingAids::circlesOnlyOnEmptyCells()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(sheet(White));
    // The first cell, the last and one between, so that a loop that starts or stops one cell off
    // is noticed.
    const QSet<int> filled = {1, 50, 170};
    for (int n : filled)
        fx.module.CellTable[n][Module1::CellState] = 1;
    showWindow(f);
    QTest::keyClick(&f, Qt::Key_F4);
    QCOMPARE(fx.module.DieSides, int16_t(6));

    const QImage& image = f.Picture1->surface().image();
    QSet<QRgb> used;
    for (int n = 1; n <= Module1::CellCount; ++n) {
        // 200 twips are 13.3 pixels, so a half-side of 14 takes in the whole circle.
        const QSet<QRgb> colours = coloursAround(image, centrePx(fx.module, n), 14);
        if (filled.contains(n)) {
            QVERIFY2(colours.isEmpty(), qPrintable(QString::number(n)));
        } else {
            QCOMPARE(colours.size(), 1);
            // The 17 by 17 square checked next reaches 11.3 pixels from the centre at its corners,
            // which is less than the radius, so a circle that is not filled leaves it empty.
            used += colours;
            // Radius 200 twips: the circle passes 13 pixels right of the centre, the middle stays clear.
            QCOMPARE(countAround(image, centrePx(fx.module, n), 8, *colours.begin()), 0);
        }
    }
    // One die colour for all circles of the command.
    QCOMPARE(used.size(), 1);
    // The face is random, so the test can ask only that the colour is one of the six.
    QSet<QRgb> dieColours;
    for (int face = 1; face <= 6; ++face)
        dieColours.insert(drawing_aids::dieColour(face)->rgb());
    QVERIFY(dieColours.contains(*used.begin()));
}

void TestDrawingAids::numbersOnlyOnEmptyCells()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(sheet(White));
    const QSet<int> filled = {2, 99, 160};
    for (int n : filled)
        fx.module.CellTable[n][Module1::CellState] = 1;
    showWindow(f);
    QTest::keyClick(&f, Qt::Key_F5);

    const PictureSurface& board = f.Picture1->surface();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        // Looks for some pure red and not for a shape, because the glyphs depend on the font.
        const int red = countAround(board.image(), centrePx(fx.module, n), 15, Red);
        if (filled.contains(n))
            QCOMPARE(red, 0);
        else
            QVERIFY2(red > 0, qPrintable(QString::number(n)));
    }
    // The print starts at the centre minus (190, 150): no red above or left of that point.
    for (int n : {1, 85, 170}) {
        // 190 twips round to 13 pixels and 150 twips are exactly 10, the limits used below.
        const QPoint c = centrePx(fx.module, n);
        for (int y = c.y() - 15; y <= c.y() + 15; ++y)
            for (int x = c.x() - 15; x <= c.x() + 15; ++x)
                if (board.image().pixel(x, y) == Red)
                    QVERIFY(x >= c.x() - 13 && y >= c.y() - 10);
    }
    QVERIFY(board.fontBold);
    QCOMPARE(board.foreColor, QColor(255, 0, 0));
    QCOMPARE(board.currentX, 0.0);
}

void TestDrawingAids::clearingPaintsWhiteOverEmptyCells()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // A dark ground makes the white strokes visible; on a white sheet clearing would leave nothing
    // to check.
    const QRgb ground = qRgb(40, 40, 40);
    f.Picture1->setPicture(sheet(ground));
    showWindow(f);
    QTest::keyClick(&f, Qt::Key_F4);
    QTest::keyClick(&f, Qt::Key_F5);
    fx.module.CellTable[7][Module1::CellState] = 1;
    QTest::keyClick(&f, Qt::Key_F4, Qt::ShiftModifier);

    const PictureSurface& board = f.Picture1->surface();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        const QPoint c = centrePx(fx.module, n);
        const QSet<QRgb> colours = coloursAround(board.image(), c, 14);
        // Ground and number make two colours. The circle adds a third unless the die gave red, the
        // colour of the numbers, hence at least two.
        if (n == 7) {
            // A cell filled since it was marked keeps its circle and its number.
            QVERIFY(colours.size() >= 2);
            QCOMPARE(board.image().pixel(c + QPoint(10, 10)), ground);
        } else {
            // Only the ground and the white strokes are left: the box of half-side 150 twips among them.
            QCOMPARE(colours, QSet<QRgb>({ground}));
            // 150 twips are 10 pixels, so these points are corners and an edge of the white box.
            // The corners lie 14.1 pixels from the centre, beyond the circle.
            QCOMPARE(board.image().pixel(c + QPoint(10, 10)), White);
            QCOMPARE(board.image().pixel(c + QPoint(-10, -10)), White);
            QCOMPARE(board.image().pixel(c + QPoint(0, 10)), White);
        }
    }
    QCOMPARE(board.foreColor, QColor(255, 255, 255));
}

void TestDrawingAids::boardWithoutEmptyCellsGetsNoMarks()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    for (int n = 1; n <= Module1::CellCount; ++n)
        fx.module.CellTable[n][Module1::CellState] = 1;
    const QImage before = f.Picture1->surface().image();
    showWindow(f);
    QTest::keyClick(&f, Qt::Key_F4);
    QTest::keyClick(&f, Qt::Key_F5);
    QTest::keyClick(&f, Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(f.Picture1->surface().image(), before);
    // The number of sides is set even when there is no empty cell to draw a circle in.
    QCOMPARE(fx.module.DieSides, int16_t(6));
}

void TestDrawingAids::aidsLeaveStateAndPictureAlone()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    fx.module.CellTable[3][Module1::CellState] = 1;
    const QImage picture = f.Picture1->surface().picture();
    const auto table = fx.module.CellTable;
    const auto available = fx.module.AvailableCount;
    const auto selectedType = fx.module.SelectedType;
    const auto selectedImage = fx.module.SelectedImage;
    showWindow(f);
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_F3), QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::Key_F5),
                                      QKeyCombination(Qt::ShiftModifier, Qt::Key_F4),
                                      QKeyCombination(Qt::ControlModifier, Qt::Key_T)})
        QTest::keyClick(&f, key.key(), key.keyboardModifiers());
    // Shows that the keys did draw something; without this the comparisons below would hold even
    // if no key had reached the window.
    QVERIFY(f.Picture1->surface().image() != picture);
    QCOMPARE(f.Picture1->surface().picture(), picture);
    QCOMPARE(fx.module.CellTable, table);
    QCOMPARE(fx.module.AvailableCount, available);
    QCOMPARE(fx.module.SelectedType, selectedType);
    QCOMPARE(fx.module.SelectedImage, selectedImage);
}

void TestDrawingAids::dieFaces_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("face");
    // 16777216 is 2 to the 24th, which makes this the largest float below 1.
    const float belowOne = 1.0f - 1.0f / 16777216.0f;
    // The rows fit the whole part of sides times r, plus 1: 6 * 0.1666 = 0.9996 gives 1, 6 * 0.5 =
    // 3 gives 4, and -6 * 0.5 = -3 gives -2.
    QTest::newRow("0 sides") << 0 << 0.9f << 1;
    QTest::newRow("1 side, r near 1") << 1 << belowOne << 1;
    QTest::newRow("6, r 0") << 6 << 0.0f << 1;
    QTest::newRow("6, just below a sixth") << 6 << 0.1666f << 1;
    QTest::newRow("6, a sixth") << 6 << 1.0f / 6 << 2;
    QTest::newRow("6, a half") << 6 << 0.5f << 4;
    QTest::newRow("6, r near 1") << 6 << belowOne << 6;
    // In float the product comes out just under 32767, so its whole part is 32766 and the face
    // still fits in 16 bits.
    QTest::newRow("largest sides") << 32767 << belowOne << 32767;
    QTest::newRow("negative sides") << -6 << 0.5f << -2;
}

void TestDrawingAids::dieFaces()
{
    QFETCH(int, sides);
    QFETCH(float, r);
    QFETCH(int, face);
    QCOMPARE(int(drawing_aids::dieFace(int16_t(sides), r)), face);
}

void TestDrawingAids::dieColours()
{
    QCOMPARE(*drawing_aids::dieColour(1), QColor(255, 0, 0));
    QCOMPARE(*drawing_aids::dieColour(2), QColor(0, 255, 0));
    QCOMPARE(*drawing_aids::dieColour(3), QColor(0, 0, 255));
    QCOMPARE(*drawing_aids::dieColour(4), QColor(255, 0, 255));
    QCOMPARE(*drawing_aids::dieColour(5), QColor(255, 255, 0));
    QCOMPARE(*drawing_aids::dieColour(6), QColor(0, 255, 255));
    QVERIFY(!drawing_aids::dieColour(0));
    QVERIFY(!drawing_aids::dieColour(7));

    // A default-constructed generator has a fixed seed, so each run tests the same numbers.
    QRandomGenerator g;
    for (int i = 0; i < 100000; ++i) {
        const float r = drawing_aids::nextUnit(g);
        // An r of exactly 1 would give face 7 on a die of six sides, for which there is no colour.
        QVERIFY(r >= 0.0f && r < 1.0f);
    }
}

void TestDrawingAids::fDadoOfZeroAndOne()
{
    EditorFixture fx;
    for (int i = 0; i < 20; ++i) {
        int16_t zero = 0, one = 1;
        QCOMPARE(fx.form->fDado(zero), int16_t(1));
        QCOMPARE(fx.form->fDado(one), int16_t(1));
        QCOMPARE(zero, int16_t(0));
        QCOMPARE(one, int16_t(1));
    }
}

void TestDrawingAids::fDadoOfSixGivesEveryFace()
{
    EditorFixture fx;
    QSet<int> seen;
    // Every throw reseeds from the clock, so throws apart in time give independent faces.
    for (int i = 0; i < 3000 && seen.size() < 6; ++i) {
        int16_t sides = 6;
        const int face = fx.form->fDado(sides);
        QVERIFY(face >= 1 && face <= 6);
        QCOMPARE(sides, int16_t(6));
        seen.insert(face);
        // With the pause the loop lasts at least 27 seconds if a face never turns up; otherwise it
        // ends as soon as six have been seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(9));
    }
    QCOMPARE(seen.size(), 6);
}

QTEST_MAIN(TestDrawingAids)
#include "test_drawing_aids.moc"
