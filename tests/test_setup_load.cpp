/*
 * Sets a folder in the setup window, clicks a load button, then checks what reached the main
 * window's image lists, the START and END tables, the labels and the load report. A fixture built
 * inside each test ties the setup window, the main form and their common module state together, so
 * a load started in one can be read back in the others. Some tests write a folder into a temporary
 * directory, others use the fixture's archives of 120 images. The folder is set before the button
 * is clicked, because the load works from the names listed at that moment.
 */
#include "support/editor_fixture.h"
#include "support/setup_fixture.h"

#include "platform/dir_list_box.h"
#include "platform/file_list_box.h"
#include "platform/image_box.h"
#include "tile_library_setup/form2.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// Loading a folder into archive A or B from the setup window, and what the main window shows of it.
class TestSetupLoad : public QObject {
    Q_OBJECT
private slots:
    void loadMixedFolder();
    void fileNamesShowAsSpelled();
    void placeholderTakesTheArchiveSize();
    void loadMissingAndShortIndexFiles();
    void loadWithoutTileBitmaps();
    void loadFromVanishedFolder();
    void typeIcons_data();
    void typeIcons();
    void loadSwitchesMainWindowArchive();
    void loadShowsHourglassWithoutEventLoop();
    void folderChangeAfterLoad();
};

// Covers which names count as tiles. Of the five picture-like names, a.bmp, c.BMP and e.bmp take
// the indices 1, 2 and 3; d.Bmp is passed over because its extension is neither all lower nor all
// upper case. The index values stay within 1 to 3, so the unreadable e.bmp is the one entry in the
// report.
void TestSetupLoad::loadMixedFolder()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    writeTile(folder + QStringLiteral("/a.bmp"), 1);
    writeText(folder + QStringLiteral("/b.txt"), "not a picture");
    writeTile(folder + QStringLiteral("/c.BMP"), 2);
    writeTile(folder + QStringLiteral("/d.Bmp"), 3);
    writeText(folder + QStringLiteral("/e.bmp"), "a tile name, no picture");
    writeText(folder + QStringLiteral("/indicelistend.txt"), numbers({1, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
    writeText(folder + QStringLiteral("/indiceliststart.txt"), numbers({1, 2, 3, 3, 3, 3, 3, 3, 3, 3}));

    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    s.Dir1->setPath(folder);
    // The file list holds the seven files whatever their type; choosing the tiles among them is
    // left to the load.
    QCOMPARE(s.File1->listCount(), 7);
    QTest::mouseClick(s.Command1, Qt::LeftButton);

    const ImageList& list = fx.form->ImageList1;
    QCOMPARE(list.Count(), int16_t(3));
    QCOMPARE(list.Picture(1).pixel(0, 0), colourOf(1));
    // Image 2 comes from c.BMP, the third file in the list: b.txt uses up a file position but no
    // image index.
    QCOMPARE(list.Picture(2).pixel(0, 0), colourOf(2));
    // e.bmp keeps its place with the placeholder, of the archive's size.
    QCOMPARE(list.Picture(3), picture_file::placeholder(QSize(49, 41)));
    QCOMPARE(s.ImageCount, int16_t(3));
    QCOMPARE(loadReport(fx), QStringList{QStringLiteral("- in %1 questi file non contengono un'immagine leggibile: e.bmp "
                                                            "(il contenuto non è un'immagine di un formato noto)")
                                             .arg(QDir::toNativeSeparators(folder))});
    QCOMPARE(s.Label2->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/indiceliststart.txt"));
    // The load leaves the START file as the current file. Clicking a picture further down empties
    // CurrentFile again, while Label3 goes on to name the clicked file.
    QCOMPARE(s.CurrentFile, folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    QCOMPARE(s.Label14[1]->text(), folder + QStringLiteral("/indicelistend.txt"));
    QCOMPARE(s.Image1->picture(), list.Picture(1));
    QCOMPARE(s.Image2->picture(), list.Picture(1));
    QVERIFY(s.Command4->isEnabled());
    QVERIFY(s.Command2[0]->isVisible());
    QVERIFY(s.Command1->isEnabled());

    // The preview reads the clicked file; its label shows the file position, not the image index.
    clickFileEntry(s, QStringLiteral("c.BMP"));
    QCOMPARE(s.Label1->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/c.BMP"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
    QCOMPARE(s.CurrentFile, QString());
    // Emptied by hand so that the click on b.txt has to write the image count back; otherwise the
    // 3 left by the load would satisfy the check.
    s.Label2->setText(QString());
    clickFileEntry(s, QStringLiteral("b.txt"));
    QCOMPARE(s.Label1->text(), QStringLiteral("2"));
    QCOMPARE(s.Label2->text(), QStringLiteral("3"));
    QCOMPARE(s.Label3->text(), folder + QStringLiteral("/b.txt"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
    // A tile name that holds no picture leaves the preview as it was, too.
    clickFileEntry(s, QStringLiteral("e.bmp"));
    QCOMPARE(s.Image1->picture().pixel(0, 0), colourOf(2));
}

// Guards the labels that show paths against markup in file names. A QLabel left at its default
// format guesses from the text, so a file called "<b>a.bmp" would lose its "<b>" on screen.
void TestSetupLoad::fileNamesShowAsSpelled()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    const QString name = QStringLiteral("<b>a.bmp");  // a name holds no slash
    // Checks the premise: if Qt did not take this name for rich text, the test would prove
    // nothing.
    QVERIFY(Qt::mightBeRichText(name));
    writeTile(folder + u'/' + name, 1);
    writeArchiveA(folder, 2);

    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    s.Dir1->setPath(folder);
    clickFileEntry(s, name);
    QCOMPARE(s.Label3->text(), folder + u'/' + name);
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/indiceliststart.txt"));
    for (const QLabel* label : {s.Label3, s.Label14[0], s.Label14[1]})
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestSetupLoad::placeholderTakesTheArchiveSize()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    // The first tile name holds no picture: the archive's size is known only from a later file.
    writeText(folder + QStringLiteral("/a.bmp"), "no picture");
    // 60 x 50 differs from the 49 x 41 of the other test tiles, so a placeholder of this size can
    // only have got it from b.bmp.
    QImage big(60, 50, QImage::Format_RGB32);
    big.fill(QColor(10, 120, 30));
    QVERIFY(big.save(folder + QStringLiteral("/b.bmp"), "BMP"));
    writeText(folder + QStringLiteral("/c.bmp"), "no picture either");

    Form2& s = *fx.setup;
    loadArchiveA(s, folder);
    const ImageList& list = fx.form->ImageList1;
    QCOMPARE(list.Count(), int16_t(3));
    // Image 1 comes before the file that settles the size and still has it, so placeholders cannot
    // be given their final size while the names are walked once in order.
    QCOMPARE(list.Picture(1), picture_file::placeholder(QSize(60, 50)));
    QCOMPARE(list.Picture(2).size(), QSize(60, 50));
    QCOMPARE(list.Picture(3), picture_file::placeholder(QSize(60, 50)));
}

void TestSetupLoad::loadMissingAndShortIndexFiles()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("archivio_A1"));
    for (int n = 1; n <= 4; ++n)
        writeTile(QStringLiteral("%1/%2.bmp").arg(folder).arg(n), n);
    // Three values, no END file, and an upper-case name that is matched without regard to case.
    writeText(folder + QStringLiteral("/INDICELISTSTART.TXT"), numbers({1, 2, 4}));
    // Fills both columns with 9 beforehand. A value the load failed to reset would show up as 9
    // where 0 is expected, both in the seven START rows the short file leaves out and in the whole
    // END column.
    fx.module.TipoListA = tipoOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

    Form2& s = *fx.setup;
    loadArchiveA(s, folder);
    QCOMPARE(s.Label14[0]->text(), folder + QStringLiteral("/INDICELISTSTART.TXT"));
    QCOMPARE(s.Label14[1]->text(), folder + QStringLiteral("/indicelistend.txt"));
    QCOMPARE(fx.module.TipoListA, tipoOf({1, 2, 4, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const QString shown = QDir::toNativeSeparators(folder);
    // The report lists the START file before the END file. A file that was found appears with its
    // spelling on disk, a missing one with the lower-case name that was looked for.
    QCOMPARE(loadReport(fx), (QStringList{QStringLiteral("- il file %1/INDICELISTSTART.TXT contiene solo 3 valori su 10").arg(shown),
                                          QStringLiteral("- manca il file %1/indicelistend.txt").arg(shown)}));
    const QStringList starts = {"1", "2", "4", "0", "0", "0", "0", "0", "0", "0"};
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(startText(s, k), starts[k]);
        QCOMPARE(endText(s, k), QStringLiteral("0"));
    }
    // The first START of 0 stops the icons before the switch.
    QCOMPARE(fx.form->Image4[2]->picture().pixel(0, 0), colourOf(4));
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
}

// An archive with valid index files but no tiles. The tables are filled from the files, the views
// stay empty, and the main window still changes to archive B, because no START is 0.
void TestSetupLoad::loadWithoutTileBitmaps()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("tiles_B7"));
    writeText(folder + QStringLiteral("/readme.txt"), "x");
    writeText(folder + QStringLiteral("/indiceliststarttrs.txt"), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    writeText(folder + QStringLiteral("/indicelistendtrs.txt"), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const QImage icon0 = fx.form->Image4[0]->picture();

    Form2& s = *fx.setup;
    QVERIFY(showOnScreen(s));
    loadArchiveB(s, folder);
    QCOMPARE(fx.form->ImageList2.Count(), int16_t(0));
    QCOMPARE(s.Label2->text(), QStringLiteral("0"));
    QVERIFY(!s.Image1->hasPicture());
    QVERIFY(!s.Image2->hasPicture());
    // The index files are read all the same; with no image the rows empty themselves.
    QCOMPARE(fx.module.TipoListB[10][1], int16_t(10));
    QCOMPARE(startText(s, 4), QString());
    // Only the START field of a row empties when there is no image to show; the END field keeps
    // the value read from the file, here 5 for the fifth row.
    QCOMPARE(endText(s, 4), QStringLiteral("5"));
    QCOMPARE(fx.form->Image4[0]->picture(), icon0);
    QVERIFY(fx.form->Option4->isChecked());

    // Both views stay empty and say so.
    QTest::mouseClick(s.Image2, Qt::LeftButton);
    QCOMPARE(s.Label4->text(), QStringLiteral("0"));
    QCOMPARE(s.Label5->text(), QString());
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    for (int k = 0; k < 6; ++k)
        QVERIFY(!s.Image3[k]->hasPicture());
}

void TestSetupLoad::loadFromVanishedFolder()
{
    SetupFixture fx;
    QTemporaryDir root;
    const QString folder = writeArchiveA(root.filePath(QStringLiteral("archivio_A1")), 3);
    Form2& s = *fx.setup;
    // Must run while the folder still exists: it fills the file list, and the load later goes by
    // those names although the files are gone.
    s.Dir1->setPath(folder);
    QVERIFY(QDir(folder).removeRecursively());
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    // The listed tile names keep their places; the index values are 0.
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(3));
    // With no readable tile to take a size from, the placeholders are 49 x 41.
    QCOMPARE(fx.form->ImageList1.Picture(2), picture_file::placeholder(QSize(49, 41)));
    QCOMPARE(fx.module.TipoListA, TipoList{});
    // The wait cursor has to be taken back even when nothing could be read, or it would stay over
    // the whole application.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    const QString shown = QDir::toNativeSeparators(folder);
    QCOMPARE(loadReport(fx), (QStringList{QStringLiteral("- in %1 questi file non contengono un'immagine leggibile: t01.bmp (il file non esiste), "
                                                         "t02.bmp (il file non esiste), t03.bmp (il file non esiste)").arg(shown),
                                          QStringLiteral("- manca il file %1/indiceliststart.txt").arg(shown),
                                          QStringLiteral("- manca il file %1/indicelistend.txt").arg(shown)}));
}

// Rows for typeIcons, which Qt Test pairs with this function by the _data suffix. The starts are
// what the file holds, the fields what the setup window makes of them, and the two can differ: a
// first START of 3 shows as 1 and 500 shows as 120, the number of images.
void TestSetupLoad::typeIcons_data()
{
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QList<int>>("iconImages");  // per icon: image index shown, 0 = kept its picture
    QTest::addColumn<bool>("switches");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("all ten") << QList<int>{1, 13, 25, 37, 49, 61, 73, 85, 97, 109}
                             << QList<int>{1, 13, 25, 37, 49, 61, 73, 85, 97, 109} << true
                             << QStringList{"1", "13", "25", "37", "49", "61", "73", "85", "97", "109"};
    QTest::newRow("START of 0 for type 6") << QList<int>{1, 13, 25, 37, 49, 61, 0, 85, 97, 109}
                                           << QList<int>{1, 13, 25, 37, 49, 61, 0, 0, 0, 0} << false
                                           << QStringList{"1", "13", "25", "37", "49", "61", "0", "85", "97", "109"};
    // The 0 in third place ends the icon updates, so the icons from there on keep their pictures
    // and the main window stays on archive A. The fields are still filled for all ten rows.
    QTest::newRow("3, 9, 0, 500") << QList<int>{3, 9, 0, 500, 60, 70, 80, 90, 100, 110}
                                  << QList<int>{3, 9, 0, 0, 0, 0, 0, 0, 0, 0} << false
                                  << QStringList{"1", "9", "0", "120", "60", "70", "80", "90", "100", "110"};
    // Unlike 0, a START such as 500 or -4 skips just its own icon. The third icon still gets image
    // 9, and the change to archive B goes ahead.
    QTest::newRow("a START naming no image") << QList<int>{3, 500, 9, -4, 60, 70, 80, 90, 100, 110}
                                             << QList<int>{3, 0, 9, 0, 60, 70, 80, 90, 100, 110} << true
                                             << QStringList{"1", "120", "9", "-4", "60", "70", "80", "90", "100", "110"};
}

// Archive B of 120 images loaded while the main window shows archive A.
void TestSetupLoad::typeIcons()
{
    QFETCH(QList<int>, starts);
    QFETCH(QList<int>, iconImages);
    QFETCH(bool, switches);
    QFETCH(QStringList, fields);
    SetupFixture fx;
    const QString folder = fx.path(QStringLiteral("BMP/archivio_B1"));
    Form2& s = *fx.setup;
    s.Dir1->setPath(folder);
    // The fields hold other text before the load, so every assignment runs the row rules.
    QTest::mouseClick(s.Command3, Qt::LeftButton);
    writeText(folder + QStringLiteral("/indiceliststarttrs.txt"), numbers(starts));
    // The first load may have moved the main window to archive B. Going back to A makes the second
    // load's switch, or its absence, visible.
    fx.form->Option3->setChecked(true);
    fx.module.ActiveArchive = 0;
    QList<QImage> before;
    for (ImageBox* icon : fx.form->Image4) {
        // Marks the icons with a picture of their own, so that one the load leaves alone can be
        // told from one it sets.
        icon->setPicture(tile(99));
        before << icon->picture();
    }

    QTest::mouseClick(s.Command3, Qt::LeftButton);
    for (int k = 0; k < 10; ++k) {
        // The table and the icons use the value as read from the file, even where the field shows
        // a corrected one: with a START of 3 in the first row the field says 1, but the icon shows
        // image 3.
        QCOMPARE(fx.module.TipoListB[k + 1][1], int16_t(starts[k]));
        QCOMPARE(startText(s, k), fields[k]);
        if (iconImages[k] == 0)
            QCOMPARE(fx.form->Image4[k]->picture(), before[k]);
        else
            QCOMPARE(fx.form->Image4[k]->picture(), fx.form->ImageList2.Picture(iconImages[k]));
    }
    QCOMPARE(fx.form->Option4->isChecked(), switches);
    QCOMPARE(fx.form->Option3->isChecked(), !switches);
    QCOMPARE(fx.module.ActiveArchive, int16_t(switches ? 1 : 0));
}

void TestSetupLoad::loadSwitchesMainWindowArchive()
{
    SetupFixture fx;
    Form1& f = *fx.form;
    Form2& s = *fx.setup;
    // toggled is emitted only when the state really changes, so a count of 0 means that the option
    // was not touched or was already on.
    QSignalSpy switchedToA(f.Option3, &QRadioButton::toggled);
    QSignalSpy switchedToB(f.Option4, &QRadioButton::toggled);

    // Archive A while A shows: no switch runs, the strip and the picked tile stay.
    f.FillStripFrom(1);
    fx.module.SelectedImage = 5;
    f.Frame9->show();
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
    QVERIFY(f.Frame9->isHidden());
    QCOMPARE(switchedToA.count(), 0);
    QCOMPARE(fx.module.ActiveArchive, int16_t(0));
    QCOMPARE(fx.module.SelectedImage, int16_t(5));
    QVERIFY(f.Image5[0]->hasPicture());
    QCOMPARE(f.Image4[3]->picture(), f.ImageList1.Picture(fx.module.TipoListA[4][1]));

    // Archive B: the option goes on, with its switch, and the main window shows archive B.
    loadArchiveB(s, fx.path(QStringLiteral("BMP/archivio_B1")));
    QCOMPARE(switchedToB.count(), 1);
    QCOMPARE(switchedToB.at(0).at(0).toBool(), true);
    QVERIFY(f.Option4->isChecked());
    QVERIFY(!f.Option3->isChecked());
    QCOMPARE(fx.module.ActiveArchive, int16_t(1));
    for (int t = 0; t < 10; ++t)
        QCOMPARE(f.Image4[t]->picture(), f.ImageList2.Picture(fx.module.TipoListB[t + 1][1]));
    // Loading B leaves the images of archive A in place.
    QCOMPARE(f.ImageList1.Count(), int16_t(120));
}

// Checks that the load runs in one go under the wait cursor. A zero timer fires only once the
// event loop runs, so a timer still pending while a field changes shows that the load has not let
// other events in.
void TestSetupLoad::loadShowsHourglassWithoutEventLoop()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    s.Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
    bool timerFired = false;
    QTimer::singleShot(0, &s, [&] { timerFired = true; });
    QList<bool> hourglass, eventLoopRan;
    // Text1[5] changes in the middle of the load, which gives the test a look inside it.
    // overrideCursor() is null when no cursor is set, hence the test before shape().
    connect(s.Text1[5], &QLineEdit::textChanged, &s, [&] {
        hourglass << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        eventLoopRan << timerFired;
    });
    QTest::mouseClick(s.Command1, Qt::LeftButton);
    // Without a recorded change the two list comparisons below would compare empty lists and pass.
    QVERIFY(!hourglass.isEmpty());
    QCOMPARE(hourglass, QList<bool>(hourglass.size(), true));
    QCOMPARE(eventLoopRan, QList<bool>(eventLoopRan.size(), false));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // Lets the event loop run at last; the timer firing now proves that it was pending all along.
    QTRY_VERIFY(timerFired);
}

// Choosing another folder resets the setup window only: the first row goes back to 1, the other
// rows and the previews empty, and the buttons that need a load go away. The loaded table, the
// images and the count of 120 stay until the next load.
void TestSetupLoad::folderChangeAfterLoad()
{
    SetupFixture fx;
    Form2& s = *fx.setup;
    loadArchiveA(s, fx.path(QStringLiteral("BMP/archivio_A1")));
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    QVERIFY(s.Image3[0]->hasPicture());
    const TipoList loaded = fx.module.TipoListA;

    s.Dir1->setPath(fx.path(QStringLiteral("BMP")));
    QCOMPARE(startText(s, 0), QStringLiteral("1"));
    QCOMPARE(endText(s, 0), QStringLiteral("1"));
    for (int k = 1; k < 10; ++k) {
        QCOMPARE(startText(s, k), QString());
        QCOMPARE(endText(s, k), QString());
    }
    QCOMPARE(s.Label2->text(), QStringLiteral("120"));
    QVERIFY(!s.Image1->hasPicture());
    QVERIFY(!s.Image2->hasPicture());
    for (int k = 0; k < 6; ++k) {
        QVERIFY(!s.Image3[k]->hasPicture());
        QCOMPARE(s.Label6[k]->text(), QString());
    }
    QCOMPARE(s.Label14[0]->text(), QString());
    QVERIFY(!s.Command4->isEnabled());
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false if just its window were not shown.
    QVERIFY(s.Command2[0]->isHidden());
    QVERIFY(s.Command2[1]->isHidden());
    QCOMPARE(fx.module.TipoListA, loaded);
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(120));
}

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// slots to be found and linked.
QTEST_MAIN(TestSetupLoad)
#include "test_setup_load.moc"
