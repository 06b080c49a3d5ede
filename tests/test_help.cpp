/*
 * Opens the editor's help window, about box, logo and exit command as a user would, and compares
 * what they show and leave behind with fixed expectations. Each test builds its own fixture, which
 * supplies the form, the module state, a folder with data files and a record of the messages
 * shown. The help window is modal, so triggering its menu entry blocks; `openHelp` therefore
 * queues a callback first, which looks at the window from inside the modal loop and closes it.
 * What the callback sees is copied into `HelpSeen` or locals and checked after the window has
 * gone. The exit test quits the application, so nothing may run after it.
 */
#include "support/editor_fixture.h"

#include "board_editor/form1_info1.h"
#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

// What a help window showed, taken while it was open.
struct HelpSeen {
    // Stays false when no help window came up, so checking this field first tells a missing window
    // from one with wrong contents.
    bool shown = false;
    bool modal = false;
    QString title;
    QString text;
    // Client rectangle in screen coordinates; QWidget::geometry leaves out the frame that the
    // window system adds.
    QRect geometry;
    QSize minimumSize, maximumSize;
    Qt::WindowFlags flags;
};

// Opens the help window through its menu entry; `act` runs while it shows and must close it.
HelpSeen openHelp(Form1& f, const std::function<void(Form1_info1&)>& act)
{
    // Starts with defaults and is returned that way if the callback finds no help window.
    HelpSeen seen;
    // Must be queued before the trigger below, which does not return while the window is open. The
    // delay of 0 lets it run as soon as the modal loop handles events. Capturing by reference
    // works because this function is still on the stack then.
    QTimer::singleShot(0, [&] {
        auto* help = qobject_cast<Form1_info1*>(QApplication::activeModalWidget());
        // Another modal window, or none, gives a null cast: `act` is not run and `seen` keeps its
        // defaults.
        if (!help)
            return;
        seen.shown = help->isVisible();
        seen.modal = help->isModal();
        seen.title = help->windowTitle();
        seen.text = help->Text1->toPlainText();
        seen.geometry = help->geometry();
        seen.minimumSize = help->minimumSize();
        seen.maximumSize = help->maximumSize();
        seen.flags = help->windowFlags();
        // Runs last because it closes the window; the values above have to be taken before that.
        act(*help);
    });
    // Should the window not close, this ends the modal loop so that the test can fail instead of hanging.
    QTimer guard;
    // The timer is a local object, so it is destroyed on return and cannot close a window that a
    // later call opens.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(10000);
    // Blocks until the window closes; the queued callback runs inside this call.
    f.mnaboutinfo->trigger();
    return seen;
}

// The text box shows line ends as line breaks; everything else stands as read.
QString asShown(const QByteArray& bytes)
{
    // Latin-1 maps each byte to the code point of the same value, for example 0xE0 to U+00E0, so
    // no byte is lost or rejected. Only the pair CR LF is replaced; a file ending in it gives a
    // text ending in a line break.
    return QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Has the signature that `openHelp` expects, so tests that only need the recorded values pass it
// directly as `act`.
void closeHelp(Form1_info1& help)
{
    help.CloseHelpText();
}

}  // namespace

// The help window, the about box, the logo and the exit command.
class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void helpWindowLooks();
    void helpFileReadAfreshAtEachOpening();
    void eightBitTextShownUnchanged();
    // Qt Test runs a function named with `_data` first and then calls the test of the same name
    // once for each row.
    void missingOrUnreadableHelpFile_data();
    void missingOrUnreadableHelpFile();
    void longLinesWrapAndTypingChangesNothing();
    void clickOnTheTextCloses();
    void aboutBox();
    void logoClickChangesNothing();
    // Must stay last: the application is told to quit.
    void exitEndsAtOnceWithoutWriting();
};

void TestHelp::helpWindowLooks()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QRect textGeometry;
    bool readOnly = false, frameless = false, noScrollBars = false, wraps = false;
    QFont font;
    QColor background, windowBackground, textColour;
    // The checks stand after this call and not in the callback: a failing QVERIFY returns from the
    // function around it, which would be the lambda, and the window would then stay open until the
    // guard timer fires.
    const HelpSeen seen = openHelp(f, [&](Form1_info1& help) {
        textGeometry = help.Text1->geometry();
        readOnly = help.Text1->isReadOnly();
        frameless = help.Text1->frameShape() == QFrame::NoFrame;
        noScrollBars = help.Text1->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                       && help.Text1->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        wraps = help.Text1->lineWrapMode() == QPlainTextEdit::WidgetWidth;
        font = help.Text1->font();
        background = help.Text1->palette().color(QPalette::Base);
        textColour = help.Text1->palette().color(QPalette::Text);
        windowBackground = help.palette().color(QPalette::Window);
        closeHelp(help);
    });
    QVERIFY(seen.shown);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, QStringLiteral("?"));
    // Client area 10440 x 9870 twips with its top-left corner at 1800, 825 on the screen; not resizable.
    QCOMPARE(seen.geometry, QRect(120, 55, 696, 658));
    // A minimum equal to the maximum is what fixes the size.
    QCOMPARE(seen.minimumSize, QSize(696, 658));
    QCOMPARE(seen.maximumSize, QSize(696, 658));
    QVERIFY(!(seen.flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(seen.flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(seen.flags & Qt::WindowCloseButtonHint);
    QCOMPARE(textGeometry, QRect(8, 8, 681, 641));
    QVERIFY(readOnly);
    QVERIFY(frameless);
    QVERIFY(noScrollBars);
    QVERIFY(wraps);
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSizeF(), 9.75);
    QVERIFY(!font.bold());
    QCOMPARE(windowBackground, vb_color::system(14));
    // The text box has the same colour as the window and no frame, so its edge does not show.
    QCOMPARE(background, vb_color::system(14));
    QCOMPARE(textColour, vb_color::system(21));
    // Compares the text of the path, which is joined with a backslash; that the file is found
    // through it is shown by the tests that read its contents.
    QCOMPARE(fx.module.HelpFilePath, fx.module.DataFolder + QStringLiteral("\\help1.txt"));
}

void TestHelp::helpFileReadAfreshAtEachOpening()
{
    EditorFixture fx;
    const QString helpFile = fx.path(QStringLiteral("data/help1.txt"));
    // All openings below use one form, so a text kept from an earlier opening would show up as a
    // mismatch.
    const HelpSeen shipped = openHelp(*fx.form, closeHelp);
    QCOMPARE(shipped.text, asShown(readBytes(helpFile)));
    // Two empty texts would also pass the comparison above; this makes sure there was something to
    // compare.
    QVERIFY(shipped.text.size() > 200);

    writeText(helpFile, "Prima versione\r\n");
    QCOMPARE(openHelp(*fx.form, closeHelp).text, QStringLiteral("Prima versione\n"));
    writeText(helpFile, "Seconda versione\r\ncon due righe\r\n");
    QCOMPARE(openHelp(*fx.form, closeHelp).text, QStringLiteral("Seconda versione\ncon due righe\n"));
    // An empty file is a valid help file: the window stays blank and does not show the message
    // used for an unreadable one.
    writeText(helpFile, QByteArray());
    QCOMPARE(openHelp(*fx.form, closeHelp).text, QString());
}

void TestHelp::eightBitTextShownUnchanged()
{
    EditorFixture fx;
    // Mixes bytes above 0x7F, a tab, double and trailing blanks, a control character and a last
    // line without a line end. Each could be lost by decoding as UTF-8 or by trimming.
    QByteArray bytes = "Citt\xe0 \xe8 perch\xe9 cos\xec, \xb0 \xa3 \xff\r\n\tTab  due blanchi  \r\n";
    bytes.append('\x01');
    bytes.append("ultima riga senza a capo");
    // The data folder is found whatever the case of the file's name.
    QFile::remove(fx.path(QStringLiteral("data/help1.txt")));
    // The lower-case file is removed first, because on a case-sensitive file system both names
    // could exist side by side and the old one might be read.
    writeText(fx.path(QStringLiteral("data/HELP1.TXT")), bytes);
    const HelpSeen seen = openHelp(*fx.form, closeHelp);
    QCOMPARE(seen.text, asShown(bytes));
    // Checks against a literal as well, so that the result does not rest on `asShown` alone: 0xE0
    // must appear as à and 0xFF as ÿ.
    QVERIFY(seen.text.contains(QStringLiteral("Città è perché così, ° £ ÿ")));
}

void TestHelp::missingOrUnreadableHelpFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("a folder in its place") << QStringLiteral("folder");
    QTest::newRow("no data folder") << QStringLiteral("no data folder");
}

void TestHelp::missingOrUnreadableHelpFile()
{
    QFETCH(QString, fault);
    EditorFixture fx;
    const QString helpFile = fx.path(QStringLiteral("data/help1.txt"));
    QFile::remove(helpFile);
    // The file is already gone at this point, which is all the "missing" row needs; the other rows
    // go further.
    if (fault == QLatin1String("folder"))
        QDir().mkpath(helpFile);
    else if (fault == QLatin1String("no data folder"))
        QDir(fx.path(QStringLiteral("data"))).removeRecursively();

    const HelpSeen seen = openHelp(*fx.form, closeHelp);
    QVERIFY(seen.shown);
    // The window opens in spite of the fault and shows a message of one line, with the file's
    // name, in place of the text.
    QVERIFY(seen.text.startsWith(QStringLiteral("Impossibile leggere il file della guida")));
    QVERIFY(seen.text.contains(QStringLiteral("help1.txt")));
    QVERIFY(!seen.text.contains(u'\n'));
    // The program goes on: the help opens again once the file is back.
    QDir(helpFile).removeRecursively();
    // In the "folder" row a directory holds the file's name until the removal above, and a file
    // could not be created under it.
    writeText(helpFile, "di nuovo qui");
    QCOMPARE(openHelp(*fx.form, closeHelp).text, QStringLiteral("di nuovo qui"));
}

void TestHelp::longLinesWrapAndTypingChangesNothing()
{
    EditorFixture fx;
    QByteArray longLine;
    // 300 times 7 characters make one line of 2100, far wider than the 681 pixels of the text box.
    for (int i = 0; i < 300; ++i)
        longLine += "parola ";
    QByteArray many;
    for (int i = 0; i < 400; ++i)
        many += "riga\r\n";
    // The 400 short lines make the text taller than the box, so a scroll bar would be wanted if
    // the policy allowed one.
    writeText(fx.path(QStringLiteral("data/help1.txt")), longLine + "\r\n" + many);
    int firstBlockLines = 0;
    bool scrollBarsShown = true;
    QString afterTyping;
    bool stillShown = false;
    openHelp(*fx.form, [&](Form1_info1& help) {
        const QTextBlock first = help.Text1->document()->firstBlock();
        help.Text1->document()->documentLayout()->blockBoundingRect(first);  // lays the block out
        firstBlockLines = first.layout()->lineCount();
        scrollBarsShown = help.Text1->verticalScrollBar()->isVisible() || help.Text1->horizontalScrollBar()->isVisible();
        // Typing and both deleting keys are sent to the text box; Escape also goes to the window
        // itself, since either of the two could react to it.
        QTest::keyClicks(help.Text1, QStringLiteral("abc"));
        QTest::keyClick(help.Text1, Qt::Key_Backspace);
        QTest::keyClick(help.Text1, Qt::Key_Delete);
        QTest::keyClick(help.Text1, Qt::Key_Escape);
        QTest::keyClick(&help, Qt::Key_Escape);
        // Lets any closing that was only posted take effect before visibility is read.
        QCoreApplication::processEvents();
        stillShown = help.isVisible();
        afterTyping = help.Text1->toPlainText();
        closeHelp(help);
    });
    QVERIFY(firstBlockLines > 1);
    QVERIFY(!scrollBarsShown);
    QCOMPARE(afterTyping, asShown(longLine + "\r\n" + many));
    QVERIFY(stillShown);  // Escape is typing too: the window stays
}

void TestHelp::clickOnTheTextCloses()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Becomes null by itself when the window object is destroyed, so it tells deletion from mere
    // hiding.
    QPointer<Form1_info1> opened;
    bool stillVisibleAfterClick = true;
    const HelpSeen seen = openHelp(f, [&](Form1_info1& help) {
        opened = &help;
        // A QPlainTextEdit receives its mouse events through the viewport, so the click goes
        // there. The callback does not call `closeHelp`: the click itself has to end the modal
        // loop.
        QTest::mouseClick(help.Text1->viewport(), Qt::LeftButton, {}, QPoint(300, 400));
        // The window must be hidden at once but still exist here, as it is read through the
        // reference; its deletion is checked after the loop has ended.
        stillVisibleAfterClick = help.isVisible();
    });
    QVERIFY(seen.shown);
    QVERIFY(!stillVisibleAfterClick);
    // The menu entry's handler has returned and the window is gone: the main window takes input again.
    QVERIFY(opened.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The close button unloads it the same way.
    const HelpSeen again = openHelp(f, [](Form1_info1& help) { help.close(); });
    QVERIFY(again.shown);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestHelp::aboutBox()
{
    EditorFixture fx;
    fx.form->mnhelpabout->trigger();
    QCOMPARE(fx.dialogs.messages.size(), 1);
    // The fixture records the message instead of waiting for an answer, so the trigger returns and
    // the test can read it.
    const ScriptedDialog::Message& about = fx.dialogs.messages.first();
    QCOMPARE(about.title, QStringLiteral("PAVIMO  <Generatore di Mappe a esagoni 3D per Wargaming - Rel: 1.0.1 del 2008>"));
    QCOMPARE(about.icon, CommonDialog::Icon::None);
    QVERIFY(!about.text.isEmpty());
    QVERIFY(!about.text.contains(u'\n'));
}

void TestHelp::logoClickChangesNothing()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // QImage shares pixels only until one side is written to, so these copies keep the old
    // contents even if the board is painted on later.
    const QImage board = f.Picture1->surface().image();
    const QImage logo = f.Image2->picture();
    const auto table = fx.module.CellTable;
    const auto available = fx.module.AvailableCount;
    const auto used = fx.module.UsedCount;
    const int16_t selectedType = fx.module.SelectedType, selectedImage = fx.module.SelectedImage,
                  currentCell = fx.module.CurrentCell;
    // A single and a double click are both sent, as a widget may handle them separately.
    QTest::mouseClick(f.Image2, Qt::LeftButton);
    QTest::mouseDClick(f.Image2, Qt::LeftButton);
    QCOMPARE(f.Picture1->surface().image(), board);
    QCOMPARE(f.Image2->picture(), logo);
    QCOMPARE(fx.module.CellTable, table);
    QCOMPARE(fx.module.AvailableCount, available);
    QCOMPARE(fx.module.UsedCount, used);
    QCOMPARE(fx.module.SelectedType, selectedType);
    QCOMPARE(fx.module.SelectedImage, selectedImage);
    QCOMPARE(fx.module.CurrentCell, currentCell);
    QVERIFY(fx.dialogs.messages.isEmpty());
    // `isHidden` reports the widget's own state, so the answer does not depend on whether a parent
    // is on show.
    QVERIFY(f.Frame9->isHidden());
    QVERIFY(f.Frame5->isHidden());
    QVERIFY(f.isVisible());
}

void TestHelp::exitEndsAtOnceWithoutWriting()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    // Unsaved work: a changed stock in memory and marks on the board.
    fx.module.AvailableCount[1] = 77;
    f.MarkEmptyCells();
    const QString stockFile = fx.path(QStringLiteral("data/Pavdispo.txt"));
    const QByteArray stock = readBytes(stockFile);
    // The time of change also catches a rewrite with the same bytes, which comparing contents
    // would miss.
    const QDateTime stockTime = QFileInfo(stockFile).lastModified();
    const QStringList maps = QDir(fx.path(QStringLiteral("Archivio"))).entryList(QDir::Files);

    f.show();
    // Keyboard shortcuts are matched against the active window, so the key must not be sent before
    // the form is active.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QEventLoop loop;
    // Queued so that the key arrives while `loop` is running; quitting before that would leave no
    // loop here to end.
    QTimer::singleShot(0, &f, [&] { QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier); });
    QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
    // Quitting the application ends the running loops with code 0, while the timeout ends this one
    // with 1, so the code tells the two apart.
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!f.isVisible());
    QVERIFY(fx.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(stockFile), stock);
    QCOMPARE(QFileInfo(stockFile).lastModified(), stockTime);
    QCOMPARE(QDir(fx.path(QStringLiteral("Archivio"))).entryList(QDir::Files), maps);
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included below because
// the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestHelp)
#include "test_help.moc"
