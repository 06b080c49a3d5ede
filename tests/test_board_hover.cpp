#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "board_editor/board_geometry.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

namespace {

// Shown as the other GUI tests show it, the pointer on the menu bar's empty end: a move to where it already is goes unreported.
void showAndParkPointer(EditorFixture& fx)
{
    showWindow(fx);
    QMenuBar* bar = fx.form->menuBar();
    QTest::mouseMove(bar, QPoint(bar->width() - 3, 3));
}

// The mouse moves to a board point, landing on whatever control lies topmost there.
void moveTo(Form1& f, double x, double y)
{
    QTest::mouseMove(f.Picture1, boardPixel(f, x, y));
}

// A movement over the window's own surface, outside every control.
void moveOverWindow(Form1& f)
{
    const QPoint bare(2, 2);
    QVERIFY(!f.client->childAt(bare));
    QTest::mouseMove(f.client, bare);
}

QImage zoomSource(Form1& f, int a, int c)
{
    return f.Picture1->surface().picture().copy(twips::rect(a - 580, c - 480, 1200, 1000));
}

constexpr double NoCellX = 990;  // left of the first column of cells
constexpr double NoCellY = 300;

}  // namespace

// The board's hit test and the cell inspector, driven by mouse movements over the real window.
class TestBoardHover : public QObject {
    Q_OBJECT
private slots:
    void noCell_data();
    void noCell();
    void hoveredCell_data();
    void hoveredCell();
    void cellRows_data();
    void cellRows();
    void zoomBeyondThePicture();
    void textPreview();
    void textPreviewWithButtonFarOutside();
    void textPreviewLook();
    void previewKeepsTheCell();
    void windowSurfaceHidesPreviews();
    void centreBeyond16Bits();
};

void TestBoardHover::noCell_data()
{
    QTest::addColumn<int>("textMode");
    QTest::newRow("tile mode") << 0;
    QTest::newRow("text mode") << 1;
}

void TestBoardHover::noCell()
{
    QFETCH(int, textMode);
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    QVERIFY(f.Picture4->isVisible());  // at its design place until the first movement
    QVERIFY(f.Picture3->hasPicture());
    fx.module.TextMode = int16_t(textMode);

    moveTo(f, NoCellX, NoCellY);

    QCOMPARE(fx.module.CurrentCell, int16_t(0));
    QCOMPARE(f.Label3->text(), QStringLiteral("0"));
    QCOMPARE(f.Label1->text(), QStringLiteral("990"));
    QCOMPARE(f.Label2->text(), QStringLiteral("300"));
    QCOMPARE(f.Picture1->surface().currentX, NoCellX);
    QCOMPARE(f.Picture1->surface().currentY, NoCellY);
    QCOMPARE(f.Label6[1]->text(), QStringLiteral("INTER0"));
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("VUOTO"));
    QCOMPARE(f.Label6[3]->text(), QStringLiteral("VUOTO"));
    QCOMPARE(f.Label6[4]->text(), QStringLiteral("0"));
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
    QVERIFY(!f.Picture3->hasPicture());
    QVERIFY(!f.Picture4->isVisible());
    QCOMPARE(f.Label4->isVisible(), textMode == 1);
    QCOMPARE(f.Label4->frameStyle() != QFrame::NoFrame, textMode == 1);
}

void TestBoardHover::hoveredCell_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("c");
    QTest::addColumn<bool>("overlap");
    QTest::newRow("centre of cell 1") << 2160.0 << 1200.0 << 1 << 2160 << 1200 << false;
    QTest::newRow("near a corner of cell 1") << 2370.0 << 990.0 << 1 << 2160 << 1200 << false;
    QTest::newRow("cell 12") << 2700.0 << 1500.0 << 12 << 2700 << 1500 << false;
    // Cell 7 moved to (2160, 1500): its square overlaps cell 1's from y = 1280 to 1420.
    QTest::newRow("overlap: the higher cell") << 2160.0 << 1350.0 << 7 << 2160 << 1500 << true;
    QTest::newRow("overlap, only the lower") << 2160.0 << 1020.0 << 1 << 2160 << 1200 << true;
}

void TestBoardHover::hoveredCell()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, cell);
    QFETCH(int, a);
    QFETCH(int, c);
    QFETCH(bool, overlap);
    EditorFixture fx;
    Form1& f = *fx.form;
    if (overlap) {
        fx.module.CellX[7] = 360;
        fx.module.CellY[7] = 600;
    }
    showAndParkPointer(fx);
    // Drawing that is not committed stands on the board image only; the zoom box shows the picture.
    f.Picture1->surface().box(a - 100, c - 100, a + 100, c + 100, Qt::red);
    QVERIFY(zoomSource(f, a, c) != f.Picture1->surface().image().copy(twips::rect(a - 580, c - 480, 1200, 1000)));

    moveTo(f, x, y);

    QCOMPARE(int(fx.module.CurrentCell), cell);
    QCOMPARE(f.Label3->text(), QString::number(cell));
    QVERIFY(f.Picture4->isVisible());
    const int b = f.Picture1->frameWidth();
    QCOMPARE(f.Picture4->pos(), QPoint(twips::px(a - 380) + b, twips::px(c - 340) + b));
    QVERIFY(f.Picture4->geometry().contains(boardPixel(f, x, y)));
    QCOMPARE(f.Picture5->surface().picture(), zoomSource(f, a, c));
    QVERIFY(!f.Label4->isVisible());
}

void TestBoardHover::cellRows_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("archive");
    QTest::addColumn<QString>("row2");
    QTest::addColumn<QString>("row3");
    QTest::addColumn<QString>("row4");
    QTest::addColumn<bool>("picture");
    // The cell hovered before reads "PIENO": a state that is neither 0 nor 1 leaves that.
    QTest::newRow("empty") << 0 << 0 << 0 << 0 << "VUOTO" << "VUOTO" << "0" << false;
    QTest::newRow("filled") << 1 << 3 << 40 << 0 << "PIENO" << "3" << "40" << true;
    QTest::newRow("filled, archive B active") << 1 << 3 << 40 << 1 << "PIENO" << "3" << "40" << true;
    QTest::newRow("last image of archive A") << 1 << 9 << 120 << 0 << "PIENO" << "9" << "120" << true;
    QTest::newRow("image above archive A's count") << 1 << 3 << 121 << 0 << "PIENO" << "VUOTO" << "121" << false;
    QTest::newRow("image 0") << 1 << 3 << 0 << 0 << "PIENO" << "VUOTO" << "0" << false;
    QTest::newRow("negative image") << 1 << 3 << -5 << 0 << "PIENO" << "VUOTO" << "-5" << false;
    QTest::newRow("state 2") << 2 << 3 << 40 << 0 << "PIENO" << "VUOTO" << "40" << false;
    QTest::newRow("state -1") << -1 << 3 << 40 << 0 << "PIENO" << "VUOTO" << "40" << false;
    QTest::newRow("archive-B tile only: not recorded") << 0 << 0 << 0 << 1 << "VUOTO" << "VUOTO" << "0" << false;
}

void TestBoardHover::cellRows()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(int, image);
    QFETCH(int, archive);
    QFETCH(QString, row2);
    QFETCH(QString, row3);
    QFETCH(QString, row4);
    QFETCH(bool, picture);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showAndParkPointer(fx);
    m.CellTable[2][Module1::CellState] = 1;
    m.CellTable[2][Module1::CellTileType] = 5;
    m.CellTable[2][Module1::CellImageIndex] = 61;
    m.CellTable[1][Module1::CellState] = int16_t(state);
    m.CellTable[1][Module1::CellTileType] = int16_t(type);
    m.CellTable[1][Module1::CellImageIndex] = int16_t(image);
    if (archive == 1) {
        m.ActiveArchive = 1;
        f.Picture1->surface().drawItem(f.ImageList2, 5, 2160 - 360, 1200 - 322);
        f.Picture1->surface().commit();
    }

    moveTo(f, 2160, 1800);  // cell 2
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("PIENO"));
    QCOMPARE(f.Picture3->surface().picture(), f.ImageList1.Picture(61).convertToFormat(QImage::Format_RGB32));
    moveOverWindow(f);
    moveTo(f, 2160, 1200);  // cell 1

    QCOMPARE(m.CurrentCell, int16_t(1));
    QCOMPARE(f.Label6[1]->text(), QStringLiteral("INTER0"));
    QCOMPARE(f.Label6[2]->text(), row2);
    QCOMPARE(f.Label6[3]->text(), row3);
    QCOMPARE(f.Label6[4]->text(), row4);
    QCOMPARE(f.Picture3->hasPicture(), picture);
    if (picture)
        QCOMPARE(f.Picture3->surface().picture(), f.ImageList1.Picture(image).convertToFormat(QImage::Format_RGB32));
}

void TestBoardHover::zoomBeyondThePicture()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    // A smaller map picture ends inside cell 1's zoom area (pixels 105..185 across, 48..115 down).
    QImage small(150, 90, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    f.Picture1->setPicture(small);

    moveTo(f, 2160, 1200);

    QCOMPARE(fx.module.CurrentCell, int16_t(1));
    const QImage zoom = f.Picture5->surface().picture();
    QCOMPARE(zoom.size(), QSize(80, 67));
    QCOMPARE(zoom.pixelColor(0, 0), QColor(Qt::darkGreen));
    QCOMPARE(zoom.pixelColor(79, 66), f.Picture1->surface().backColor);
}

void TestBoardHover::textPreview()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    moveTo(f, 2160, 1200);  // tile mode: the zoom box shows cell 1
    const QImage zoom = f.Picture5->surface().picture();
    moveOverWindow(f);
    fx.module.TextMode = 1;
    f.Text2->setText(QStringLiteral("  due  parole  "));
    f.Frame9->show();

    moveTo(f, 2700, 1500);  // cell 12

    QCOMPARE(fx.module.CurrentCell, int16_t(12));
    QCOMPARE(f.Label3->text(), QStringLiteral("12"));
    QVERIFY(!f.Picture4->isVisible());
    QVERIFY(!f.Frame9->isVisible());
    QCOMPARE(f.Picture5->surface().picture(), zoom);
    QVERIFY(f.Label4->isVisible());
    QCOMPARE(f.Label4->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QCOMPARE(f.Label4->text(), QStringLiteral("due  parole"));
    QCOMPARE(f.Label4->size(), f.Label4->sizeHint());
    const board_geometry::Place at = board_geometry::textPreviewPlace(2700, 1500);
    QCOMPARE(at.left, int16_t(3000));
    QCOMPARE(at.top, int16_t(950));
    const int b = f.Picture1->frameWidth();
    QCOMPARE(f.Label4->pos(), QPoint(twips::px(3000) + b, twips::px(950) + b));

    // The board sees no movement over the text preview either.
    QTest::mouseMove(f.Label4, f.Label4->rect().center());
    QCOMPARE(f.Label1->text(), QStringLiteral("2700"));
    QCOMPARE(fx.module.CurrentCell, int16_t(12));

    // Nor a click on it: no board click, so no marker and no Undo button.
    const QImage board = boardImage(f);
    clickThroughWindow(f.Label4);
    QVERIFY(!f.Command12->isVisible());
    QCOMPARE(boardImage(f), board);
}

void TestBoardHover::textPreviewWithButtonFarOutside()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    fx.module.TextMode = 1;
    const int b = f.Picture1->frameWidth();
    for (const QPoint pixel : {QPoint(-4000 + b, 5000 + b), QPoint(6000 + b, -3000 + b)}) {
        QMouseEvent drag(QEvent::MouseMove, QPointF(pixel), f.Picture1->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.Picture1, &drag);
        const double x = twips::fromPx(pixel.x() - b);
        const double y = twips::fromPx(pixel.y() - b);
        QCOMPARE(f.Label1->text(), QString::number(x));
        QCOMPARE(f.Label3->text(), QStringLiteral("0"));
        QVERIFY(f.Label4->isVisibleTo(f.Picture1));
        const board_geometry::Place at = board_geometry::textPreviewPlace(x, y);
        QCOMPARE(f.Label4->pos(), QPoint(twips::px(at.left) + b, twips::px(at.top) + b));
    }
}

// The preview shows the marker text character for character, as the board prints it, on grey in
// a black single border like every other bordered label.
void TestBoardHover::textPreviewLook()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    fx.module.TextMode = 1;
    const QString typed = QStringLiteral("<u>xy</u>");
    f.Text2->setText(typed);
    moveTo(f, 2700, 1500);
    QVERIFY(f.Label4->isVisible());
    QCOMPARE(f.Label4->text(), typed);
    QVERIFY(f.Label4->contentsRect().width() >= f.Label4->fontMetrics().horizontalAdvance(typed));

    const QImage shown = f.Label4->grab().toImage();
    const int right = shown.width() - 1;
    const int bottom = shown.height() - 1;
    for (const QPoint edge : {QPoint(0, bottom / 2), QPoint(right, bottom / 2), QPoint(right / 2, 0), QPoint(right / 2, bottom)})
        QCOMPARE(shown.pixelColor(edge), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(1, 1), QColor(0x80, 0x80, 0x80));
}

void TestBoardHover::previewKeepsTheCell()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showAndParkPointer(fx);
    moveTo(f, 2160, 1200);
    QCOMPARE(fx.module.CurrentCell, int16_t(1));

    // 2460 lies beyond cell 1's square but inside the preview, which takes the movement.
    moveTo(f, 2460, 1200);
    QCOMPARE(fx.module.CurrentCell, int16_t(1));
    QCOMPARE(f.Label1->text(), QStringLiteral("2160"));
    QCOMPARE(f.Picture1->surface().currentX, 2160.0);

    // With the preview gone the board sees the same point, which is in no cell.
    moveOverWindow(f);
    moveTo(f, 2460, 1200);
    QCOMPARE(fx.module.CurrentCell, int16_t(0));
    QCOMPARE(f.Label1->text(), QStringLiteral("2460"));
}

void TestBoardHover::windowSurfaceHidesPreviews()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showAndParkPointer(fx);
    m.CellTable[1][Module1::CellState] = 1;
    m.CellTable[1][Module1::CellTileType] = 2;
    m.CellTable[1][Module1::CellImageIndex] = 30;
    moveTo(f, 2160, 1200);
    const QImage zoom = f.Picture5->surface().picture();
    m.TextMode = 1;
    f.Label4->show();  // as it would stand after a movement in text mode
    f.Label4->setFrameStyle(QFrame::Box | QFrame::Plain);

    moveOverWindow(f);

    QVERIFY(!f.Picture4->isVisible());
    QVERIFY(!f.Label4->isVisible());
    QCOMPARE(f.Label4->frameStyle(), int(QFrame::NoFrame));
    QCOMPARE(f.Label1->text(), QString());
    QCOMPARE(f.Label2->text(), QString());
    QCOMPARE(m.CurrentCell, int16_t(1));
    QCOMPARE(f.Label3->text(), QStringLiteral("1"));
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("PIENO"));
    QCOMPARE(f.Label6[3]->text(), QStringLiteral("2"));
    QVERIFY(f.Picture3->hasPicture());
    QCOMPARE(f.Picture5->surface().picture(), zoom);
}

void TestBoardHover::centreBeyond16Bits()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showAndParkPointer(fx);
    m.CellX[4] = 32000;  // its centre leaves 16 bits: that cell alone is left out

    moveTo(f, 2160, 1200);  // cell 1, tested before cell 4
    QCOMPARE(m.CurrentCell, int16_t(1));
    QVERIFY(f.Picture4->isVisible());
    QCOMPARE(f.Label1->text(), QStringLiteral("2160"));

    // A cell after it still hovers and places.
    const QPoint six(m.CellX[6] + m.BoardOffsetX, m.CellY[6] + m.BoardOffsetY);
    hoverBoard(f, six.x(), six.y());
    QCOMPARE(m.CurrentCell, int16_t(6));
    QCOMPARE(f.Label3->text(), QStringLiteral("6"));
    QCOMPARE(f.Label6[2]->text(), QStringLiteral("VUOTO"));
    QVERIFY(f.Picture4->isVisible());
    m.SelectedImage = 3;
    m.SelectedType = 0;
    click(f.Picture4);
    QCOMPARE(m.CellTable[6][Module1::CellState], int16_t(1));
    QCOMPARE(m.CellTable[6][Module1::CellImageIndex], int16_t(3));

    moveTo(f, NoCellX, NoCellY);
    QCOMPARE(m.CurrentCell, int16_t(0));
}

QTEST_MAIN(TestBoardHover)
#include "test_board_hover.moc"
