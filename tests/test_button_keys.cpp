/*
 * Sends real key events to both windows to check that Enter, from the main keys or the keypad,
 * clicks the push button that has the focus and clicks none while a text box has it. The Enter
 * keys go to the top-level window handle, not to a widget, so Qt's own focus routing decides who
 * receives them. That is why each test activates its window, moves the focus, starts counting and
 * only then presses the key.
 */
#include "support/editor_fixture.h"

#include "tile_library_setup/form2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// QVERIFY returns from this helper alone, so a window that never becomes active marks the test as
// failed while the caller runs on. The wait matters because QApplication::focusWidget() stays null
// until the window is active.
void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Tabs through the window until `target` has the focus, as the user does.
void tabTo(QWidget* window, QWidget* target)
{
    // The limit of 200 ends the loop when Tab can't reach the target, so the comparison below
    // fails instead of the test hanging.
    for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
}

// Counts the presses of every push button of a window.
struct PressCounter {
    // Only the buttons that exist at this moment are counted. The lambdas hold this object's
    // address, so it must stay in place and alive for as long as those buttons can be clicked.
    explicit PressCounter(QWidget* window)
    {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            QObject::connect(b, &QPushButton::clicked, [this] { ++presses; });
    }
    int presses = 0;
};

}  // namespace

// Enter presses the command button that has the focus, in both windows, and nothing else.
class TestButtonKeys : public QObject {
    Q_OBJECT
private slots:
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInATextBoxPressesNoButton_data();
    void enterInATextBoxPressesNoButton();
};

void TestButtonKeys::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<bool>("setupWindow");
    QTest::addColumn<int>("key");
    // The keypad's Enter has its own key code besides its modifier, so each window needs a row for
    // either key. Both values travel as int and are cast back at the key press.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("main window, Enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("main window, keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("setup window, Enter") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("setup window, keypad Enter") << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestButtonKeys::enterPressesTheFocusedButton()
{
    QFETCH(bool, setupWindow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    EditorFixture fx;
    Form1& f = *fx.form;
    if (!setupWindow) {
        // "Colore testo" opens the colour dialog.
        showActive(&f);
        tabTo(&f, f.Command11);
        QSignalSpy pressed(f.Command11, &QPushButton::clicked);
        QTest::keyClick(f.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(fx.dialogs.colourShown, 1);
        return;
    }
    // The setup window's close button closes it.
    Form2 s(f, fx.module, &f);
    // The dialog is declared after the fixture, so it is destroyed first and its parent form never
    // deletes a stack object.
    showActive(&s);
    tabTo(&s, s.Command5);
    QSignalSpy pressed(s.Command5, &QPushButton::clicked);
    QTest::keyClick(s.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!s.isVisible());
    QCOMPARE(s.result(), int(QDialog::Rejected));
}

void TestButtonKeys::enterInATextBoxPressesNoButton_data()
{
    QTest::addColumn<bool>("setupWindow");
    QTest::newRow("main window's marker text") << false;
    QTest::newRow("setup window's START box, after its close button had the focus") << true;
}

void TestButtonKeys::enterInATextBoxPressesNoButton()
{
    QFETCH(bool, setupWindow);
    EditorFixture fx;
    Form1& f = *fx.form;
    if (!setupWindow) {
        showActive(&f);
        QTest::mouseClick(f.Option1, Qt::LeftButton, {}, f.Option1->rect().center());
        QCOMPARE(QApplication::focusWidget(), f.Text2);
        QTest::keyClicks(f.Text2, QStringLiteral("Guado"));
        PressCounter counter(&f);
        QTest::keyClick(f.windowHandle(), Qt::Key_Return);
        QTest::keyClick(f.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(counter.presses, 0);
        QCOMPARE(fx.dialogs.colourShown, 0);
        QCOMPARE(f.Text2->text(), QStringLiteral("Guado"));
        QCOMPARE(QApplication::focusWidget(), f.Text2);
        return;
    }
    Form2 s(f, fx.module, &f);
    showActive(&s);
    s.ImageCount = 5;  // as after loading a folder of five tiles
    // In a QDialog, an Enter that a line edit passes on clicks the default button, and a button
    // that takes the focus can become that default. Focusing the close button first sets up this
    // case before the text box gets the focus.
    tabTo(&s, s.Command5);
    s.Text1[1]->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(s.Text1[1], QStringLiteral("3"));
    PressCounter counter(&s);
    QTest::keyClick(s.windowHandle(), Qt::Key_Return);
    QTest::keyClick(s.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(counter.presses, 0);
    // A press of the close button would have hidden the window, so this backs up the count.
    QVERIFY(s.isVisible());
    QCOMPARE(s.Text1[1]->text(), QStringLiteral("3"));
}

QTEST_MAIN(TestButtonKeys)
#include "test_button_keys.moc"
