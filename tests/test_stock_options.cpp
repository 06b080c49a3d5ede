/*
 * Drives the stock counters and the options panel through the real form, with simulated keys,
 * clicks, drop-down picks and pastes. Tests start from their own EditorFixture, show the window,
 * open the panel where they need it, and then compare the places where a count appears: the
 * panel's box, the module's array, the counter label and the stock file. Edits in the boxes reach
 * the other three only on confirmation, while a step combo changes its module variable at once.
 * Boxes and counters are indexed from 0 but AvailableCount from 1, so Text1[k] and Label17[k]
 * belong to AvailableCount[k + 1].
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/image_box.h"
#include "platform/picture_box.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The stock file as the tests expect to find it: ten counts, one per line, each ended by CR LF,
// the last included. Comparisons are byte for byte, so a changed line ending fails them too. The
// counts add up to 244, the total that countersAfterStartup expects.
const QByteArray DefaultStock = "60\r\n24\r\n30\r\n36\r\n20\r\n12\r\n8\r\n16\r\n18\r\n20\r\n";

// Opens the panel through its menu action. QVERIFY returns from this helper alone: a failure is
// recorded, but the calling test runs on.
void openOptions(Form1& f)
{
    f.mnStrOpzioni->trigger();
    QVERIFY(f.Frame5->isVisible());
}

// Replaces a box's or a combo's whole text by typing, key by key.
void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    // Delete rather than Backspace, because the stock boxes drop Backspace. With an empty `text`
    // this leaves the box empty, which the "emptied keeps the step" row relies on.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Puts `text` on the clipboard and pastes it over the box's whole text through its context menu.
void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    // The context menu is used because the stock boxes drop Ctrl+V. This is how text that cannot
    // be typed, such as "abc" or "2.5", gets into a box.
    box->setFocus();
    box->selectAll();
    pasteFromContextMenu(box);
}

// Picks an item from a combo's drop-down list with the mouse.
void pick(QComboBox* combo, const QString& item)
{
    // The list is a window of its own, so its rows can be clicked only once it is exposed. `item`
    // must be in the list: findText gives -1 for an absent text, and the index built from that is
    // invalid.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = view->model()->index(combo->findText(item), 0);
    // visualRect is relative to the viewport, so a row scrolled out of sight has to be brought in
    // before its centre can be clicked.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // Waits for the list to close, so that the caller's next click lands on the panel and not on
    // an open popup.
    QTRY_VERIFY(!view->isVisible());
}

// What a user meets of a combo: its face, its list open, and what typing does in its field.
struct ComboLook {
    QImage face;
    QImage list;
    QSize listSize;
    Qt::ScrollBarPolicy listScrolling;
    QString delegate;
    QString typed;
    bool completes;

    // Compares member by member, the images by their pixels, so a single differing pixel in the
    // face or the list makes two looks unequal.
    bool operator==(const ComboLook&) const = default;
};

// Records a combo's look in an order that matters: the face and the list are captured first, since
// the typing at the end replaces the combo's text with "1". For a step combo wired to a variable,
// that typing also changes the step.
ComboLook look(QComboBox* combo)
{
    ComboLook l;
    l.face = combo->grab().toImage();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // QVERIFY cannot be used in a function that returns a value. Leaving early keeps `list` null,
    // and the caller checks for that before it compares anything.
    if (!QTest::qWaitForWindowExposed(view->window()))
        return l;
    l.list = view->window()->grab().toImage();
    l.listSize = view->window()->size();
    l.listScrolling = view->verticalScrollBarPolicy();
    l.delegate = QString::fromLatin1(view->itemDelegate()->metaObject()->className());
    combo->hidePopup();
    retype(combo->lineEdit(), QStringLiteral("1"));
    l.typed = combo->currentText();
    l.completes = combo->completer() != nullptr;
    return l;
}

// The order is small step back, big step back, small step forward, big step forward; with steps 3
// and 24 that reads "<  3", "<< 24", "3  >", "24  >>".
QStringList tooltips(Form1& f)
{
    return {f.Command1->toolTip(), f.Command3->toolTip(), f.Command2->toolTip(), f.Command4->toolTip()};
}

QString stockPath(EditorFixture& fx)
{
    return fx.path(QStringLiteral("data/Pavdispo.txt"));
}

}  // namespace

// The stock counters and the options panel: the stock boxes, the step combos, "OK(save)" and "Annulla".
class TestStockOptions : public QObject {
    Q_OBJECT
private slots:
    void countersAfterStartup();
    void panelShowsCountsAndSteps();
    // Qt Test runs a slot whose name ends in _data before its namesake, then calls the namesake
    // once per row. QFETCH finds the columns by name and type, so both must agree between the two.
    void stockBoxKeys_data();
    void stockBoxKeys();
    void stockBoxTabMovesOn();
    void confirmSavesStockAndTooltips();
    void confirmReadsBoxes_data();
    void confirmReadsBoxes();
    void cancelDropsEdits();
    void panelTakesItsClicks();
    void stockTotalBeyond16Bits();
    void stepCombos_data();
    void stepCombos();
    void stepCombosAreQtsEditableCombos();
    void stockFileCannotBeWritten();
    void stockFileWriteFailsMidway();
};

void TestStockOptions::countersAfterStartup()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    const QStringList counts = {"60", "24", "30", "36", "20", "12", "8", "16", "18", "20"};
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(f.Label17[k]->text(), counts[k]);
        QCOMPARE(f.Label18[k]->text(), QStringLiteral("0"));
        QCOMPARE(shownToolTip(f.Label17[k]), QStringLiteral("Disponibili "));
        // The archive panel's own tooltip does not show over the counter that has none.
        QCOMPARE(shownToolTip(f.Label18[k]), k == 4 ? QString() : QStringLiteral("Usati "));
    }
    QCOMPARE(shownToolTip(f.Label16[0]), QString());
    QCOMPARE(shownToolTip(f.Frame4, QPoint(f.Frame4->width() / 2, 4)), QStringLiteral("Menu Archivio "));
    // The sum of the ten available counts: 60+24+30+36+20+12+8+16+18+20 = 244.
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("244"));
    QCOMPARE(f.Label16[1]->text(), QStringLiteral("0"));
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
}

void TestStockOptions::panelShowsCountsAndSteps()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    QVERIFY(!f.Frame5->isVisible());
    // Set before the panel opens, because the boxes are filled at opening. Index 4 here is the
    // fourth box, Text1[3], where "-1" is expected below.
    m.AvailableCount[4] = -1;  // a placement beyond the stock

    openOptions(f);
    QCOMPARE(f.Combo2->currentText(), QStringLiteral("12"));
    QCOMPARE(f.Combo1->currentText(), QStringLiteral("1"));
    QCOMPARE(f.Combo5->currentText(), QStringLiteral("6"));
    QCOMPARE(f.Combo6->currentText(), QStringLiteral("6"));
    QCOMPARE(m.BigStep, int16_t(12));
    QCOMPARE(m.SmallStep, int16_t(1));
    const QStringList counts = {"60", "24", "30", "-1", "20", "12", "8", "16", "18", "20"};
    for (int k = 0; k < 10; ++k)
        QCOMPARE(f.Text1[k]->text(), counts[k]);

    // Opening it again while it stands open rewrites what was typed.
    retype(f.Text1[0], QStringLiteral("7"));
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("7"));
    openOptions(f);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("60"));
}

// Each row gives the text before, the keys sent with the cursor at the end, and the text after. A
// dropped key leaves the box as it was: "98765" ends as "9876" because the fifth digit finds no
// room.
void TestStockOptions::stockBoxKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("after");
    QTestEventList digits;
    digits.addKeyClicks(QStringLiteral("1234"));
    QTest::newRow("digits") << "" << digits << "1234";
    QTestEventList five;
    five.addKeyClicks(QStringLiteral("98765"));
    QTest::newRow("at most four typed") << "" << five << "9876";
    QTestEventList signs;
    signs.addKeyClicks(QStringLiteral("a- x+.,"));
    QTest::newRow("letters, signs and blanks dropped") << "5" << signs << "5";
    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_End);
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("backspace dropped") << "12" << backspace << "12";
    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    QTest::newRow("enter dropped") << "12" << enter << "12";
    QTestEventList del;
    del.addKeyClick(Qt::Key_Home);
    del.addKeyClick(Qt::Key_Delete);
    QTest::newRow("delete erases the digit after the cursor") << "123" << del << "23";
    QTestEventList retyped;
    retyped.addKeyClick(Qt::Key_Home);
    retyped.addKeyClick(Qt::Key_Delete);
    retyped.addKeyClicks(QStringLiteral("98"));
    // Home and Delete turn "1234" into "234"; the 9 then goes in at the front, giving "9234", and
    // the 8 is dropped because four digits are there again.
    QTest::newRow("a digit deleted makes room for one") << "1234" << retyped << "9234";
    // The clipboard holds "77"; paste, cut and undo keys are key presses that the filter drops.
    QTestEventList pasteKey;
    pasteKey.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("Ctrl+V pastes nothing") << "12" << pasteKey << "12";
    QTestEventList cutKey;
    // Shift+Home selects the whole text first, so that Ctrl+X would have something to cut.
    cutKey.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
    cutKey.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    QTest::newRow("Ctrl+X cuts nothing") << "12" << cutKey << "12";
    QTestEventList undoKey;
    // A digit is typed first so that there is an edit to undo; "123" afterwards shows that it
    // stayed.
    undoKey.addKeyClicks(QStringLiteral("3"));
    undoKey.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("Ctrl+Z undoes nothing") << "12" << undoKey << "123";
}

void TestStockOptions::stockBoxKeys()
{
    QFETCH(QString, before);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, after);
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    openOptions(f);
    QLineEdit* box = f.Text1[6];
    // setText is not a key press, so the starting text does not pass through the key filter under
    // test.
    box->setText(before);
    box->setFocus();
    box->setCursorPosition(before.size());
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    keys.simulate(box);
    QCOMPARE(box->text(), after);
    // The clipboard must still hold "77": this catches a Ctrl+X that copies the selection without
    // removing it, which the box's text alone would not show.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("77"));
}

// Tab and Backtab must get past the key filter that drops most other keys, and must leave the
// count untouched.
void TestStockOptions::stockBoxTabMovesOn()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    f.activateWindow();
    // Keyboard focus is given only within an active window, so the hasFocus checks would be
    // unreliable without this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.windowHandle()));
    openOptions(f);
    QLineEdit* box = f.Text1[3];
    const QString count = box->text();
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(!box->hasFocus());
    QWidget* next = QApplication::focusWidget();
    // Backtab goes to whichever widget Tab reached, so the test does not depend on which control
    // follows the box.
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(box->text(), count);
}

void TestStockOptions::confirmSavesStockAndTooltips()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    openOptions(f);

    QTest::mouseDClick(f.Text1[0], Qt::LeftButton);
    // The double click itself empties the box; nothing has been typed yet.
    QCOMPARE(f.Text1[0]->text(), QString());
    QTest::keyClicks(f.Text1[0], QStringLiteral("25"));
    QTest::mouseDClick(f.Text1[9], Qt::LeftButton);  // an emptied box counts as 0
    pick(f.Combo2, QStringLiteral("24"));
    // The step is already in force before "OK(save)" is clicked.
    QCOMPARE(m.BigStep, int16_t(24));
    pick(f.Combo1, QStringLiteral("3"));
    click(f.Command5);

    QVERIFY(!f.Frame5->isVisible());
    QCOMPARE(m.AvailableCount[1], int16_t(25));
    QCOMPARE(m.AvailableCount[10], int16_t(0));
    QCOMPARE(readBytes(stockPath(fx)), QByteArray("25\r\n24\r\n30\r\n36\r\n20\r\n12\r\n8\r\n16\r\n18\r\n0\r\n"));
    QCOMPARE(f.Label17[0]->text(), QStringLiteral("25"));
    QCOMPARE(f.Label17[9]->text(), QStringLiteral("0"));
    // 244 less 35 for the first type (60 to 25) and less 20 for the last (20 to 0) makes 189.
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("189"));
    QCOMPARE(tooltips(f), QStringList({"<  3", "<< 24", "3  >", "24  >>"}));
    QCOMPARE(f.Command7->toolTip(), QString());
    QVERIFY(fx.dialogs.messages.isEmpty());
}

// `count` is what the first type must hold after confirmation. Text that gives no usable number
// leaves the old 60, while blanks count as 0. "1e9" is read as a number, but 1000000000 exceeds
// the 16-bit limit of 32767, so it is refused as well.
void TestStockOptions::confirmReadsBoxes_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // Type 0 holds 60, or -1 where the row's text is "-1" (written by the panel, left unedited).
    QTest::newRow("typed with leading zeros") << false << "0025" << 25;
    QTest::newRow("negative count left unedited") << false << "-1" << -1;
    QTest::newRow("pasted letters keep the count") << true << "abc" << 60;
    QTest::newRow("pasted number beyond 16 bits keeps the count") << true << "1e9" << 60;
    QTest::newRow("pasted number within blanks") << true << " 7 " << 7;
    QTest::newRow("pasted half rounds to even, down") << true << "2.5" << 2;
    QTest::newRow("pasted half rounds to even, up") << true << "3.5" << 4;
    QTest::newRow("pasted blanks count as empty") << true << "  " << 0;
}

void TestStockOptions::confirmReadsBoxes()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(int, count);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // A minus sign cannot be typed into a box, so the negative count is put in the module and the
    // panel writes it into the box when it opens.
    if (text == QStringLiteral("-1"))
        m.AvailableCount[1] = -1;
    openOptions(f);
    if (pasted)
        paste(f.Text1[0], text);
    else if (text != QStringLiteral("-1"))
        retype(f.Text1[0], text);
    // Confirms that the pasted text arrived unfiltered, so what follows tests the reading of the
    // box and not the paste.
    if (pasted)
        QCOMPARE(f.Text1[0]->text(), text);

    click(f.Command5);

    QCOMPARE(int(m.AvailableCount[1]), count);
    QCOMPARE(f.Label17[0]->text(), QString::number(count));
    // Only the first line may change: the rest of the default file, from its first CR on, is
    // appended to the new count.
    QCOMPARE(readBytes(stockPath(fx)), QByteArray::number(count) + DefaultStock.mid(DefaultStock.indexOf('\r')));
}

// Cancelling discards the box edits but not a picked step. The step's variable changes at the
// pick, whereas the button tooltips are rewritten on confirmation, so after the cancel BigStep is
// 24 while the tooltip still says 12.
void TestStockOptions::cancelDropsEdits()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    openOptions(f);
    QTest::keyClicks(f.Text1[0], QStringLiteral("9"));
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("609"));
    pick(f.Combo2, QStringLiteral("24"));

    click(f.Command6);

    QVERIFY(!f.Frame5->isVisible());
    QCOMPARE(m.AvailableCount[1], int16_t(60));
    QCOMPARE(f.Label17[0]->text(), QStringLiteral("60"));
    QCOMPARE(readBytes(stockPath(fx)), DefaultStock);
    QCOMPARE(m.BigStep, int16_t(24));  // the step was in force at the pick
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));

    openOptions(f);
    QCOMPARE(f.Text1[0]->text(), QStringLiteral("60"));
    QCOMPARE(f.Combo2->currentText(), QStringLiteral("24"));
    click(f.Command5);
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("24  >>"));
    QCOMPARE(readBytes(stockPath(fx)), DefaultStock);  // written again, unchanged
}

// Clicks on the panel's empty areas and captions must not fall through to the board underneath. A
// tool is chosen and the cursor put on cell 1 beforehand, so that a click reaching the board would
// have something to act on.
void TestStockOptions::panelTakesItsClicks()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    click(f.Command2);
    click(f.Image5[0]);
    hoverBoard(f, 2160, 1200);  // cell 1, above the panel
    QCOMPARE(fx.module.CurrentCell, int16_t(1));
    openOptions(f);
    // Taken with the panel already open, so the comparison at the end shows only what the clicks
    // changed.
    const QImage board = boardImage(f);

    // The frames' free corners and the captions, where no control takes the click itself.
    const QList<QPair<QWidget*, QPoint>> spots = {
        {f.Frame5, QPoint(f.Frame5->width() - 4, f.Frame5->height() - 4)},
        {f.Frame7, QPoint(4, f.Frame7->height() - 4)},
        {f.Frame10, QPoint(f.Frame10->width() - 4, f.Frame10->height() - 4)},
        {f.Frame6, QPoint(f.Frame6->width() - 4, f.Frame6->height() - 4)},
        {f.Label21[0], f.Label21[0]->rect().center()},
        {f.Label9, f.Label9->rect().center()},
        {f.Label19, f.Label19->rect().center()},
    };
    QWidget* top = f.window();
    for (const auto& [w, at] : spots) {
        const QPoint p = w->mapTo(top, at);
        // Makes sure the point really belongs to the intended widget, so that a layout change
        // cannot quietly move the click onto another control.
        QCOMPARE(top->childAt(p), w);
        // The click goes to the window and not to the widget, so that Qt delivers it as it would a
        // user's, including handing it on to parents when a widget ignores it.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, p);
        QVERIFY2(!f.Command12->isVisible(), qPrintable(w->objectName()));
    }
    QCOMPARE(fx.module.CellTable[1][Module1::CellState], int16_t(0));
    QCOMPARE(boardImage(f), board);
    QVERIFY(f.Frame5->isVisible());
}

// Ten types at 9999 make 99990, above the 16-bit maximum of 32767. The total's label then goes
// blank, while the separate counts, the file and the tooltips are still updated.
void TestStockOptions::stockTotalBeyond16Bits()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    openOptions(f);
    for (QLineEdit* box : f.Text1)
        retype(box, QStringLiteral("9999"));

    click(f.Command5);

    QVERIFY(!f.Frame5->isVisible());
    for (QLabel* counter : f.Label17)
        QCOMPARE(counter->text(), QStringLiteral("9999"));
    QCOMPARE(f.Label16[0]->text(), QString());
    QCOMPARE(readBytes(stockPath(fx)), QByteArray("9999\r\n").repeated(10));
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));

    // The counters are refreshed at every movement over the board; the inspector still works.
    hoverBoard(f, 2160, 1200);  // cell 1
    QCOMPARE(f.Label3->text(), QStringLiteral("1"));
    QCOMPARE(f.Label16[0]->text(), QString());

    // Back within 16 bits, the total shows again.
    openOptions(f);
    retype(f.Text1[0], QStringLiteral("0"));
    for (int k = 1; k < 7; ++k)
        retype(f.Text1[k], QStringLiteral("0"));
    click(f.Command5);
    // The first seven boxes are now 0 and the last three keep 9999: 3 x 9999 = 29997, which fits
    // in 16 bits.
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("29997"));
}

// `afterFirstKey` is the step once the first character is in, `step` the one after the whole text.
// For "40000" the step goes 4, 40, 400, 4000, and the fifth digit passes 32767, so 4000 stays.
void TestStockOptions::stepCombos_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("afterFirstKey");
    QTest::addColumn<int>("step");
    QTest::newRow("Combo1") << "Combo1" << "3" << 3 << 3;
    QTest::newRow("Combo2, each keystroke") << "Combo2" << "30" << 3 << 30;
    QTest::newRow("a first digit that begins a list item is not completed") << "Combo2" << "18" << 1 << 18;
    QTest::newRow("Combo5") << "Combo5" << "9" << 9 << 9;
    QTest::newRow("Combo6") << "Combo6" << "24" << 2 << 24;
    QTest::newRow("emptied keeps the step") << "Combo2" << "" << 12 << 12;
    QTest::newRow("letters keep the step") << "Combo2" << "ab" << 12 << 12;
    QTest::newRow("beyond 16 bits keeps the last step") << "Combo2" << "40000" << 4 << 4000;
    QTest::newRow("a half rounds to even, down") << "Combo1" << "2.5" << 2 << 2;
    QTest::newRow("a half rounds to even, up") << "Combo5" << "3.5" << 3 << 4;
    QTest::newRow("a lone minus keeps the step") << "Combo6" << "-" << 6 << 6;
}

void TestStockOptions::stepCombos()
{
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(int, afterFirstKey);
    QFETCH(int, step);
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    openOptions(f);
    auto* box = f.findChild<QComboBox*>(combo);
    QVERIFY(box);
    // Maps each combo's object name to the module variable it drives. They are pointers into the
    // fixture's module, so `variable` shows the current value after each key; a new row's combo
    // must also be entered here, or at() throws.
    const std::map<QString, int16_t*> steps = {
        {"Combo1", &m.SmallStep}, {"Combo2", &m.BigStep}, {"Combo5", &m.SubMenuStepA}, {"Combo6", &m.SubMenuStepB}};
    int16_t& variable = *steps.at(combo);

    // The text is typed in two parts so that the step can be read in between, which shows that it
    // follows every keystroke and not just the finished text.
    retype(box->lineEdit(), typed.left(1));
    QCOMPARE(int(variable), afterFirstKey);
    QTest::keyClicks(box->lineEdit(), typed.mid(1));
    QCOMPARE(box->currentText(), typed);
    QCOMPARE(int(variable), step);
    QVERIFY(f.Frame5->isVisible());
}

// The step combos are editable combos as Qt makes them, with no completer: the same face, the same
// list when opened, and a typed 1 stays 1.
void TestStockOptions::stepCombosAreQtsEditableCombos()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    openOptions(f);
    for (QComboBox* combo : {f.Combo2, f.Combo3}) {
        auto* qts = new QComboBox(combo->parentWidget());
        qts->setGeometry(combo->geometry());
        qts->setEditable(true);
        qts->setInsertPolicy(QComboBox::NoInsert);
        qts->setCompleter(nullptr);
        for (int i = 0; i < combo->count(); ++i)
            qts->addItem(combo->itemText(i));
        // The first item added to an empty combo becomes the current one. Clearing that lets the
        // text come from setEditText alone.
        qts->setCurrentIndex(-1);
        // Must come before look(combo), which leaves "1" in the combo; a text copied later would
        // make the two faces differ.
        qts->setEditText(combo->currentText());
        qts->show();
        QVERIFY(QTest::qWaitForWindowExposed(qts->window()));
        // Beside each other, the two differ only where they stand.
        const ComboLook ours = look(combo);
        // A null image means the list never opened; two such looks could agree without showing
        // anything.
        QVERIFY(!ours.list.isNull());
        QCOMPARE(ours.typed, QStringLiteral("1"));
        QVERIFY(!ours.completes);
        QVERIFY(ours == look(qts));
        delete qts;
    }
}

void TestStockOptions::stockFileCannotBeWritten()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    showWindow(fx);
    // Root is not stopped by permissions: a folder in the file's place stops the write.
    const QString path = stockPath(fx);
    QVERIFY(QFile::remove(path));
    // The subfolder keeps the folder from being empty, so it cannot simply be removed or replaced
    // by a file. Finding it afterwards shows that the save left it alone.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/kept")));
    openOptions(f);
    retype(f.Text1[0], QStringLiteral("25"));
    pick(f.Combo2, QStringLiteral("18"));

    click(f.Command5);

    QCOMPARE(fx.dialogs.messages.size(), 1);
    QVERIFY2(fx.dialogs.messages[0].text.startsWith(QStringLiteral("Impossibile salvare")),
             qPrintable(fx.dialogs.messages[0].text));
    QVERIFY(QFileInfo(path + QStringLiteral("/kept")).isDir());
    // No half-written file stays behind.
    QCOMPARE(QDir(fx.path(QStringLiteral("data"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Pavdispo.txt", "help1.txt", "pavimox.txt", "pavimoy.txt"}));
    // A failed save is reported but does not undo the confirmation: the count, the counter and the
    // tooltip take the new values and the panel closes.
    QCOMPARE(m.AvailableCount[1], int16_t(25));
    QCOMPARE(f.Label17[0]->text(), QStringLiteral("25"));
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("18  >>"));
    QVERIFY(!f.Frame5->isVisible());
}

void TestStockOptions::stockFileWriteFailsMidway()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showWindow(fx);
    openOptions(f);
    retype(f.Text1[0], QStringLiteral("25"));

    // Root is not stopped by permissions, but a file-size limit binds every process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    click(f.Command5);
    // Restored straight after the click, before any check, because the limit covers every file the
    // process writes, the test's own output included.
    setrlimit(RLIMIT_FSIZE, &saved);

    QCOMPARE(fx.dialogs.messages.size(), 1);
    // The old file must survive whole, neither emptied nor cut short, although the new count of 25
    // is already in the module.
    QCOMPARE(readBytes(stockPath(fx)), DefaultStock);
    QCOMPARE(fx.module.AvailableCount[1], int16_t(25));
}

// Supplies main() with an application object and runs the slots. The .moc include below is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStockOptions)
#include "test_stock_options.moc"
