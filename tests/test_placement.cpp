/*
 * Drives the editor's form as a user would, by picking a tile in the strip, hovering a cell and
 * clicking, and then checks the board pixels, the type counts, the labels and the cell table. A
 * click first takes a snapshot of board and counts for the one-level undo, then draws a tile, a
 * red box or a text marker, and some of these paths also commit the board. Filling the empty cells
 * takes no snapshot and commits nothing. Hovering must come before clicking, because it sets the
 * current cell, the preview and the drawing position. Each test builds its own EditorFixture, but
 * the clipboard is shared by the whole process.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Opaque white, the colour that a tile leaves undrawn. The alpha byte is set because
// QImage::pixel() reports 255 there for images without an alpha channel.
constexpr QRgb White = 0xFFFFFFFF;

// In twips on the board. Cells count from 1 to CellCount, and the offset must be added because
// CellX and CellY do not include it.
QPoint cellCentre(const Module1& m, int n)
{
    return {m.CellX[n] + m.BoardOffsetX, m.CellY[n] + m.BoardOffsetY};
}

void hoverCell(Form1& f, int n)
{
    const QPoint c = cellCentre(f.m, n);
    hoverBoard(f, c.x(), c.y());
    // QCOMPARE wants both sides of the same type, hence the cast. A failure here returns from this
    // helper only; the test is marked as failed but its remaining lines still run.
    QCOMPARE(f.m.CurrentCell, int16_t(n));
    QVERIFY(f.Picture4->isVisible());
}

// Picks strip slot k after the type icon of type t has filled the strip (image START(t) + k).
void pickTile(Form1& f, int t, int k)
{
    // Types count from 0 on the icons but from 1 in the type list. In archive A type t starts at
    // image 1 + 12 * t, so t = 9 with k = 3 selects image 112.
    click(f.Image4[t]);
    click(f.Image5[k]);
    QCOMPARE(f.m.SelectedImage, int16_t(f.m.ActiveTipoList()[t + 1][1] + k));
}

// The click on the hovered cell: through the hover preview, or through the board with the
// preview out of the way.
void clickCell(Form1& f, bool throughPreview)
{
    // Needs a hoverCell() just before, since both ways rely on the preview standing over the
    // wanted cell.
    if (throughPreview) {
        click(f.Picture4);
        return;
    }
    // The position is read while the preview still marks the hovered cell, and its centre serves
    // directly as a point on Picture1.
    const QPoint at = f.Picture4->geometry().center();
    f.Picture4->hide();
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, at);
}

// `after` is `before` with the non-white pixels of `tile` copied at `at` (pixels).
void verifyTileDrawn(const QImage& before, const QImage& after, const QImage& tile, QPoint at)
{
    const QImage b = rgb(before);
    const QImage a = rgb(after);
    const QImage t = rgb(tile);
    QCOMPARE(a.size(), b.size());
    int copied = 0;
    int kept = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QPoint inTile = QPoint(x, y) - at;
            QRgb expected = b.pixel(x, y);
            if (t.rect().contains(inTile)) {
                if (t.pixel(inTile) != White) {
                    expected = t.pixel(inTile);
                    ++copied;
                } else {
                    ++kept;
                }
            }
            if (a.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("board pixel %1,%2").arg(x).arg(y)));
        }
    }
    // The tile has both kinds of pixel, so both rules were checked.
    QVERIFY(copied > 0 && kept > 0);
}

// The bounding box of the pixels that differ.
QRect changedArea(const QImage& before, const QImage& after)
{
    const QImage b = rgb(before);
    const QImage a = rgb(after);
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// The committed state of the board, as against boardImage(), which includes drawing not yet
// committed. Comparing the two tells whether a step has committed.
QImage boardPicture(Form1& f)
{
    return rgb(f.Picture1->surface().picture());
}

// The label arrays start at 0 and the count arrays at 1, so type t is label t and count t + 1.
void verifyTypeCounters(Form1& f)
{
    for (int t = 0; t < 10; ++t) {
        QCOMPARE(f.Label17[t]->text(), QString::number(f.m.AvailableCount[t + 1]));
        QCOMPARE(f.Label18[t]->text(), QString::number(f.m.UsedCount[t + 1]));
    }
}

void enterTextMode(Form1& f, const QString& text)
{
    // The mode is switched on before typing, so that the text goes in with text mode already
    // active.
    click(f.Option1);
    QCOMPARE(f.m.TextMode, int16_t(1));
    QTest::keyClicks(f.Text2, text);
}

// Fixture folder change: type 9 ends at image 100, so images 101..120 lie in no type's range.
void shortenTypeNine(const QString& folder)
{
    QByteArray ends;
    for (int t = 0; t < 10; ++t)
        ends += QByteArray::number(t == 9 ? 100 : 12 + 12 * t) + "\r\n";
    writeText(folder + QStringLiteral("/BMP/archivio_A1/indicelistend.txt"), ends);
}

// Picks image 110 by scrolling, so that no type icon has been clicked or hovered since start-up.
void pickImageOfNoType(Form1& f)
{
    for (int i = 0; i < 9; ++i)
        click(f.Command8);  // ">>" by 12: the strip shows 108..119
    // Slot 2 of a strip that begins at 108 is image 110.
    click(f.Image5[2]);
    QCOMPARE(f.m.SelectedImage, int16_t(110));
    QCOMPARE(f.m.SelectedType, Module1::NoTileType);
}

}  // namespace

// The board click, the fill of the empty cells and the one-level undo.
class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void tilePlaced();
    void replaceFilledCell_data();
    void replaceFilledCell();
    void usedUpType();
    void commitPoints_data();
    void commitPoints();
    void noCellUnderMouse();
    void undo_data();
    void undo();
    void undoThenPlaceAgain();
    void placeFillUndo();
    void textMarker();
    void blankMarker_data();
    void blankMarker();
    void markerFontSize_data();
    void markerFontSize();
    void fillEmptyCells();
    void fillRefused_data();
    void fillRefused();
    void fillStopsAtOverflow();
    void archiveBTile();
    void noTileType();
};

// The full effect of one placement: pixels, commit, counts, labels, cell record, undo button and
// drawing position.
void TestPlacement::tilePlaced()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    pickTile(f, 9, 3);  // image 112, type 9
    hoverCell(f, 12);
    // Taken after the hover, so that nothing but the click lies between the two boards compared.
    const QImage before = boardImage(f);
    const double y = f.Picture1->surface().currentY;
    const int16_t available = m.AvailableCount[10];

    clickCell(f, true);

    const QPoint c = cellCentre(m, 12);
    // The tile's corner is 360 twips left of the cell centre and 322 above it. The subtraction
    // comes before the conversion to pixels: with rounding to the nearest, a centre at y = 1000
    // gives 678 / 15 = 45, whereas converting both numbers first gives 67 - 21 = 46.
    verifyTileDrawn(before, boardImage(f), f.ImageList1.Picture(112), QPoint(twips::px(c.x() - 360), twips::px(c.y() - 322)));
    QCOMPARE(boardPicture(f), boardImage(f));
    QCOMPARE(m.AvailableCount[10], int16_t(available - 1));
    QCOMPARE(m.UsedCount[10], int16_t(1));
    QCOMPARE(f.Label17[9]->text(), QString::number(available - 1));
    QCOMPARE(f.Label18[9]->text(), QStringLiteral("1"));
    verifyTypeCounters(f);
    // Archive A placements record three things: state 1 for filled, the type counted from 0, and
    // the image number in the list.
    QCOMPARE(m.CellTable[12][Module1::CellState], int16_t(1));
    QCOMPARE(m.CellTable[12][Module1::CellTileType], int16_t(9));
    QCOMPARE(m.CellTable[12][Module1::CellImageIndex], int16_t(112));
    QCOMPARE(m.TileCentreX, float(c.x()));
    QCOMPARE(m.TileCentreY, float(c.y()));
    QCOMPARE(f.Label3->text(), QStringLiteral("12"));
    QVERIFY(f.Command12->isVisible());
    QVERIFY(f.Frame9->isHidden());
    // The tile draw moves the drawing position one text line down to the left edge.
    QCOMPARE(f.Picture1->surface().currentX, 0.0);
    QCOMPARE(f.Picture1->surface().currentY, y + f.Picture1->surface().textHeight());
    // The totals are left for the next mouse move over the board.
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("244"));
    // Hovering the same cell again refreshes what the click left alone: the total drops from 244
    // to 243 and the cell is reported as filled.
    hoverCell(f, 12);
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("243"));
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("PIENO"));
}

void TestPlacement::replaceFilledCell_data()
{
    // A tile is given back if the cell's state is 1 and its recorded type is 0 to 9. Types 10 and
    // -1 would fall on count slots 11 and 0, which belong to no type.
    QTest::addColumn<int>("oldState");
    QTest::addColumn<int>("oldType");
    QTest::addColumn<int>("newType");
    QTest::addColumn<bool>("givenBack");
    QTest::newRow("type 2 replaced by type 5") << 1 << 2 << 5 << true;
    QTest::newRow("type 5 replaced by type 5") << 1 << 5 << 5 << true;
    QTest::newRow("recorded type 10, no slot") << 1 << 10 << 5 << false;
    QTest::newRow("recorded type -1, no slot") << 1 << -1 << 5 << false;
    QTest::newRow("state 2 is not filled") << 2 << 2 << 5 << false;
}

void TestPlacement::replaceFilledCell()
{
    QFETCH(int, oldState);
    QFETCH(int, oldType);
    QFETCH(int, newType);
    QFETCH(bool, givenBack);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // The cell is filled by writing its record directly, with no tile drawn, so states and types
    // that a click would not leave behind can be tried as well.
    m.CellTable[30][Module1::CellState] = int16_t(oldState);
    m.CellTable[30][Module1::CellTileType] = int16_t(oldType);
    m.CellTable[30][Module1::CellImageIndex] = 7;
    // Slots 3 and 6 belong to types 2 and 5. Starting at 4 keeps a give-back visible without going
    // below zero.
    m.UsedCount[3] = 4;
    m.UsedCount[6] = 4;
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;

    pickTile(f, newType, 1);
    hoverCell(f, 30);
    clickCell(f, true);

    auto expectedAvailable = available;
    auto expectedUsed = used;
    // For type 2 replaced by type 5, used counts 4 and 4 become 3 and 5. For type 5 replaced by
    // itself the two steps cancel out, and the counts stay as they were.
    if (givenBack) {
        ++expectedAvailable[oldType + 1];
        --expectedUsed[oldType + 1];
    }
    --expectedAvailable[newType + 1];
    ++expectedUsed[newType + 1];
    QCOMPARE(m.AvailableCount, expectedAvailable);
    QCOMPARE(m.UsedCount, expectedUsed);
    // The used counts were set above without touching the labels, so this also requires up-to-date
    // labels for types that the click did not count.
    verifyTypeCounters(f);
    QCOMPARE(m.CellTable[30][Module1::CellState], int16_t(1));
    QCOMPARE(m.CellTable[30][Module1::CellTileType], int16_t(newType));
    // Slot 1 of the type's strip: for type 5 that is 1 + 60 + 1 = 62.
    QCOMPARE(m.CellTable[30][Module1::CellImageIndex], int16_t(1 + 12 * newType + 1));
}

// A count of zero does not block a placement. The available count goes on to -1, the label shows
// the minus sign, and the cell is filled as usual.
void TestPlacement::usedUpType()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    m.AvailableCount[5] = 0;
    pickTile(f, 4, 0);
    hoverCell(f, 40);
    clickCell(f, true);
    QCOMPARE(m.AvailableCount[5], int16_t(-1));
    QCOMPARE(f.Label17[4]->text(), QStringLiteral("-1"));
    QCOMPARE(f.Label18[4]->text(), QStringLiteral("1"));
    QCOMPARE(m.CellTable[40][Module1::CellState], int16_t(1));
}

void TestPlacement::commitPoints_data()
{
    // The same click can take two routes, through the preview or through the board itself. They
    // differ for the red box, which is committed through the preview alone; a tile is committed on
    // both routes and a text marker on neither.
    QTest::addColumn<bool>("throughPreview");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("committed");
    // "overflow": the used count of the picked type stands at 32767, so counting stops the click
    // before the tile is drawn: nothing is drawn, committed, counted or recorded (`committed` unused).
    QTest::newRow("board, tile") << false << "tile" << true;
    QTest::newRow("preview, tile") << true << "tile" << true;
    QTest::newRow("board, red box") << false << "red box" << false;
    QTest::newRow("preview, red box") << true << "red box" << true;
    QTest::newRow("board, text marker") << false << "text" << false;
    QTest::newRow("preview, text marker") << true << "text" << false;
    QTest::newRow("board, tile, count overflows") << false << "overflow" << false;
    QTest::newRow("preview, tile, count overflows") << true << "overflow" << false;
    QTest::newRow("board, tile, give-back overflows") << false << "give-back overflow" << false;
    QTest::newRow("preview, tile, give-back overflows") << true << "give-back overflow" << false;
}

void TestPlacement::commitPoints()
{
    QFETCH(bool, throughPreview);
    QFETCH(QString, path);
    QFETCH(bool, committed);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // With no tile picked, a click on a cell draws a red box instead, so that path leaves the
    // picking out.
    if (path != QLatin1String("red box"))
        pickTile(f, 2, 0);
    if (path == QLatin1String("overflow"))
        m.UsedCount[3] = 32767;
    // Cell 50 is made to hold a type 7 tile whose available count is already at the int16_t
    // maximum. Replacing it with type 2 would have to give one back and reach 32768, so the click
    // must stop there.
    if (path == QLatin1String("give-back overflow")) {
        m.CellTable[50][Module1::CellState] = 1;
        m.CellTable[50][Module1::CellTileType] = 7;
        m.AvailableCount[8] = 32767;
    }
    hoverCell(f, 50);
    // This comes after the hover because moving the mouse in text mode hides the preview, and the
    // preview route needs it on screen.
    if (path == QLatin1String("text")) {
        // Text mode switched on by its key while the preview still stands over the cell.
        f.Text2->setText(QStringLiteral("Ponte"));
        f.MenuTextModeOn();
        QVERIFY(f.Picture4->isVisible());
    }
    // Board, counts and cell are copied after the preparations above, so the comparisons below
    // measure the click alone.
    const QImage before = boardImage(f);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    const auto cell = m.CellTable[50];
    const double lineBefore = f.Picture1->surface().currentY;

    clickCell(f, throughPreview);

    if (path.contains(QLatin1String("overflow"))) {
        QCOMPARE(boardImage(f), before);
        QCOMPARE(boardPicture(f), before);
        // Drawing a tile moves the position down one text line, so an unchanged position shows
        // that the drawing had not begun.
        QCOMPARE(f.Picture1->surface().currentY, lineBefore);
    } else {
        QVERIFY(boardImage(f) != before);
        QCOMPARE(boardPicture(f) == boardImage(f), committed);
        if (!committed)
            QCOMPARE(boardPicture(f), before);
    }
    // Holds for the overflow rows too: the snapshot is taken before the counting that fails, so an
    // undo is on offer.
    QVERIFY(f.Command12->isVisible());
    if (path == QLatin1String("red box")) {
        const QPoint c = cellCentre(m, 50);
        const QPoint corner(twips::px(c.x() - 150), twips::px(c.y() - 150));
        const QPoint opposite(twips::px(c.x() + 150), twips::px(c.y() + 150));
        QCOMPARE(boardImage(f).pixel(corner), qRgb(255, 0, 0));
        QCOMPARE(boardImage(f).pixel(opposite), qRgb(255, 0, 0));
        // The box reaches 150 twips, or 10 pixels, from the centre in each direction. The changed
        // area must match it exactly, with nothing drawn beyond.
        QCOMPARE(changedArea(before, boardImage(f)), QRect(corner, opposite));
        QCOMPARE(f.Label3->text(), QStringLiteral("50"));
    }
    if (path != QLatin1String("tile")) {
        // Nothing counted or recorded: a red box, a text marker, or a count stopped by an overflow.
        QCOMPARE(m.AvailableCount, available);
        QCOMPARE(m.UsedCount, used);
        QCOMPARE(m.CellTable[50], cell);
    }
    // The program goes on: the next click works.
    f.UndoLastClick();
    // The undo returns to the same board in all the rows, whether the click had committed, merely
    // drawn or stopped early.
    QCOMPARE(boardImage(f), before);
}

void TestPlacement::noCellUnderMouse()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    pickTile(f, 0, 0);
    hoverCell(f, 1);
    clickCell(f, true);
    const QImage placed = boardImage(f);
    m.AvailableCount[1] = 5;  // as if the options panel had changed it since

    // 45 twips is pixel 3, near the board's corner and outside the cells, so the current cell
    // becomes 0.
    hoverBoard(f, 45, 45);
    QCOMPARE(m.CurrentCell, int16_t(0));
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, 45, 45));
    QVERIFY(f.Command12->isVisible());
    QCOMPARE(boardImage(f), placed);

    // The undo now puts back the board and counts of the empty click, not the placement before it.
    click(f.Command12);
    // The placement's own snapshot would bring back the board without the tile and the count from
    // before it. Keeping the tile and the 5 shows that the empty click replaced that snapshot.
    QCOMPARE(boardImage(f), placed);
    QCOMPARE(m.AvailableCount[1], int16_t(5));
    QVERIFY(f.Label16[0]->text().isEmpty());
    QVERIFY(f.Label6[0]->text().isEmpty());
}

void TestPlacement::undo_data()
{
    // The snapshot is also put on the clipboard, where other programs can replace it. The undo
    // must give the same result whatever the clipboard holds by then; the board-sized image
    // catches an undo that would recognise its snapshot by size alone.
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("clipboard untouched") << "";
    QTest::newRow("another program put an image there") << "image";
    QTest::newRow("another program put an image of the board's size there") << "board-sized image";
    QTest::newRow("another program put text there") << "text";
    QTest::newRow("another program emptied it") << "cleared";
}

void TestPlacement::undo()
{
    QFETCH(QString, clipboardAfter);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    pickTile(f, 3, 2);
    hoverCell(f, 60);
    const QImage before = boardImage(f);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    // From here the snapshot exists. The clipboard is changed after this click and before the
    // undo.
    clickCell(f, true);
    QVERIFY(boardImage(f) != before);

    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboardAfter == QLatin1String("image")) {
        QImage other(40, 30, QImage::Format_RGB32);
        other.fill(Qt::blue);
        clipboard->setImage(other);
    } else if (clipboardAfter == QLatin1String("board-sized image")) {
        QImage other(before.size(), QImage::Format_RGB32);
        other.fill(Qt::blue);
        clipboard->setImage(other);
    } else if (clipboardAfter == QLatin1String("text")) {
        clipboard->setText(QStringLiteral("copiato"));
    } else if (clipboardAfter == QLatin1String("cleared")) {
        clipboard->clear();
    } else {
        QCOMPARE(rgb(clipboard->image()), before);
    }

    click(f.Command12);

    QCOMPARE(boardImage(f), before);
    // The undo commits as well: the committed picture held the tile after the click and must now
    // be back to the earlier board.
    QCOMPARE(boardPicture(f), before);
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(m.UsedCount, used);
    verifyTypeCounters(f);
    QVERIFY(f.Label16[0]->text().isEmpty());
    QVERIFY(f.Label16[1]->text().isEmpty());
    QVERIFY(f.Label6[0]->text().isEmpty());
    // There is one level of undo, so the button goes away once it has been used.
    QVERIFY(f.Command12->isHidden());
    // The cell table is not part of the snapshot.
    QCOMPARE(m.CellTable[60][Module1::CellState], int16_t(1));
    hoverCell(f, 60);
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("PIENO"));
}

// Follows from the cell table staying as it was on undo. The used count goes 0, 1 with the
// placement, 0 with the undo, then -1 as the cell still recorded as filled gives its tile back,
// and 0 with the new placement.
void TestPlacement::undoThenPlaceAgain()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    pickTile(f, 6, 0);
    hoverCell(f, 70);
    clickCell(f, true);
    const QImage placed = boardImage(f);
    click(f.Command12);
    hoverCell(f, 70);
    clickCell(f, true);
    // The undone tile is given back once more, so the counts end where they began.
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(m.UsedCount, used);
    QCOMPARE(boardImage(f), placed);
}

// The fill takes no snapshot of its own, so an undo after it goes back past the fill to the board
// before the last click.
void TestPlacement::placeFillUndo()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    const QImage start = boardImage(f);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    pickTile(f, 1, 0);
    hoverCell(f, 80);
    clickCell(f, true);
    const QImage placed = boardImage(f);

    // Type 1 starts at image 13, so slot 4 is image 17. The double-click both selects it and fills
    // the 169 cells still empty; with the one placed before, 170 are used.
    doubleClick(f.Image5[4]);
    QCOMPARE(m.SelectedImage, int16_t(17));
    QVERIFY(boardImage(f) != placed);
    QCOMPARE(m.UsedCount[2], int16_t(170));
    // The fill commits nothing.
    QCOMPARE(boardPicture(f), placed);

    click(f.Command12);
    QCOMPARE(boardImage(f), start);
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(m.UsedCount, used);
    // Board and counts are back at the start, but the records stay: cell 80 keeps the placed image
    // 13 and cell 81 the filled image 17.
    for (int n = 1; n <= Module1::CellCount; ++n)
        QCOMPARE(m.CellTable[n][Module1::CellState], int16_t(1));
    QCOMPARE(m.CellTable[80][Module1::CellImageIndex], int16_t(13));
    QCOMPARE(m.CellTable[81][Module1::CellImageIndex], int16_t(17));
}

void TestPlacement::textMarker()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // A tile is picked first on purpose, to show that text mode takes precedence over placing it.
    // The blanks around the text must be trimmed before printing.
    pickTile(f, 0, 0);
    enterTextMode(f, QStringLiteral("  Ponte  "));
    // On a cell: the marker is printed all the same, and nothing is placed.
    const QPoint c = cellCentre(m, 25);
    hoverBoard(f, c.x(), c.y());
    // In text mode the hover sets the drawing position, and the marker is printed from there. It
    // is read before the click, which moves it on.
    const double x = f.Picture1->surface().currentX;
    const double y = f.Picture1->surface().currentY;
    QVERIFY(f.Picture4->isHidden());
    const QImage before = boardImage(f);
    const QString label3 = f.Label3->text();

    // Clicks exactly where the mouse already is. A move in between would set the drawing position
    // anew and spoil the second click below.
    const QPoint at = boardPixel(f, x, y);
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, at);
    const QImage first = boardImage(f);
    const QRect printed = changedArea(before, first);
    const double line = f.Picture1->surface().textHeight();
    QVERIFY(printed.isValid());
    // Two pixels are allowed between the pen position and the first ink, since a glyph need not
    // begin at its origin.
    QVERIFY2(printed.left() >= twips::px(x) && printed.left() <= twips::px(x) + 2, qPrintable(QString::number(printed.left())));
    QVERIFY(printed.top() >= twips::px(y) && printed.bottom() < twips::px(y + line));
    QCOMPARE(f.Picture1->surface().currentX, 0.0);
    QCOMPARE(f.Picture1->surface().currentY, y + line);
    QVERIFY(f.Command12->isVisible());
    QCOMPARE(m.CellTable[25][Module1::CellState], int16_t(0));
    QCOMPARE(m.UsedCount[1], int16_t(0));
    QCOMPARE(f.Label3->text(), label3);
    QCOMPARE(boardPicture(f), before);

    // A second click without movement prints at the left edge, one line below.
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, at);
    const QRect second = changedArea(first, boardImage(f));
    QVERIFY(second.isValid());
    // The first print left currentX at 0 and no move has changed it, so this ink starts within the
    // first pixels of the board.
    QVERIFY(second.left() <= 2);
    QVERIFY(second.top() >= twips::px(y + line) && second.bottom() < twips::px(y + 2 * line));
    // Trimmed: the same ink as the first marker, shifted.
    QCOMPARE(second.size(), printed.size());
}

void TestPlacement::blankMarker_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("all blank") << "     ";
}

void TestPlacement::blankMarker()
{
    QFETCH(QString, text);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // All blanks trim down to an empty text, so both rows take the same path: nothing is drawn,
    // but the click still counts as one that can be undone.
    enterTextMode(f, text);
    hoverBoard(f, 6000, 3000);
    const QImage before = boardImage(f);
    const auto available = m.AvailableCount;
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, 6000, 3000));
    QCOMPARE(boardImage(f), before);
    QVERIFY(f.Command12->isVisible());
    // The snapshot was taken: the undo puts back those counts.
    m.AvailableCount[1] = 1;
    click(f.Command12);
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(boardImage(f), before);
}

void TestPlacement::markerFontSize_data()
{
    // The first click prints with firstSize, and the second must use secondSize if it is a valid
    // number or else keep the last size that worked. After "14", the text "grande" prints at 14;
    // before any valid size the value is 8.
    QTest::addColumn<QString>("firstSize");
    QTest::addColumn<QString>("secondSize");
    QTest::addColumn<double>("printedAt");
    QTest::newRow("empty at start: 8") << "" << "" << 8.0;
    QTest::newRow("no number at start: 8") << "abc" << "abc" << 8.0;
    QTest::newRow("empty after 12: 12") << "12" << "" << 12.0;
    QTest::newRow("no number after 14: 14") << "14" << "grande" << 14.0;
    QTest::newRow("zero after 12: 12") << "12" << "0" << 12.0;
    QTest::newRow("negative after 12: 12") << "12" << "-5" << 12.0;
    QTest::newRow("too big after 12: 12") << "12" << "99999" << 12.0;
    // The whole text must be a number: the leading 10 is not taken, and the size stays at 12.
    QTest::newRow("number with a tail after 12: 12") << "12" << "10pt" << 12.0;
    QTest::newRow("9 is used unchanged") << "12" << "9" << 9.0;
    QTest::newRow("blanks around 10") << "12" << " 10 " << 10.0;
}

void TestPlacement::markerFontSize()
{
    QFETCH(QString, firstSize);
    QFETCH(QString, secondSize);
    QFETCH(double, printedAt);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    enterTextMode(f, QStringLiteral("Guado"));
    hoverBoard(f, 6000, 1500);
    f.Combo3->setEditText(firstSize);
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, 6000, 1500));
    f.Combo3->setEditText(secondSize);
    // The module stores the text as typed, even if it is no usable size. The fallback shows in the
    // surface's font size after the click.
    QCOMPARE(fx.module.TextFontSize, secondSize);
    const QImage before = boardImage(f);
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, 6000, 1500));
    QCOMPARE(f.Picture1->surface().fontSize, printedAt);
    // Checks that the marker was really printed at that size, since a wrong size might leave the
    // board unchanged.
    QVERIFY(changedArea(before, boardImage(f)).isValid());
}

void TestPlacement::fillEmptyCells()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // Clicking the type icon fills the strip with images 25 to 36, so slot 5 below is image 30.
    // The double-click needs no single click before it.
    click(f.Image4[2]);
    const QImage before = boardImage(f);
    const QImage picture = boardPicture(f);
    const QString label3 = f.Label3->text();
    const double y = f.Picture1->surface().currentY;
    const int16_t a = m.AvailableCount[3];
    // A count that changed without its counter being written: the fill writes all ten types.
    m.AvailableCount[8] = 7;

    doubleClick(f.Image5[5]);

    QCOMPARE(m.SelectedImage, int16_t(30));
    // The board starts with its 170 cells empty, so the counts move by 170 in one go.
    QCOMPARE(m.AvailableCount[3], int16_t(a - 170));
    QCOMPARE(m.UsedCount[3], int16_t(170));
    QCOMPARE(f.Label17[2]->text(), QString::number(a - 170));
    QCOMPARE(f.Label18[2]->text(), QStringLiteral("170"));
    verifyTypeCounters(f);
    for (int n = 1; n <= Module1::CellCount; ++n) {
        QCOMPARE(m.CellTable[n][Module1::CellState], int16_t(1));
        QCOMPARE(m.CellTable[n][Module1::CellTileType], int16_t(2));
        QCOMPARE(m.CellTable[n][Module1::CellImageIndex], int16_t(30));
    }
    // Every cell shows the tile, drawn over the board at its tile origin.
    const QImage tile = rgb(f.ImageList1.Picture(30));
    const QImage after = boardImage(f);
    for (int n = 1; n <= Module1::CellCount; ++n) {
        const QPoint c = cellCentre(m, n);
        const QPoint origin(twips::px(c.x() - 360), twips::px(c.y() - 322));
        // Neighbouring tiles overlap at their borders, so the check uses three points well inside
        // the tile, and skips a point where the tile is white because the board shows through
        // there.
        for (const QPoint p : {QPoint(24, 20), QPoint(10, 10), QPoint(30, 25)})
            if (tile.pixel(p) != White)
                QCOMPARE(after.pixel(origin + p), tile.pixel(p));
    }
    QVERIFY(after != before);
    QCOMPARE(boardPicture(f), picture);
    // No snapshot was taken, so there is nothing to undo and the button stays hidden. The picture
    // above is likewise still the one from before the fill.
    QVERIFY(f.Command12->isHidden());
    QCOMPARE(f.Label3->text(), label3);
    // One text line lower for every tile drawn.
    double lines = y;
    for (int n = 0; n < Module1::CellCount; ++n)
        lines += f.Picture1->surface().textHeight();
    QCOMPARE(f.Picture1->surface().currentY, lines);

    // With no empty cell left, another fill changes nothing.
    doubleClick(f.Image5[6]);
    QCOMPARE(boardImage(f), after);
    QCOMPARE(m.UsedCount[3], int16_t(170));
}

// Three reasons for a fill to do nothing. In archive B it shows a message, while the other two are
// refused silently.
void TestPlacement::fillRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("archive B") << "archive B";
    QTest::newRow("empty slot") << "empty slot";
    QTest::newRow("image beyond archive A") << "beyond";
}

void TestPlacement::fillRefused()
{
    QFETCH(QString, why);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    QImage before;
    if (why == QLatin1String("archive B")) {
        click(f.Option4);
        QCOMPARE(m.ActiveArchive, int16_t(1));
        click(f.Image4[0]);
        // In each branch the board is copied just before the fill, after the clicks that prepare
        // it.
        before = boardImage(f);
        doubleClick(f.Image5[0]);
        QCOMPARE(m.SelectedImage, int16_t(1));
        QCOMPARE(fx.dialogs.messages.size(), 1);
        QCOMPARE(fx.dialogs.messages[0].text, QStringLiteral("NON AMMESSO"));
        QCOMPARE(fx.dialogs.messages[0].title, QStringLiteral("IMMAGINE TRASPARENTE"));
        QCOMPARE(fx.dialogs.messages[0].icon, CommonDialog::Icon::Critical);
    } else if (why == QLatin1String("empty slot")) {
        click(f.Image4[9]);  // 109..120
        // Moves the strip on by one image. Slot 11 would be image 121, which archive A does not
        // have, so the slot is empty and selects image 0.
        click(f.Command2);   // 110..120: slot 11 stays empty
        before = boardImage(f);
        doubleClick(f.Image5[11]);
        QCOMPARE(m.SelectedImage, int16_t(0));
    } else {
        before = boardImage(f);
        // The strip cannot offer an image past the end, so the selection is written directly and
        // the fill is called without a click.
        m.SelectedImage = 121;
        m.SelectedType = 9;
        f.FillEmptyCells(0);
    }
    QCOMPARE(boardImage(f), before);
    for (int n = 1; n <= Module1::CellCount; ++n)
        QCOMPARE(m.CellTable[n][Module1::CellState], int16_t(0));
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(m.UsedCount[k], int16_t(0));
    if (why != QLatin1String("archive B"))
        QVERIFY(fx.dialogs.messages.isEmpty());
}

void TestPlacement::fillStopsAtOverflow()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    m.CellTable[1][Module1::CellState] = 1;
    // Cell 1 is already filled, so the fill starts at cell 2: the used count goes to 32766 with
    // cell 2 and 32767 with cell 3, and cell 4 would need 32768, which int16_t cannot hold.
    m.UsedCount[1] = 32765;
    click(f.Image4[0]);
    const QImage before = boardImage(f);
    doubleClick(f.Image5[0]);
    // Cells 2 and 3 are counted; cell 4's count would overflow, and the fill stops before its tile.
    auto middleOf = [&](const QImage& board, int n) {
        const QPoint c = cellCentre(m, n);
        return board.copy(QRect(twips::px(c.x()) - 5, twips::px(c.y()) - 5, 11, 11));
    };
    QVERIFY(middleOf(boardImage(f), 3) != middleOf(before, 3));
    QCOMPARE(middleOf(boardImage(f), 4), middleOf(before, 4));
    QCOMPARE(m.UsedCount[1], int16_t(32767));
    QCOMPARE(m.CellTable[3][Module1::CellState], int16_t(1));
    QCOMPARE(m.CellTable[4][Module1::CellState], int16_t(0));
    QCOMPARE(m.CellTable[5][Module1::CellState], int16_t(0));
    // The label must show the last count reached, even though the fill was cut short.
    QCOMPARE(f.Label18[0]->text(), QStringLiteral("32767"));
    // The program goes on: a placement elsewhere still works.
    click(f.Image4[1]);
    click(f.Image5[0]);
    hoverCell(f, 90);
    clickCell(f, true);
    QCOMPARE(m.CellTable[90][Module1::CellTileType], int16_t(1));
}

// Tiles of archive B are overlays: they are drawn and committed like others, but change neither
// the counts nor the cell record.
void TestPlacement::archiveBTile()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // A filled cell, then an overlay over it; and an overlay on an empty cell, filled later.
    pickTile(f, 0, 0);
    hoverCell(f, 100);
    clickCell(f, true);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    const auto filled = m.CellTable[100];

    click(f.Option4);
    // With archive B active the strip and the type list are those of that archive, so type 1, slot
    // 0 is image 13 of ImageList2.
    pickTile(f, 1, 0);
    // Cell 100 is filled and cell 101 is empty. The overlay must leave both as they are, 100 with
    // its old record and 101 still empty.
    for (int n : {100, 101}) {
        hoverCell(f, n);
        const QImage before = boardImage(f);
        clickCell(f, true);
        const QPoint c = cellCentre(m, n);
        verifyTileDrawn(before, boardImage(f), f.ImageList2.Picture(13), QPoint(twips::px(c.x() - 360), twips::px(c.y() - 322)));
        QCOMPARE(boardPicture(f), boardImage(f));
    }
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(m.UsedCount, used);
    QCOMPARE(m.CellTable[100], filled);
    QCOMPARE(m.CellTable[101][Module1::CellState], int16_t(0));
    hoverCell(f, 101);
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("VUOTO"));

    // Back in archive A, the fill covers the overlay's cell.
    click(f.Option3);
    click(f.Image4[4]);
    // Taken with the overlay in place, so that the loop below can tell which pixels the fill had
    // to change. The fill takes cell 101 because the overlay did not mark it as filled.
    const QImage overlaid = boardImage(f);
    doubleClick(f.Image5[0]);
    QCOMPARE(m.CellTable[101][Module1::CellTileType], int16_t(4));
    const QPoint c = cellCentre(m, 101);
    // Type 4 starts at image 1 + 48 = 49, the image of slot 0.
    const QImage tile = rgb(f.ImageList1.Picture(49));
    const QPoint origin(twips::px(c.x() - 360), twips::px(c.y() - 322));
    // The tile's own pixels stand over the overlay (the cells drawn after it cover its last row and
    // its right columns).
    int covered = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 36; ++x)
            if (tile.pixel(x, y) != White && overlaid.pixel(origin + QPoint(x, y)) != tile.pixel(x, y)) {
                QCOMPARE(boardImage(f).pixel(origin + QPoint(x, y)), tile.pixel(x, y));
                ++covered;
            }
    QVERIFY(covered > 0);
}

// An image outside the types' ranges can still be placed and filled with; there is just no count
// to change and no type to record.
void TestPlacement::noTileType()
{
    EditorFixture fx(shortenTypeNine);
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    pickImageOfNoType(f);
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;

    // A placement: drawn and committed, neither counted nor recorded.
    hoverCell(f, 110);
    const QImage before = boardImage(f);
    clickCell(f, true);
    const QPoint c = cellCentre(m, 110);
    verifyTileDrawn(before, boardImage(f), f.ImageList1.Picture(110), QPoint(twips::px(c.x() - 360), twips::px(c.y() - 322)));
    QCOMPARE(boardPicture(f), boardImage(f));
    // The cell stays empty in the table although a tile is visible on it, so the fill below draws
    // over it again.
    QCOMPARE(m.CellTable[110][Module1::CellState], int16_t(0));
    QCOMPARE(f.Label3->text(), QStringLiteral("110"));

    // A fill: every empty cell drawn, none counted or recorded.
    const QImage placed = boardImage(f);
    // Slot 3 of the strip that begins at 108 is image 111, again without a type.
    doubleClick(f.Image5[3]);
    QCOMPARE(m.SelectedImage, int16_t(111));
    QCOMPARE(m.SelectedType, Module1::NoTileType);
    QVERIFY(boardImage(f) != placed);
    for (int n = 1; n <= Module1::CellCount; ++n)
        QCOMPARE(m.CellTable[n][Module1::CellState], int16_t(0));
    // The fill has drawn on all the cells and still must not touch a count, because the type
    // marker for "none" has no slot in these arrays.
    QCOMPARE(m.AvailableCount, available);
    QCOMPARE(m.UsedCount, used);
}

// Supplies main() with a QApplication, which the form, its labels and the clipboard rely on.
QTEST_MAIN(TestPlacement)
#include "test_placement.moc"
