/*
 * Types, clicks and presses shortcut keys in the editor window to check how text markers are set
 * up and printed on the board. A printing test follows one path: showActive, the switch to text
 * mode, a marker typed into Text2, its size, boldness or colour, then printAt; the print is judged
 * by the pixels that differ between two board images. Other tests change between tile and text
 * mode by option button or by F1 and F2, and check the focus, Text2 and the sub-menu Frame9. Text
 * mode has to come before typing, since Text2 is disabled in tile mode.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Shown at a size the offscreen screen holds, and active, so that shortcuts and focus work.
void showActive(EditorFixture& fx)
{
    fx.form->showNormal();
    fx.form->resize(fx.form->DesignSize());
    fx.form->activateWindow();
    // Activation comes some time after the request. Without the wait, a later shortcut or focus
    // check could run before the window is active.
    QVERIFY(QTest::qWaitForWindowActive(fx.form.get()));
}

// Hovers (x, y) and clicks there: the marker is printed at that point.
void printAt(Form1& f, double x, double y)
{
    // x and y are in twips; boardPixel turns them into the widget position that the click needs.
    hoverBoard(f, x, y);
    QTest::mouseClick(f.Picture1, Qt::LeftButton, {}, boardPixel(f, x, y));
}

// The pixels that a print changed, with their colours.
QList<QRgb> ink(const QImage& before, const QImage& after)
{
    const QImage b = rgb(before);
    const QImage a = rgb(after);
    QList<QRgb> changed;
    // Both images must have the same size. A pixel painted in the colour it already had is not
    // counted.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed << a.pixel(x, y);
    return changed;
}

// Replaces a combo's text by typing, as the user does.
void typeInto(QComboBox* combo, const QString& text)
{
    // The keys reach the line edit one by one, so the form meets each text on the way: for 0.5 an
    // empty text, then 0, then 0. and at last 0.5. setEditText would give it the final text at
    // once.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(combo->lineEdit(), text);
}

void switchToTextMode(Form1& f)
{
    click(f.Option1);
    QCOMPARE(f.m.TextMode, int16_t(1));
}

}  // namespace

// The text-marker frame: the mode switches, the marker text and its size, boldness and colour.
class TestTextMarkers : public QObject {
    Q_OBJECT
private slots:
    void colour_data();
    void colour();
    void sizeAndBold_data();
    void sizeAndBold();
    void plainAfterNewMap();
    void enterTextMode_data();
    void enterTextMode();
    void f1InTextModeOnlyRefocuses();
    void leaveTextMode_data();
    void leaveTextMode();
    void f2InTileModeChangesNothing();
    void doubleClickEmptiesText();
    void typedLimit();
};

// No choice and a chosen black print alike; the first and last rows differ in whether TextColour
// holds a value afterwards.
void TestTextMarkers::colour_data()
{
    QTest::addColumn<QList<QColor>>("dialogColours");  // what the dialog holds as it closes, per use
    QTest::addColumn<QColor>("printed");
    QTest::newRow("no choice yet: black") << QList<QColor>{} << QColor(Qt::black);
    QTest::newRow("red chosen") << QList<QColor>{QColor(255, 0, 0)} << QColor(255, 0, 0);
    // A cancel leaves the dialog's colour as the last choice in it.
    QTest::newRow("chosen, then cancelled") << QList<QColor>{QColor(0, 128, 255), QColor(0, 128, 255)} << QColor(0, 128, 255);
    QTest::newRow("cancelled before any choice: black") << QList<QColor>{QColor(Qt::black)} << QColor(Qt::black);
}

void TestTextMarkers::colour()
{
    QFETCH(QList<QColor>, dialogColours);
    QFETCH(QColor, printed);
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Guado"));
    for (const QColor& c : dialogColours) {
        fx.dialogs.colour = c;
        click(f.Command11);
    }
    // Each click opens the dialog once. Even in the last row, where it closes without a choice,
    // TextColour is set from the colour it holds.
    QCOMPARE(fx.dialogs.colourShown, dialogColours.size());
    QCOMPARE(fx.module.TextColour.has_value(), !dialogColours.isEmpty());
    if (!dialogColours.isEmpty()) {
        // The colour is stored in BGR order, so the expected one is converted before the
        // comparison.
        QCOMPARE(*fx.module.TextColour, vb_color::toBgr(printed));
        QCOMPARE(f.Text2->palette().color(QPalette::Active, QPalette::Text), printed);
    }

    const QImage before = boardImage(f);
    printAt(f, 6000, 3000);
    const QList<QRgb> changed = ink(before, boardImage(f));
    QVERIFY(!changed.isEmpty());
    // Exact equality for each changed pixel also means that the text is printed without blended
    // edges.
    for (QRgb p : changed)
        QCOMPARE(QColor(p), printed);
}

// Boldness is typed as a number, and a value other than 0 is bold: 2 and 0.5 are, while a letter
// counts as 0. Cutting 0.5 to a whole number first would make it plain.
void TestTextMarkers::sizeAndBold_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("bold");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("isBold");
    QTest::newRow("8, bold 2") << "8" << "2" << 8.0 << true;
    QTest::newRow("8, bold a") << "8" << "a" << 8.0 << false;
    QTest::newRow("8, bold 0.5") << "8" << "0.5" << 8.0 << true;
    QTest::newRow("8, bold 1") << "8" << "1" << 8.0 << true;
    QTest::newRow("9, not in the list, plain") << "9" << "0" << 9.0 << false;
    QTest::newRow("24, bold") << "24" << "1" << 24.0 << true;
}

void TestTextMarkers::sizeAndBold()
{
    QFETCH(QString, size);
    QFETCH(QString, bold);
    QFETCH(double, points);
    QFETCH(bool, isBold);
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Guado"));
    typeInto(f.Combo3, size);
    QCOMPARE(fx.module.TextFontSize, size);

    // A plain marker first, to measure the bold one against.
    QImage before = boardImage(f);
    // Combo4 is still untouched, so this print is plain. The next one has the same text, size and
    // x but lies 3000 twips lower, so the two do not overlap and their pixel counts can be
    // compared.
    printAt(f, 3000, 1500);
    const qsizetype plainInk = ink(before, boardImage(f)).size();

    typeInto(f.Combo4, bold);
    before = boardImage(f);
    printAt(f, 3000, 4500);
    const double y = f.Picture1->surface().currentY;
    const qsizetype markerInk = ink(before, boardImage(f)).size();

    QCOMPARE(f.Picture1->surface().fontSize, points);
    QCOMPARE(f.Picture1->surface().fontBold, isBold);
    QCOMPARE(fx.module.TextBold != 0, isBold);
    QVERIFY(plainInk > 0);
    if (isBold)
        QVERIFY2(markerInk > plainInk, qPrintable(QStringLiteral("%1 / %2").arg(markerInk).arg(plainInk)));
    else
        QCOMPARE(markerInk, plainInk);
    // The line the print ends is a line of the marker's font.
    QCOMPARE(y, twips::fromPx(twips::px(4500)) + f.Picture1->surface().textHeight());
}

// NewMap makes the marker plain again but leaves the 1 in Combo4, so what the box shows and how
// the next marker prints then differ.
void TestTextMarkers::plainAfterNewMap()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    typeInto(f.Combo4, QStringLiteral("1"));
    f.NewMap();
    QCOMPARE(f.Combo4->currentText(), QStringLiteral("1"));
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Guado"));
    printAt(f, 3000, 1500);
    QVERIFY(!f.Picture1->surface().fontBold);
}

void TestTextMarkers::enterTextMode_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Option1") << false;
    QTest::newRow("F1") << true;
}

void TestTextMarkers::enterTextMode()
{
    QFETCH(bool, byKey);
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    // The sub-menu is opened and the focus put elsewhere first, so that its closing and the move
    // of the focus to Text2 can be seen.
    f.Frame9->show();
    f.Combo3->setFocus();
    if (byKey)
        QTest::keyClick(&f, Qt::Key_F1);
    else
        click(f.Option1);
    QCOMPARE(fx.module.TextMode, int16_t(1));
    QVERIFY(f.Option1->isChecked());
    QVERIFY(!f.Option2->isChecked());
    QVERIFY(f.Text2->isEnabled());
    QVERIFY(f.Text2->hasFocus());
    QVERIFY(f.Frame9->isHidden());
}

void TestTextMarkers::f1InTextModeOnlyRefocuses()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Ponte"));
    f.Frame9->show();
    f.Combo3->setFocus();
    QTest::keyClick(&f, Qt::Key_F1);
    QVERIFY(f.Text2->hasFocus());
    QCOMPARE(f.Text2->text(), QStringLiteral("Ponte"));
    QCOMPARE(fx.module.TextMode, int16_t(1));
    QVERIFY(f.Option1->isChecked());
    // No click of the option, which was on already: the sub-menu stays.
    QVERIFY(f.Frame9->isVisible());
}

void TestTextMarkers::leaveTextMode_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Option2") << false;
    QTest::newRow("F2") << true;
}

// Both ways out must empty the box as well as disable it, and close the sub-menu, which is why a
// text is typed and Frame9 opened beforehand.
void TestTextMarkers::leaveTextMode()
{
    QFETCH(bool, byKey);
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Ponte"));
    f.Frame9->show();
    if (byKey)
        QTest::keyClick(&f, Qt::Key_F2);
    else
        click(f.Option2);
    QCOMPARE(fx.module.TextMode, int16_t(0));
    QVERIFY(f.Option2->isChecked());
    QVERIFY(!f.Option1->isChecked());
    QVERIFY(f.Text2->text().isEmpty());
    QVERIFY(!f.Text2->isEnabled());
    QVERIFY(f.Frame9->isHidden());
}

void TestTextMarkers::f2InTileModeChangesNothing()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    // Only code can put a text into the box in tile mode; F2 then leaves it, as it leaves the sub-menu.
    f.Text2->setText(QStringLiteral("Ponte"));
    f.Frame9->show();
    QTest::keyClick(&f, Qt::Key_F2);
    QCOMPARE(fx.module.TextMode, int16_t(0));
    QVERIFY(f.Option2->isChecked());
    QCOMPARE(f.Text2->text(), QStringLiteral("Ponte"));
    QVERIFY(!f.Text2->isEnabled());
    QVERIFY(f.Frame9->isVisible());
    // The disabled box takes no double-click either.
    doubleClick(f.Text2);
    QCOMPARE(f.Text2->text(), QStringLiteral("Ponte"));
}

void TestTextMarkers::doubleClickEmptiesText()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    QTest::keyClicks(f.Text2, QStringLiteral("Ponte"));
    hoverBoard(f, 6000, 3000);
    QCOMPARE(f.Label4->text(), QStringLiteral("Ponte"));
    doubleClick(f.Text2);
    QVERIFY(f.Text2->text().isEmpty());
    // Label4 takes over the marker text at a hover, so a second hover is needed before the label
    // can be seen empty.
    hoverBoard(f, 6000, 3000);
    QVERIFY(f.Label4->text().isEmpty());
}

void TestTextMarkers::typedLimit()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    showActive(fx);
    switchToTextMode(f);
    // 36 characters are typed and the first 30 stay, up to the digit 3. The limit cannot be
    // QLineEdit's own maxLength, which would also cut the 40 characters that code sets below.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    QTest::keyClicks(f.Text2, typed);
    QCOMPARE(f.Text2->text(), typed.left(30));
    // The limit binds the user, not code.
    const QString set = typed + QStringLiteral("ABCD");
    f.Text2->setText(set);
    QCOMPARE(f.Text2->text(), set);
}

QTEST_MAIN(TestTextMarkers)
#include "test_text_markers.moc"
