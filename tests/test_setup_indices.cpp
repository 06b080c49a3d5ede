/*
 * Drives the setup window with key, mouse and clipboard events and follows an edit from a START
 * field to the END labels, the index files and the module's TipoList. A change in START row k sets
 * END k-1 to one less than the new value, and nothing is stored until Command4 is clicked. A save
 * writes the START side before the END side, which decides what survives when one of them fails.
 * Window rows count from 0 and TipoList entries from 1, with START in column 1 and END in column
 * 2. Each test builds its own fixture, so none relies on another.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"
#include "support/setup_fixture.h"

#include "platform/image_box.h"
#include "platform/number_file.h"
#include "tile_library_setup/form2.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The setup window's START fields and END labels, and saving them to the index files.
class TestSetupIndices : public QObject {
    Q_OBJECT
private slots:
    void startFieldsBeforeLoad();
    void startFieldRules();
    void doubleClicks();
    void keyFilter();
    void saveReplacesEmptyValues();
    void saveArchiveB();
    void indexFileOfTwoSpellings();
    void saveFailure_data();
    void saveFailure();
    void roundTripToMainWindow();
};

void TestSetupIndices::startFieldsBeforeLoad()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    // First, middle and last row, because rows 0 and 9 follow rules of their own once an archive
    // is loaded.
    for (int k : {0, 3, 9}) {
        typeInto(s.Text1[k], QStringLiteral("7"));
        QCOMPARE(startText(s, k), QString());
        // Row k would write END k-1. Row 0 has no label before it, so END 0 is looked at instead.
        QCOMPARE(endText(s, k > 0 ? k - 1 : 0), QString());
    }
    // Text from code does not stay either.
    s.Text1[2]->setText(QStringLiteral("12"));
    QCOMPARE(startText(s, 2), QString());
    doubleClick(s.Text1[0]);
    QCOMPARE(startText(s, 0), QString());
}

// The steps build on each other within one window, so a later expectation can rest on an earlier
// edit. The loaded archive has 120 images in ten types of 12: START k begins as 12k+1 and END k as
// 12k+12, so row 3 starts at 37 and ends at 48.
void TestSetupIndices::startFieldRules()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
    QCOMPARE(s.ImageCount, int16_t(120));
    QCOMPARE(endText(s, 0), QStringLiteral("12"));

    // Row 0 always shows "1" again and writes no END label.
    typeInto(s.Text1[0], QStringLiteral("5"), false);
    QCOMPARE(startText(s, 0), QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("12"));

    // "150" into row 3: each keystroke moves END 2; the third is clamped through a nested run.
    QSignalSpy texts(s.Text1[3], &QLineEdit::textChanged);
    QStringList ends;
    // Connected after the window's own handler, so END 2 is already updated when it is read here.
    connect(s.Text1[3], &QLineEdit::textChanged, &s, [&] { ends << endText(s, 2); });
    typeInto(s.Text1[3], QStringLiteral("150"));
    QCOMPARE(startText(s, 3), QStringLiteral("120"));
    QCOMPARE(endText(s, 2), QStringLiteral("119"));
    QStringList seen;
    for (const QList<QVariant>& args : texts)
        seen << args.at(0).toString();
    // The clamp to "120" runs nested inside the change to "150", so later listeners see it first.
    QCOMPARE(seen, (QStringList{"1", "15", "120", "150"}));
    // "1" gives 0 and "15" gives 14. The third key gives 119 twice, once for the nested change to
    // "120" and once when the outer change to "150" reaches this listener. END 2 may be 0 in
    // passing, unlike END 0, which is raised to 1.
    QCOMPARE(ends, (QStringList{"0", "14", "119", "119"}));
    // A fourth character is not taken from the keyboard; code may assign more.
    typeInto(s.Text1[3], QStringLiteral("4"), false);
    QCOMPARE(startText(s, 3), QStringLiteral("120"));
    // A maxLength on the QLineEdit would cut this to "004", so the limit of three has to stay in
    // the key handling. The zeros remain in the text, while END 2 follows the number: 42 - 1 = 41.
    s.Text1[3]->setText(QStringLiteral("0042"));
    QCOMPARE(startText(s, 3), QStringLiteral("0042"));
    QCOMPARE(endText(s, 2), QStringLiteral("41"));

    // Row 1 at "1": END 0 would be 0 and is raised to "1".
    typeInto(s.Text1[1], QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));

    // Emptying row 5 with Backspace.
    s.Text1[5]->end(false);
    // Backspace deletes to the left, so with the cursor at the start the loop below would never
    // finish.
    while (!startText(s, 5).isEmpty())
        QTest::keyClick(s.Text1[5], Qt::Key_Backspace);
    // An empty field counts as 0 here, hence 0 - 1 = -1. A double-click, by contrast, blanks the
    // END label too.
    QCOMPARE(endText(s, 4), QStringLiteral("-1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));

    // Any change of row 9 sets END 9 to the count.
    s.Label11[9]->setText(QStringLiteral("7"));
    typeInto(s.Text1[9], QStringLiteral("99"));
    QCOMPARE(endText(s, 8), QStringLiteral("98"));
    QCOMPARE(endText(s, 9), QStringLiteral("120"));

    // Nothing else is checked: values need not ascend, and other END labels keep their text.
    typeInto(s.Text1[7], QStringLiteral("3"));
    QCOMPARE(endText(s, 6), QStringLiteral("2"));
    // Still START 8 minus 1, that is 97 - 1. Row 6 now runs from 73 to 2, and the window accepts
    // it.
    QCOMPARE(endText(s, 7), QStringLiteral("96"));
}

// Double-clicking row 0 or 1 leaves all rows as loaded. On rows 4 and 9 it empties START k
// together with END k-1, and the row's own END label stays.
void TestSetupIndices::doubleClicks()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
    QStringList startsBefore, endsBefore;
    for (int k = 0; k < 10; ++k) {
        startsBefore << startText(s, k);
        endsBefore << endText(s, k);
    }

    doubleClick(s.Text1[1]);
    doubleClick(s.Text1[0]);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), startsBefore[k]);
        QCOMPARE(endText(s, k), endsBefore[k]);
    }
    QCOMPARE(startText(s, 0), QStringLiteral("1"));

    doubleClick(s.Text1[4]);
    QCOMPARE(startText(s, 4), QString());
    QCOMPARE(endText(s, 3), QString());
    QCOMPARE(endText(s, 4), endsBefore[4]);

    doubleClick(s.Text1[9]);
    QCOMPARE(startText(s, 9), QString());
    QCOMPARE(endText(s, 8), QString());
    // Emptying the last row is a change of row 9 like any other, so END 9 still shows the image
    // count.
    QCOMPARE(endText(s, 9), QStringLiteral("120"));
}

void TestSetupIndices::keyFilter()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
    // Return and Enter can press a dialog's default button; the spy shows that neither key starts
    // a save from a START field.
    QSignalSpy saved(s.Command4, &QPushButton::clicked);
    typeInto(s.Text1[2], QStringLiteral("1"));
    QCOMPARE(startText(s, 2), QStringLiteral("1"));

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Space,
                        Qt::Key_Plus, Qt::Key_Comma})
        QTest::keyClick(s.Text1[2], key);
    QTest::keyClicks(s.Text1[2], QStringLiteral("xZ-. e"));
    QCOMPARE(startText(s, 2), QStringLiteral("1"));
    QCOMPARE(saved.count(), 0);

    QTest::keyClick(s.Text1[2], Qt::Key_2);
    QCOMPARE(startText(s, 2), QStringLiteral("12"));
    QTest::keyClick(s.Text1[2], Qt::Key_Backspace);
    QCOMPARE(startText(s, 2), QStringLiteral("1"));

    // Paste, cut and undo keys are key presses that the filter drops; the context menu pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        // With the text selected, a cut would empty the field and a paste would replace "1" with
        // "7", so either key getting through would show.
        s.Text1[2]->selectAll();
        QTest::keyClick(s.Text1[2], key, Qt::ControlModifier);
        QCOMPARE(startText(s, 2), QStringLiteral("1"));
    }
    // A cut that got through would have left "1" on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));
    pasteFromContextMenu(s.Text1[2]);
    QCOMPARE(startText(s, 2), QStringLiteral("7"));

    // Tab and Shift+Tab go on to move the focus.
    s.activateWindow();
    // A widget reports focus only while its window is active, so the focus checks below must wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.Text1[2]->setFocus();
    QVERIFY(s.Text1[2]->hasFocus());
    QTest::keyClick(s.Text1[2], Qt::Key_Tab);
    QVERIFY(!s.Text1[2]->hasFocus());
    // Sent to whichever widget Tab moved to, so the test does not depend on which one comes next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(s.Text1[2]->hasFocus());
    QTest::keyClick(s.Text1[2], Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!s.Text1[2]->hasFocus());
    QCOMPARE(startText(s, 2), QStringLiteral("7"));
}

// Whatever is empty or below 1 when saving is stored as the image count, 120. The two ways of
// emptying a field are both used, because they leave different END texts behind: blank after the
// double-click, "-1" after Backspace.
void TestSetupIndices::saveReplacesEmptyValues()
{
    SetupFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveA(s, folder);
    const TipoList loadedB = fx.module.TipoListB;

    // START 6 emptied by a double-click (END 5 with it); START 3 emptied with Backspace leaves END 2 "-1".
    doubleClick(s.Text1[6]);
    s.Text1[3]->end(false);
    while (!startText(s, 3).isEmpty())
        QTest::keyClick(s.Text1[3], Qt::Key_Backspace);
    QCOMPARE(endText(s, 2), QStringLiteral("-1"));
    // Also moves END 1 to 29, an ordinary value that has to be stored unchanged among the replaced
    // ones.
    typeInto(s.Text1[2], QStringLiteral("30"));

    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QVERIFY(fx.dialogs.messages.isEmpty());
    // Rows 3 and 6 were emptied and become 120 in the START list; END 2 ("-1") and END 5 (blank)
    // become 120 in the other.
    const QList<int> starts{1, 13, 30, 120, 49, 61, 120, 85, 97, 109};
    const QList<int> ends{12, 29, 120, 48, 60, 120, 84, 96, 108, 120};
    QCOMPARE(fx.module.TipoListA, tipoOf(starts, ends));
    QCOMPARE(fx.module.TipoListB, loadedB);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), numbers(starts));
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), numbers(ends));
    // The START fields keep their own text; replaced END labels show what was stored.
    QCOMPARE(startText(s, 6), QString());
    QCOMPARE(startText(s, 3), QString());
    QCOMPARE(endText(s, 2), QStringLiteral("120"));
    QCOMPARE(endText(s, 5), QStringLiteral("120"));

    // A second save writes the same files.
    const QByteArray start = readBytes(folder + QStringLiteral("/indiceliststart.txt"));
    const QByteArray end = readBytes(folder + QStringLiteral("/indicelistend.txt"));
    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QCOMPARE(readBytes(folder + QStringLiteral("/indiceliststart.txt")), start);
    QCOMPARE(readBytes(folder + QStringLiteral("/indicelistend.txt")), end);
    QCOMPARE(fx.module.TipoListA, tipoOf(starts, ends));
    QVERIFY(s.Command4->isEnabled());
}

void TestSetupIndices::saveArchiveB()
{
    SetupFixture fx;
    const QString a = fx.path(QStringLiteral("BMP/archivio_A1"));
    const QString b = fx.path(QStringLiteral("BMP/archivio_B1"));
    const QByteArray aStart = readBytes(a + QStringLiteral("/indiceliststart.txt"));
    const QByteArray aEnd = readBytes(a + QStringLiteral("/indicelistend.txt"));
    const TipoList tipoA = fx.module.TipoListA;
    Form2& s = *fx.setup;
    loadArchiveB(s, b);
    // Blanked from code, and typing in row 4 does not touch row 9, so the 120 found afterwards
    // comes from the save.
    s.Label11[9]->setText(QString());
    typeInto(s.Text1[4], QStringLiteral("50"));

    QTest::mouseClick(s.Command4, Qt::LeftButton);
    const QList<int> starts{1, 13, 25, 37, 50, 61, 73, 85, 97, 109};
    // END 3 is 49 because START 4 was changed from 49 to 50; the other values are as loaded.
    const QList<int> ends{12, 24, 36, 49, 60, 72, 84, 96, 108, 120};
    QCOMPARE(fx.module.TipoListB, tipoOf(starts, ends));
    QCOMPARE(endText(s, 9), QStringLiteral("120"));
    QCOMPARE(readBytes(b + QStringLiteral("/indiceliststarttrs.txt")), numbers(starts));
    QCOMPARE(readBytes(b + QStringLiteral("/indicelistendtrs.txt")), numbers(ends));
    QCOMPARE(fx.module.TipoListA, tipoA);
    QCOMPARE(readBytes(a + QStringLiteral("/indiceliststart.txt")), aStart);
    QCOMPARE(readBytes(a + QStringLiteral("/indicelistend.txt")), aEnd);
    // Archive B has file names of its own ending in "trs", so a save must not leave a file under
    // archive A's name in this folder.
    QVERIFY(!QFileInfo::exists(b + QStringLiteral("/indiceliststart.txt")));
}

// Start-up and the setup window find an index file by one rule, so a folder holding two spellings
// of its name gives both the same file, and what the setup window saves reaches the next start.
void TestSetupIndices::indexFileOfTwoSpellings()
{
    // The two lists differ in each entry, so a single value tells which file was read: START 1 is
    // 13 in one and 3 in the other.
    const QList<int> exact{1, 13, 25, 37, 49, 61, 73, 85, 97, 109};
    const QList<int> other{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    SetupFixture fx([&](const QString& folder) {
        const QString a = folder + QStringLiteral("/BMP/archivio_A1/");
        writeText(a + QStringLiteral("indiceliststart.txt"), numbers(exact));
        writeText(a + QStringLiteral("IndiceListStart.txt"), numbers(other));
    });
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    // Already filled before the setup window loads anything, so this value comes from start-up.
    QCOMPARE(fx.module.TipoListA[2][1], int16_t(13));

    Form2& s = *fx.setup;
    loadArchiveA(s, folder);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(startText(s, 1), QStringLiteral("13"));
    QCOMPARE(fx.module.TipoListA[2][1], int16_t(13));

    typeInto(s.Text1[1], QStringLiteral("14"));
    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QVERIFY(fx.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(folder + QStringLiteral("/IndiceListStart.txt")), numbers(other));

    // A new module and main window play the next start of the program. They are declared before
    // the form that refers to them, and so outlive it.
    Module1 next;
    ScriptedDialog dialogs;
    Form1 restarted(next, fx.folder(), dialogs);
    restarted.StartUp();
    QCOMPARE(next.TipoListA[2][1], int16_t(14));
}

void TestSetupIndices::saveFailure_data()
{
    QTest::addColumn<QString>("fault");  // "start" or "end": that file is a folder; "range": an END out of range
    QTest::addColumn<QString>("afterwards");
    // The full sentence is compared, because the message must tell the user exactly what a failed
    // save has left behind.
    const QString nothingChanged = QStringLiteral("Nessuno dei due file di indici è stato modificato e la TipoList non è cambiata.");
    QTest::newRow("START file") << "start" << nothingChanged;
    QTest::newRow("END value out of range") << "range" << nothingChanged;
    QTest::newRow("END file")
        << "end"
        << "Il file START <start> è stato salvato e la TipoList usa già i nuovi valori START. Il file END non è stato "
           "modificato e la TipoList conserva i valori END precedenti.";
}

// Loads an archive, makes one part of the save impossible, and checks the message, the files and
// the TipoList together. The archive is loaded before the file is swapped for a folder, since
// loading has to read it.
void TestSetupIndices::saveFailure()
{
    QFETCH(QString, fault);
    QFETCH(QString, afterwards);
    SetupFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_A1"));
    const QString startPath = folder + QStringLiteral("/indiceliststart.txt");
    const QString endPath = folder + QStringLiteral("/indicelistend.txt");
    Form2& s = *fx.setup;
    loadArchiveA(s, folder);
    const TipoList loaded = fx.module.TipoListA;
    const QByteArray oldStart = readBytes(startPath);
    const QByteArray oldEnd = readBytes(endPath);

    // Running as root, a path that has become a folder is what cannot be written.
    const QString blocked = fault == u"start" ? startPath : endPath;
    if (fault != u"range") {
        // The file has to go first, as mkpath cannot make a folder where a file of that name
        // exists.
        QVERIFY(QFile::remove(blocked));
        QVERIFY(QDir().mkpath(blocked));
        // A folder with something in it cannot be removed or replaced as an empty one could, and
        // the content shows later that the save left it alone.
        writeText(blocked + QStringLiteral("/inside.txt"), "kept");
    }
    // Real edits, so that a value stored by mistake differs from the loaded one.
    typeInto(s.Text1[1], QStringLiteral("20"));
    typeInto(s.Text1[2], QStringLiteral("30"));
    if (fault == u"range") {
        // Pasted, not typed: END 2 follows as -32769, which no index file can hold.
        s.Text1[3]->setText(QStringLiteral("-32768"));
        // START 3 itself still fits in 16 bits, whose lowest value is -32768; the END value one
        // below it is what makes the save fail.
        QCOMPARE(endText(s, 2), QStringLiteral("-32769"));
    }
    QTest::mouseClick(s.Command4, Qt::LeftButton);

    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile salvare gli indici nel file %1:\n").arg(QDir::toNativeSeparators(blocked))),
             qPrintable(text));
    // The path is known only once the fixture has made its folder, so the data row carries a
    // placeholder.
    afterwards.replace(QStringLiteral("<start>"), QDir::toNativeSeparators(startPath));
    QVERIFY2(text.endsWith(QStringLiteral("\n\n") + afterwards), qPrintable(text));
    if (fault != u"range") {
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(readBytes(blocked + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }
    if (fault == u"end") {
        // START was written before END failed, so the new values 20 and 30 are on disk and in
        // column 1, while column 2 keeps what was loaded.
        QCOMPARE(readBytes(startPath), numbers({1, 20, 30, 37, 49, 61, 73, 85, 97, 109}));
        QCOMPARE(fx.module.TipoListA[2][1], int16_t(20));
        QCOMPARE(fx.module.TipoListA[3][1], int16_t(30));
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(fx.module.TipoListA[i][2], loaded[i][2]);
    } else {
        // Neither column may change here. For "range" the START file must be untouched as well,
        // which means the END values are checked before anything is written.
        QCOMPARE(fx.module.TipoListA, loaded);
        if (fault == u"range")
            QCOMPARE(readBytes(startPath), oldStart);
        QCOMPARE(readBytes(endPath), oldEnd);
    }
}

// Follows saved indices into the main window, which shares the module with the setup window, and
// then back from the files into a second setup window. The small archive begins with two images
// per type, so type 2 starts at 5 and type 7 covers 15 to 16.
void TestSetupIndices::roundTripToMainWindow()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 30);
    // START 2 typed as 8 makes END 1 7, and START 3 typed as 20 makes END 2 19. END 3 stays 8, so
    // type 3 is stored as 20 to 8, a range that holds no image.
    const QList<int16_t> savedStarts{1, 3, 8, 20, 9, 11, 13, 15, 17, 19};
    const QList<int16_t> savedEnds{2, 7, 19, 8, 10, 12, 14, 16, 18, 20};
    {
        // Owned by this block, so the window is gone before the files are read and a second one is
        // opened.
        const std::unique_ptr<Form2> setup = openSetupWindow(fx);
        Form2& s = *setup;
        loadArchiveA(s, folder);
        typeInto(s.Text1[2], QStringLiteral("8"));
        typeInto(s.Text1[3], QStringLiteral("20"));

        // Edits reach the main window only through a save.
        f.PickTileType(2);
        QCOMPARE(f.Label10[0]->text(), QStringLiteral("5"));
        f.PickStripTile(11);
        // Strip position 11 counts from the type's first image: 5 + 11 = 16, which lies in type 7.
        QCOMPARE(fx.module.SelectedImage, int16_t(16));
        QCOMPARE(fx.module.SelectedType, int16_t(7));

        QTest::mouseClick(s.Command4, Qt::LeftButton);
        f.PickTileType(2);
        // Checks the picture as well as the number under it, since the two could drift apart.
        QCOMPARE(f.Image5[0]->picture().pixel(0, 0), colourOf(8));
        QCOMPARE(f.Label10[0]->text(), QStringLiteral("8"));
        f.PickStripTile(11);
        QCOMPARE(fx.module.SelectedImage, int16_t(19));
        // Now 8 + 11 = 19. That image lies both in type 2 (8 to 19) and in type 9 (19 to 20), and
        // the lower type is expected.
        QCOMPARE(fx.module.SelectedType, int16_t(2));
        fx.module.SelectedImage = 3;
        f.FindImageType();
        // Image 3 lies in type 1, which now runs from 3 to 7.
        QCOMPARE(fx.module.SelectedType, int16_t(1));
    }
    QCOMPARE(number_file::read(folder + QStringLiteral("/indiceliststart.txt"), 10).values, savedStarts);
    QCOMPARE(number_file::read(folder + QStringLiteral("/indicelistend.txt"), 10).values, savedEnds);

    // A new opening reads the saved files back.
    fx.module.TipoListA = TipoList{};
    const std::unique_ptr<Form2> again = openSetupWindow(fx);
    loadArchiveA(*again, folder);
    QCOMPARE(startText(*again, 3), QStringLiteral("20"));
    QCOMPARE(endText(*again, 2), QStringLiteral("19"));
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(fx.module.TipoListA[i][1], savedStarts[i - 1]);
        QCOMPARE(fx.module.TipoListA[i][2], savedEnds[i - 1]);
    }
    // The main window needs no extra call after the reload; picking the type is enough to show the
    // new start.
    f.PickTileType(3);
    QCOMPARE(f.Label10[0]->text(), QStringLiteral("20"));
}

QTEST_MAIN(TestSetupIndices)
#include "test_setup_indices.moc"
