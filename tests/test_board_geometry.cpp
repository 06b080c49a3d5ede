#include "board_editor/board_geometry.h"

#include <QtTest>

namespace {

// A board whose cells all lie far down right, on one centre, apart from those a case moves.
Module1 farBoard()
{
    Module1 m;
    m.BoardOffsetX = 1800;
    m.BoardOffsetY = 900;
    for (int n = 1; n <= Module1::CellCount; ++n) {
        m.CellX[n] = 10000;
        m.CellY[n] = 5000;
    }
    return m;
}

}  // namespace

// The hit test, the cell shapes and the text preview's place.
class TestBoardGeometry : public QObject {
    Q_OBJECT
private slots:
    void hitSquareEdges_data();
    void hitSquareEdges();
    void overlappingSquares_data();
    void overlappingSquares();
    void centreBeyond16Bits_data();
    void centreBeyond16Bits();
    void cellShape_data();
    void cellShape();
    void textPreviewPlace_data();
    void textPreviewPlace();
};

void TestBoardGeometry::hitSquareEdges_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<bool>("inside");
    QTest::newRow("centre") << 0.0 << 0.0 << true;
    QTest::newRow("left edge") << -220.0 << 0.0 << true;
    QTest::newRow("right edge") << 220.0 << 0.0 << true;
    QTest::newRow("top edge") << 0.0 << -220.0 << true;
    QTest::newRow("bottom edge") << 0.0 << 220.0 << true;
    QTest::newRow("top-left corner") << -220.0 << -220.0 << true;
    QTest::newRow("bottom-right corner") << 220.0 << 220.0 << true;
    QTest::newRow("221 left") << -221.0 << 0.0 << false;
    QTest::newRow("221 right") << 221.0 << 0.0 << false;
    QTest::newRow("221 above") << 0.0 << -221.0 << false;
    QTest::newRow("221 below") << 0.0 << 221.0 << false;
    QTest::newRow("just inside, fraction") << 219.5 << -219.5 << true;
    QTest::newRow("just beyond, fraction") << 220.5 << 0.0 << false;
    QTest::newRow("a hair beyond") << 0.0 << -220.001 << false;
}

void TestBoardGeometry::hitSquareEdges()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(bool, inside);
    Module1 m = farBoard();
    m.CellX[5] = 360;
    m.CellY[5] = 300;  // centre (2160, 1200)
    const board_geometry::CellHit hit = board_geometry::hitTest(m, 2160 + dx, 1200 + dy);
    QCOMPARE(hit.cell, int16_t(inside ? 5 : 0));
    if (inside) {
        QCOMPARE(hit.centreX, int16_t(2160));
        QCOMPARE(hit.centreY, int16_t(1200));
    }
}

void TestBoardGeometry::overlappingSquares_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("centreX");
    // Cells 3 and 9 overlap between x = 2380 and 2400; cell 9 lies left of cell 3.
    QTest::newRow("only cell 3") << 2500.0 << 1200.0 << 3 << 2600;
    QTest::newRow("only cell 9") << 2200.0 << 1200.0 << 9 << 2180;
    QTest::newRow("both: the higher") << 2390.0 << 1200.0 << 9 << 2180;
    QTest::newRow("both, cell 3's left edge") << 2380.0 << 1200.0 << 9 << 2180;
    QTest::newRow("both, cell 9's right edge") << 2400.0 << 1200.0 << 9 << 2180;
    QTest::newRow("all 170 on one centre") << 11800.0 << 5900.0 << 170 << 11800;
    QTest::newRow("none") << 100.0 << 100.0 << 0 << 0;
}

void TestBoardGeometry::overlappingSquares()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, cell);
    QFETCH(int, centreX);
    Module1 m = farBoard();
    m.CellX[3] = 800;
    m.CellY[3] = 300;  // centre (2600, 1200): 2380..2820
    m.CellX[9] = 380;
    m.CellY[9] = 300;  // centre (2180, 1200): 1960..2400
    const board_geometry::CellHit hit = board_geometry::hitTest(m, x, y);
    QCOMPARE(int(hit.cell), cell);
    if (cell > 0)
        QCOMPARE(int(hit.centreX), centreX);
}

void TestBoardGeometry::centreBeyond16Bits_data()
{
    QTest::addColumn<int>("cellX");
    QTest::addColumn<int>("cellY");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("cell");
    // Cell 4's centre or one of its bounds leaves 16 bits, so cell 4 is left out alone; cell 2 lies
    // before it, cell 6 after it, and the point (x, 1200) is on one of them.
    QTest::newRow("centre, point on an earlier cell") << 32000 << 300 << 2160.0 << 2;
    QTest::newRow("centre, point on a later cell") << 32000 << 300 << 5160.0 << 6;
    QTest::newRow("right bound, later cell") << 30967 << 300 << 5160.0 << 6;
    QTest::newRow("bottom bound") << 3360 << 31867 << 5160.0 << 6;
    // The last centre whose hit square fits: cell 4 takes part again.
    QTest::newRow("right bound just inside") << 30747 << 300 << 32547.0 << 4;
}

void TestBoardGeometry::centreBeyond16Bits()
{
    QFETCH(int, cellX);
    QFETCH(int, cellY);
    QFETCH(double, x);
    QFETCH(int, cell);
    Module1 m = farBoard();
    m.CellX[2] = 360;
    m.CellY[2] = 300;
    m.CellX[6] = 3360;
    m.CellY[6] = 300;
    m.CellX[4] = int16_t(cellX);
    m.CellY[4] = int16_t(cellY);
    const bool usable = cell == 4;
    QCOMPARE(board_geometry::usableCentre(m, 4).has_value(), usable);
    QVERIFY(board_geometry::usableCentre(m, 6).has_value());
    const board_geometry::CellHit hit = board_geometry::hitTest(m, x, 1200);
    QCOMPARE(int(hit.cell), cell);
}

void TestBoardGeometry::cellShape_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("shape");
    for (int n : {10, 30, 50, 70, 90, 110, 130, 150, 170})
        QTest::addRow("%d", n) << n << "1/2 Basso";
    for (int n : {11, 31, 51, 71, 91, 111, 131, 151})
        QTest::addRow("%d", n) << n << "1/2 Alto";
    for (int n : {0, 1, 9, 12, 20, 29, 32, 100, 149, 169, 171, 190, -10})
        QTest::addRow("%d", n) << n << "INTER0";
}

void TestBoardGeometry::cellShape()
{
    QFETCH(int, cell);
    QFETCH(QString, shape);
    QCOMPARE(board_geometry::cellShape(cell), shape);
}

void TestBoardGeometry::textPreviewPlace_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("middle of the board") << 1000.0 << 2000.0 << 1300 << 1450;
    QTest::newRow("x = 8440: right of the pointer") << 8440.0 << 2000.0 << 8740 << 1450;
    QTest::newRow("x just above 8440, rounds to 8440") << 8440.5 << 2000.0 << 7640 << 1450;
    QTest::newRow("x = 8441") << 8441.0 << 2000.0 << 7641 << 1450;
    QTest::newRow("y = 800: above the pointer") << 1000.0 << 800.0 << 1300 << 250;
    QTest::newRow("y = 785: below the pointer") << 1000.0 << 785.0 << 1300 << 1235;
    QTest::newRow("y just below 800, rounds to 800") << 1000.0 << 799.5 << 1300 << 1250;
    QTest::newRow("y = 5100") << 1000.0 << 5100.0 << 1300 << 4550;
    QTest::newRow("y just above 5100, rounds to 5100") << 1000.0 << 5100.5 << 1300 << 4650;
    QTest::newRow("y = 5101") << 1000.0 << 5101.0 << 1300 << 4651;
    QTest::newRow("x = 100.5 rounds to even") << 100.5 << 2000.0 << 400 << 1450;
    QTest::newRow("x = 101.5 rounds to even") << 101.5 << 2000.0 << 402 << 1450;
    QTest::newRow("y = 2000.5 rounds to even") << 1000.0 << 2000.5 << 1300 << 1450;
    QTest::newRow("both corners") << 9000.0 << 7000.0 << 8200 << 6550;
    QTest::newRow("far right, held") << 40000.0 << 2000.0 << 31967 << 1450;
    QTest::newRow("far left, held") << -40000.0 << 2000.0 << -32468 << 1450;
    QTest::newRow("far above, held") << 1000.0 << -40000.0 << 1300 << -32318;
    QTest::newRow("far below, held") << 1000.0 << 40000.0 << 1300 << 32317;
    QTest::newRow("right edge of 16 bits") << 32767.0 << 32767.0 << 31967 << 32317;
}

void TestBoardGeometry::textPreviewPlace()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, left);
    QFETCH(int, top);
    const board_geometry::Place at = board_geometry::textPreviewPlace(x, y);
    QCOMPARE(int(at.left), left);
    QCOMPARE(int(at.top), top);
}

QTEST_GUILESS_MAIN(TestBoardGeometry)
#include "test_board_geometry.moc"
