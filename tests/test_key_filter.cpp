/*
 * Drives a filter installed on a text box with synthetic keys, pastes, menu commands and
 * input-method text, then checks what the handler was told and what the box holds. A handler gets
 * a key's code by reference: leaving it keeps the key, 0 drops it, another value is typed instead.
 * The separate limit caps what the user puts in, while setText passes it by. Tests build a fresh
 * pair of boxes, set the starting text from code, send input and compare. Lists that a handler
 * fills are declared before the boxes, so they outlive the handler that refers to them.
 */
#include "platform/key_filter.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

// Two text boxes in a window; the first has the filter.
struct Boxes {
    // The window owns both boxes and the layout, so they go when the struct does. Focus is asked
    // for last, once the window has been shown and activated; tests that depend on focus still
    // wait for it, because a window system may grant it later.
    Boxes(KeyFilter::Handler handler, int maxTyped)
    {
        auto* layout = new QVBoxLayout(&window);
        box = new QLineEdit(&window);
        next = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        KeyFilter::install(box, std::move(handler), maxTyped);
        window.show();
        window.activateWindow();
        box->setFocus();
    }
    QWidget window;
    QLineEdit* box;
    QLineEdit* next;
};

// The text box key-press event and the typed-character limit.
class TestKeyFilter : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs a slot whose name ends in _data first, then calls the slot of the plain name
    // once for each row it added. The two names must stay in step, or the test finds no rows.
    void onlyCharacterKeysReachTheHandler_data();
    void onlyCharacterKeysReachTheHandler();
    void tabMovesTheFocusWithoutAKeyPress();
    void tabWithNowhereToGoIsAKeyPress();
    void editingChordsAreKeyPresses_data();
    void editingChordsAreKeyPresses();
    void handlerDropsOrReplacesTheKey_data();
    void handlerDropsOrReplacesTheKey();
    void limitBindsTypingNotCode();
    void limitBindsPasting_data();
    void limitBindsPasting();
    void contextMenuPasteIsLimited();
    void inputMethodTextIsFilteredAndLimited();
};

// The code column is the character's number, not the Qt key: X gives 120 with the text "x" but 88
// with "X". Backspace and Enter count as characters 8 and 13.
void TestKeyFilter::onlyCharacterKeysReachTheHandler_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");  // -1: the handler is not called
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    // The box holds "abc" with the cursor after the "a".
    QTest::newRow("letter") << int(Qt::Key_X) << "x" << 0 << 120 << "axbc" << 2;
    QTest::newRow("shifted letter") << int(Qt::Key_X) << "X" << int(Qt::ShiftModifier) << 88 << "aXbc" << 2;
    QTest::newRow("digit") << int(Qt::Key_5) << "5" << 0 << 53 << "a5bc" << 2;
    QTest::newRow("keypad digit") << int(Qt::Key_5) << "5" << int(Qt::KeypadModifier) << 53 << "a5bc" << 2;
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << 0 << 32 << "a bc" << 2;
    // Two UTF-8 bytes make the single character U+00E8, so the cursor ends at 2, not 3. The
    // literal is split because "b" and "c" are hex digits and would be read as part of the \xA8
    // escape.
    QTest::newRow("accented letter") << int(Qt::Key_Egrave) << QString::fromUtf8("\xC3\xA8") << 0 << 0xE8
                                     << QString::fromUtf8("a\xC3\xA8" "bc") << 2;
    // Characters typed with AltGr may arrive with the group-switch modifier or as Ctrl+Alt. Both
    // are ordinary text here, so Ctrl being down is not enough to treat a key as a command.
    QTest::newRow("AltGr character") << int(Qt::Key_At) << "@" << int(Qt::GroupSwitchModifier) << 64 << "a@bc" << 2;
    QTest::newRow("Ctrl+Alt character") << int(Qt::Key_At) << "@" << int(Qt::ControlModifier | Qt::AltModifier) << 64
                                        << "a@bc" << 2;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b" << 0 << 8 << "bc" << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << 0 << 13 << "abc" << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r" << int(Qt::KeypadModifier) << 13 << "abc" << 1;
    // Delete carries the text 0x7F, yet the handler is not told of it. A filter that looked merely
    // for non-empty text would fail this row, as it would the Escape row with 0x1B.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(0x7F)) << 0 << -1 << "ac" << 1;
    QTest::newRow("Left") << int(Qt::Key_Left) << "" << 0 << -1 << "abc" << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << "" << 0 << -1 << "abc" << 2;
    QTest::newRow("Home") << int(Qt::Key_Home) << "" << 0 << -1 << "abc" << 0;
    QTest::newRow("End") << int(Qt::Key_End) << "" << 0 << -1 << "abc" << 3;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QString(QChar(0x1B)) << 0 << -1 << "abc" << 1;
    QTest::newRow("Ctrl+letter") << int(Qt::Key_Q) << "\x11" << int(Qt::ControlModifier) << -1 << "abc" << 1;
    // The key has the text "\b" just as plain Backspace does, so the modifier decides: the word
    // part before the cursor goes, the handler hears nothing.
    QTest::newRow("Ctrl+Backspace deletes, types nothing") << int(Qt::Key_Backspace) << "\b"
                                                            << int(Qt::ControlModifier) << -1 << "bc" << 0;
}

void TestKeyFilter::onlyCharacterKeysReachTheHandler()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QList<int> seen;
    // The limit 0 means no limit, so these rows depend on the handler alone.
    Boxes b([&](int& k) { seen << k; }, 0);
    b.box->setText(QStringLiteral("abc"));
    b.box->setCursorPosition(1);
    // The text is passed explicitly, so the row and not QtTest's own mapping decides which
    // character the event carries.
    QTest::sendKeyEvent(QTest::Click, b.box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    // Comparing whole lists also catches double reports: a click is a press and a release, and one
    // entry is expected for both. It shows as well that setText above raised nothing.
    QCOMPARE(seen, code < 0 ? QList<int>{} : QList<int>{code});
    QCOMPARE(b.box->text(), after);
    QCOMPARE(b.box->cursorPosition(), cursor);
}

void TestKeyFilter::tabMovesTheFocusWithoutAKeyPress()
{
    QList<int> seen;
    // Had Tab gone through this handler, it would have been recorded and dropped, so the focus
    // moves below prove that it went round it.
    Boxes b([&](int& k) { seen << k; k = 0; }, 4);  // a handler that drops every key
    QVERIFY(QTest::qWaitForWindowActive(&b.window));
    b.box->setFocus();
    QTRY_VERIFY(b.box->hasFocus());
    QTest::keyClick(b.box, Qt::Key_Tab);
    QTRY_VERIFY(b.next->hasFocus());
    // Backward movement is tried in both forms a system may send, Backtab here and Tab with Shift
    // below. The last one starts at the first box and wraps round to the second.
    QTest::keyClick(b.next, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(b.box->hasFocus());
    QTest::keyClick(b.box, Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_VERIFY(b.next->hasFocus());
    QVERIFY(seen.isEmpty());
    QVERIFY(b.box->text().isEmpty());
}

// With a single box in the window Tab has no other place to go, so it becomes a key press with
// code 9. The handler turns it into "T", which is then typed, and the focus stays.
void TestKeyFilter::tabWithNowhereToGoIsAKeyPress()
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    QList<int> seen;
    KeyFilter::install(box, [&](int& k) { seen << k; if (k == 9) k = 'T'; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(seen, QList<int>{9});
    QVERIFY(box->hasFocus());
    QCOMPARE(box->text(), QStringLiteral("T"));
}

// Ctrl with a letter gives the letter's place in the alphabet, the classic control code: V is the
// 22nd letter, hence 22, and X and Z give 24 and 26.
void TestKeyFilter::editingChordsAreKeyPresses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("after");
    // The box holds "12" typed, then "3" typed over the selected "2": "13"; the clipboard holds "ab".
    QTest::newRow("Ctrl+V dropped") << int(Qt::Key_V) << 22 << true << "13";
    QTest::newRow("Ctrl+X dropped") << int(Qt::Key_X) << 24 << true << "13";
    QTest::newRow("Ctrl+Z dropped") << int(Qt::Key_Z) << 26 << true << "13";
    QTest::newRow("Ctrl+V kept pastes") << int(Qt::Key_V) << 22 << false << "1ab";
    QTest::newRow("Ctrl+X kept cuts") << int(Qt::Key_X) << 24 << false << "1";
    QTest::newRow("Ctrl+Z kept undoes") << int(Qt::Key_Z) << 26 << false << "12";
}

void TestKeyFilter::editingChordsAreKeyPresses()
{
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(bool, drop);
    QFETCH(QString, after);
    // Both settings are run because pasting must obey the handler with and without a limit. The
    // longest result, "1ab", fits within 4, so the expected texts are the same.
    for (const int limit : {0, 4}) {
        QList<int> seen;
        // The handler drops the tested code alone; the digits typed as preparation must get
        // through.
        Boxes b([&](int& k) { seen << k; if (drop && k == code) k = 0; }, limit);
        QTest::keyClicks(b.box, QStringLiteral("12"));
        b.box->setSelection(1, 1);
        QTest::keyClicks(b.box, QStringLiteral("3"));
        // Selects the "3" again, so that a paste replaces it and a cut takes it.
        b.box->setSelection(1, 1);
        // Set anew in each pass, since a cut that was kept has left "3" on the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        // The three digits typed above were reported too; they are cleared so that the chord's
        // code stands alone.
        seen.clear();
        QTest::keyClick(b.box, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(seen, QList<int>{code});
        QCOMPARE(b.box->text(), after);
        if (code == 24)
            QCOMPARE(QGuiApplication::clipboard()->text(), drop ? QStringLiteral("ab") : QStringLiteral("3"));
    }
}

void TestKeyFilter::handlerDropsOrReplacesTheKey_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("returnPressed");
    QTest::newRow("drop a letter") << "drop" << int(Qt::Key_X) << "x" << "abc" << 0;
    QTest::newRow("drop Backspace") << "drop" << int(Qt::Key_Backspace) << "\b" << "abc" << 0;
    QTest::newRow("drop Enter") << "drop" << int(Qt::Key_Return) << "\r" << "abc" << 0;
    QTest::newRow("Delete is never dropped") << "drop" << int(Qt::Key_Delete) << QString(QChar(0x7F)) << "ac" << 0;
    QTest::newRow("Enter kept") << "digits" << int(Qt::Key_Return) << "\r" << "abc" << 1;
    QTest::newRow("replace a letter") << "upper" << int(Qt::Key_X) << "x" << "aXbc" << 0;
    // The replacement takes the place of the whole key: "B" goes in after the "a", and nothing is
    // erased.
    QTest::newRow("replace Backspace by a letter") << "upper" << int(Qt::Key_Backspace) << "\b" << "aBbc" << 0;
    QTest::newRow("digits pass") << "digits" << int(Qt::Key_7) << "7" << "a7bc" << 0;
    QTest::newRow("letters do not") << "digits" << int(Qt::Key_X) << "x" << "abc" << 0;
}

void TestKeyFilter::handlerDropsOrReplacesTheKey()
{
    QFETCH(QString, handler);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, returnPressed);
    KeyFilter::Handler h;
    // "upper" turns 'x' (120) into 120 - 32 = 88, 'X', and code 8 into 'B'. "digits" must let 13
    // by, or Enter would be dropped with the letters.
    if (handler == "drop")
        h = [](int& k) { k = 0; };
    else if (handler == "upper")
        h = [](int& k) { k = k == 8 ? 'B' : (k >= 'a' && k <= 'z' ? k - 32 : k); };
    else
        h = [](int& k) { if (k != 13 && (k < '0' || k > '9')) k = 0; };
    Boxes b(h, 0);
    b.box->setText(QStringLiteral("abc"));
    b.box->setCursorPosition(1);
    // Text alone cannot tell a kept Enter from a dropped one, since both leave "abc"; the signal
    // count can.
    QSignalSpy returns(b.box, &QLineEdit::returnPressed);
    QTest::sendKeyEvent(QTest::Click, b.box, Qt::Key(key), text, Qt::NoModifier);
    QCOMPARE(b.box->text(), after);
    QCOMPARE(returns.count(), returnPressed);
}

void TestKeyFilter::limitBindsTypingNotCode()
{
    // An empty handler is allowed: the limit works without one.
    Boxes b({}, 4);
    QTest::keyClicks(b.box, QStringLiteral("12345"));
    QCOMPARE(b.box->text(), QStringLiteral("1234"));

    // Code may put in a longer text; typing then adds nothing, but erasing works.
    b.box->setText(QStringLiteral("123456"));
    QCOMPARE(b.box->text(), QStringLiteral("123456"));
    QTest::keyClicks(b.box, QStringLiteral("7"));
    QCOMPARE(b.box->text(), QStringLiteral("123456"));
    QTest::keyClick(b.box, Qt::Key_Backspace);
    QCOMPARE(b.box->text(), QStringLiteral("12345"));

    // Typing over a selection at the limit replaces it.
    b.box->setText(QStringLiteral("1234"));
    b.box->selectAll();
    QTest::keyClicks(b.box, QStringLiteral("9"));
    QCOMPARE(b.box->text(), QStringLiteral("9"));
    b.box->setText(QStringLiteral("1234"));
    b.box->setSelection(1, 1);
    // The "x" replaces the selected "2" and keeps the length at 4; the "y" then finds no selection
    // and no room.
    QTest::keyClicks(b.box, QStringLiteral("xy"));
    QCOMPARE(b.box->text(), QStringLiteral("1x34"));
    QVERIFY(!b.box->acceptDrops());
}

// The room is the limit less what stays in the box. Over a selection of 2 in "1234" that is 4 - (4
// - 2) = 2, so "ab" goes in and gives "1ab4".
void TestKeyFilter::limitBindsPasting_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::newRow("cut to the room left") << 4 << "abcdef" << "1" << 1 << 0 << "1abc";
    QTest::newRow("no room left") << 4 << "abcdef" << "1234" << 4 << 0 << "1234";
    QTest::newRow("over a selection") << 4 << "abcdef" << "1234" << 1 << 2 << "1ab4";
    // Lengths count UTF-16 units. The room is 3 - 1 = 2 and "a" takes one; the emoji needs two, so
    // it is left out whole rather than cut in half.
    QTest::newRow("a character is never split") << 3 << QString::fromUtf8("a\xF0\x9F\x98\x80") << "1" << 1 << 0 << "1a";
    QTest::newRow("no limit") << 0 << "abcdef" << "1" << 1 << 0 << "1abcdef";
}

void TestKeyFilter::limitBindsPasting()
{
    QFETCH(int, limit);
    QFETCH(QString, clipboard);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    QList<int> seen;
    Boxes b([&](int& k) { seen << k; }, limit);
    QGuiApplication::clipboard()->setText(clipboard);
    b.box->setText(before);
    if (selLength > 0)
        b.box->setSelection(selStart, selLength);
    else
        b.box->setCursorPosition(selStart);
    QTest::keyClick(b.box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(b.box->text(), after);
    QCOMPARE(seen, QList<int>{22});  // Ctrl+V's own key press; the pasted text raises none
}

void TestKeyFilter::contextMenuPasteIsLimited()
{
    Boxes b({}, 4);
    QVERIFY(QTest::qWaitForWindowExposed(&b.window));
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdef"));
    b.box->setText(QStringLiteral("12"));
    // This way of pasting sends no key at all, so a limit tied to Ctrl+V alone would miss it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), b.box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(b.box, &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = b.box->findChild<QMenu*>()) && menu->isVisible());
    QAction* pasteAction = nullptr;
    // The menu text may go on with the shortcut after the name, so just its start is compared.
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste")))
            pasteAction = a;
    QVERIFY(pasteAction);
    pasteAction->trigger();
    QCOMPARE(b.box->text(), QStringLiteral("12ab"));
    menu->close();
}

void TestKeyFilter::inputMethodTextIsFilteredAndLimited()
{
    QList<int> seen;
    Boxes b([&](int& k) { seen << k; if (k == 'y') k = 0; }, 4);
    b.box->setText(QStringLiteral("ab"));
    QInputMethodEvent composed(QString(), {});
    composed.setCommitString(QStringLiteral("xyzw"));
    QApplication::sendEvent(b.box, &composed);
    // All four characters reach the handler, even "w", which does not fit. Filtering comes first:
    // "xyzw" becomes "xzw", then the room of 2 leaves "xz". Cutting first would give "xy" and end
    // as "abx". The extra parentheses keep the macro from splitting at the commas.
    QCOMPARE(seen, (QList<int>{'x', 'y', 'z', 'w'}));
    QCOMPARE(b.box->text(), QStringLiteral("abxz"));

    // Text the handler and the limit leave as it is goes in unchanged.
    b.box->setText(QString());
    seen.clear();
    QInputMethodEvent plain(QString(), {});
    plain.setCommitString(QStringLiteral("ok"));
    QApplication::sendEvent(b.box, &plain);
    QCOMPARE(b.box->text(), QStringLiteral("ok"));
}

QTEST_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
