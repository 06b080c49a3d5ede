#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>

namespace {

const QRgb Red = qRgb(255, 0, 0);

QImage whiteSheet()
{
    QImage image(881, 501, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels of `colour` inside `area`.
QList<QPoint> inkIn(const QImage& image, const QRect& area, QRgb colour)
{
    QList<QPoint> ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && (image.pixel(x, y) | 0xff000000) == colour)
                ink << QPoint(x, y);
    return ink;
}

QRect boundsOf(const QList<QPoint>& ink)
{
    QRect r;
    for (const QPoint& p : ink)
        r |= QRect(p, QSize(1, 1));
    return r;
}

// Runs of neighbouring pixel columns that hold ink: characters kept apart by a blank column are
// separate runs.
int columnRuns(const QList<QPoint>& ink)
{
    QList<int> columns;
    for (const QPoint& p : ink)
        columns << p.x();
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    int runs = 0;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (i == 0 || columns[i] != columns[i - 1] + 1)
            ++runs;
    return runs;
}

// Pieces of ink that touch, corners included.
int pieces(const QList<QPoint>& ink)
{
    QSet<QPoint> left(ink.begin(), ink.end());
    int count = 0;
    while (!left.isEmpty()) {
        ++count;
        QList<QPoint> todo{*left.begin()};
        left.remove(todo.first());
        while (!todo.isEmpty()) {
            const QPoint p = todo.takeLast();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (left.remove(p + QPoint(dx, dy)))
                        todo << p + QPoint(dx, dy);
        }
    }
    return count;
}

// The width of a glyph's upright stroke: the most pixels that half of its rows or more hold.
int stemWidth(const QList<QPoint>& ink)
{
    const QRect b = boundsOf(ink);
    QList<int> widths(b.height(), 0);
    for (const QPoint& p : ink)
        ++widths[p.y() - b.top()];
    std::sort(widths.begin(), widths.end());
    return widths[widths.size() / 2];
}

// The area a cell's number is printed in: from the print position (the centre minus (190, 150))
// down one line, and right up to the number of the cell two columns on, which shares its rows.
QRect numberArea(const Module1& m, int n, double lineTwips)
{
    const QPoint at = twips::point(m.CellX[n] + m.BoardOffsetX - 190, m.CellY[n] + m.BoardOffsetY - 150);
    return QRect(at.x() - 1, at.y() - 1, 2 * 36 - 2, twips::px(lineTwips) + 2);
}

// Prints `text` as a text marker at board twips (x, y), as the user does, and gives the ink it left.
QList<QPoint> printMarker(EditorFixture& fx, const QString& text, bool bold, double x, double y)
{
    Form1& f = *fx.form;
    f.Picture1->setPicture(whiteSheet());
    click(f.Option1);
    f.Text2->setText(text);
    if (bold) {
        f.Combo4->lineEdit()->selectAll();
        QTest::keyClicks(f.Combo4->lineEdit(), QStringLiteral("1"));
    }
    fx.module.TextColour = 0x0000FF;  // red
    hoverBoard(f, x, y);
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, x, y));
    const QPoint at = twips::point(x, y);
    return inkIn(f.Picture1->surface().image(), QRect(at - QPoint(4, 4), QSize(400, 60)), Red);
}

}  // namespace

// The text the board prints: cell numbers and text markers keep their face's shape.
class TestBoardText : public QObject {
    Q_OBJECT
private slots:
    void cellNumbersKeepEveryDigitWholeAndApart_data();
    void cellNumbersKeepEveryDigitWholeAndApart();
    void boldOneHasAStemOfTwoPixels_data();
    void boldOneHasAStemOfTwoPixels();
    void markerKeepsItsFacesWidth();
};

void TestBoardText::cellNumbersKeepEveryDigitWholeAndApart_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("board's own size") << 8.25;
    QTest::newRow("after a marker of 6") << 6.0;
    QTest::newRow("after a marker of 10") << 10.0;
    QTest::newRow("after a marker of 12") << 12.0;
}

void TestBoardText::cellNumbersKeepEveryDigitWholeAndApart()
{
    QFETCH(double, points);
    EditorFixture fx;
    Form1& f = *fx.form;
    f.Picture1->setPicture(whiteSheet());
    f.Picture1->surface().fontSize = points;
    f.NumberEmptyCells();

    const QImage& board = f.Picture1->surface().image();
    const double line = f.Picture1->surface().textHeight();
    for (int n = 1; n <= Module1::CellCount; ++n) {
        const QList<QPoint> ink = inkIn(board, numberArea(fx.module, n, line), Red);
        const int digits = int(QString::number(n).size());
        // One blank column between digits, and each digit one piece.
        QVERIFY2(columnRuns(ink) == digits && pieces(ink) == digits,
                 qPrintable(QStringLiteral("cell %1: %2 column runs, %3 pieces").arg(n).arg(columnRuns(ink)).arg(pieces(ink))));
    }
}

void TestBoardText::boldOneHasAStemOfTwoPixels_data()
{
    QTest::addColumn<bool>("marker");
    QTest::newRow("number of cell 1") << false;
    QTest::newRow("bold text marker") << true;
}

void TestBoardText::boldOneHasAStemOfTwoPixels()
{
    QFETCH(bool, marker);
    EditorFixture fx;
    QList<QPoint> ink;
    if (marker) {
        showWindow(fx);
        ink = printMarker(fx, QStringLiteral("1"), true, 6000, 3000);
        QVERIFY(fx.form->Picture1->surface().fontBold);
    } else {
        Form1& f = *fx.form;
        f.Picture1->setPicture(whiteSheet());
        f.NumberEmptyCells();
        ink = inkIn(f.Picture1->surface().image(), numberArea(fx.module, 1, f.Picture1->surface().textHeight()), Red);
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(stemWidth(ink) >= 2, qPrintable(QString::number(stemWidth(ink))));
}

void TestBoardText::markerKeepsItsFacesWidth()
{
    EditorFixture fx;
    showWindow(fx);
    const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
    const QList<QPoint> ink = printMarker(fx, text, false, 3000, 3000);
    // The face's own advance at the marker's size, unnarrowed, with no spacing of its own.
    QFont face(fx.form->Picture1->surface().fontName);
    face.setPointSizeF(fx.form->Picture1->surface().fontSize);
    face.setStretch(QFont::Unstretched);
    face.setStyleStrategy(QFont::NoAntialias);
    const int own = QFontMetrics(face, &fx.form->Picture1->surface().image()).horizontalAdvance(text);
    const int drawn = boundsOf(ink).width();
    QVERIFY2(drawn >= own - 3, qPrintable(QStringLiteral("%1 drawn, %2 the face's own").arg(drawn).arg(own)));
}

QTEST_MAIN(TestBoardText)
#include "test_board_text.moc"
