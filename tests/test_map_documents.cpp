/*
 * Runs the commands that start, open, save and print a map, and checks the board, the cell table,
 * the counters, the files and the messages they leave. Tests work on a fresh EditorFixture, which
 * holds the form and its module and stands in for the dialogs: answers are queued before a command
 * runs, and what it showed is read afterwards. A map is a pair of files, a picture and a text file
 * of 170 x 20 cell values named after it. Most tests therefore spoil the state on purpose first,
 * so that a value found later must come from the command.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"

#include "platform/image_box.h"
#include "platform/picture_box.h"
#include "platform/program_paths.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

namespace {

using CellTable = decltype(Module1::CellTable);

// Tiles on a few cells, drawn and committed as a placement leaves them, and a table that also holds
// attributes the editor never writes itself.
void makeMap(EditorFixture& fx)
{
    Form1& f = *fx.form;
    // First, last and a middle cell. The value n * 100 + a names its own place, so a shifted table
    // shows at once: cell 57, attribute 2 holds 5702. The largest, 17020, still fits 16 bits.
    for (int n : {1, 57, 170}) {
        const double cx = fx.module.CellX[n] + fx.module.BoardOffsetX;
        const double cy = fx.module.CellY[n] + fx.module.BoardOffsetY;
        f.Picture1->surface().drawItem(f.ImageList1, n % 100 + 1, cx - 360, cy - 322);
        for (int a = 1; a <= 20; ++a)
            fx.module.CellTable[n][a] = int16_t(n * 100 + a);
    }
    f.Picture1->surface().commit();
    f.Picture1->surface().box(100, 100, 3000, 2000, Qt::red);
    // The two ends of the 16-bit range, in a cell that gets no tile, so that saving and reading
    // are tried at the limits.
    fx.module.CellTable[2][1] = -32768;
    fx.module.CellTable[2][20] = 32767;
}

void fillTable(Module1& m, int16_t value)
{
    // Cells and attributes count from 1; entries with index 0 are left as they are.
    for (int n = 1; n <= 170; ++n)
        for (int a = 1; a <= 20; ++a)
            m.CellTable[n][a] = value;
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are listed too, so a temporary or backup file left by a command would show up
    // in a comparison.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The 3400 values of a cell file in which value k (from 0) is 1000 + k, with the line at `faultAt`
// replaced by `fault` and the file cut after `length` lines.
QByteArray cellFileText(int length, int faultAt = -1, const QByteArray& fault = {})
{
    QByteArray out;
    for (int k = 0; k < length; ++k) {
        // With the default faultAt of -1 no line matches and the file is sound. Lengths here stay
        // below 20000, so value k is simply 1000 + k, and a complete file ends with 4399.
        out += k == faultAt ? fault : QByteArray::number(1000 + k % 20000);
        out += "\r\n";
    }
    return out;
}

int16_t& attribute(Module1& m, int k)
{
    // Turns a place in the file into a cell and an attribute, both from 1. For k = 45 that is 45 /
    // 20 + 1 = cell 3 and 45 % 20 + 1 = attribute 6; k = 3399 gives cell 170, attribute 20.
    return m.CellTable[k / 20 + 1][k % 20 + 1];
}

}  // namespace

// New, open, save as and print of a map.
class TestMapDocuments : public QObject {
    Q_OBJECT
private slots:
    void dialogSettings();
    void cancelledDialogs_data();
    void cancelledDialogs();
    void saveAndOpen_data();
    void saveAndOpen();
    void cellFileFaults_data();
    void cellFileFaults();
    void pictureThatIsNoPicture_data();
    void pictureThatIsNoPicture();
    void writeFailures_data();
    void writeFailures();
    void openKeepsCounters();
    void newMapResets();
    void newMapModes();
    void newMapKeepsBoardSize();
    void undoAfterOpenMap();
    void undoAfterNewMap_data();
    void undoAfterNewMap();
    void print_data();
    void print();
};

void TestMapDocuments::dialogSettings()
{
    // No answers are queued, so the three dialogs count as cancelled; the fixture still records
    // the settings they were opened with.
    EditorFixture fx;
    Form1& f = *fx.form;
    f.OpenMap();
    f.SaveMapAs();
    f.PrintBoard();
    QCOMPARE(fx.dialogs.openShown.size(), 1);
    QCOMPARE(fx.dialogs.saveShown.size(), 1);
    for (const CommonDialog::FileSettings& s : {fx.dialogs.openShown[0], fx.dialogs.saveShown[0]}) {
        // Checked before the paths are compared, because canonicalFilePath is empty for a path
        // that does not exist, and two empty paths would match.
        QVERIFY(QFileInfo(s.initialFolder).isDir());
        QCOMPARE(QFileInfo(s.initialFolder).canonicalFilePath(), QFileInfo(fx.path("Archivio")).canonicalFilePath());
        QCOMPARE(s.fileName, QStringLiteral(".bmp"));
        QCOMPARE(s.filter, QStringLiteral("Image Files(*.bmp)|*.bmp|All Files(*.*)|*.*"));
        QCOMPARE(s.flags, 2050);
    }
    QCOMPARE(fx.dialogs.printerFlagsShown, QList<int>{0x10000C});
}

void TestMapDocuments::cancelledDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("hidesSubMenu");
    QTest::newRow("open") << "open" << true;
    QTest::newRow("save") << "save" << true;
    QTest::newRow("print") << "print" << false;
}

// Takes a copy of all that a command could change, runs it with no answer queued and expects the
// copies to match. The sole difference allowed is Frame9, which opening and saving hide even when
// the dialog is cancelled.
void TestMapDocuments::cancelledDialogs()
{
    QFETCH(QString, command);
    QFETCH(bool, hidesSubMenu);
    EditorFixture fx;
    Form1& f = *fx.form;
    makeMap(fx);
    fx.module.MapInfoPath = QStringLiteral("earlier.Txt");
    f.Frame9->show();
    const QImage board = boardImage(f);
    const QImage picture = f.Picture1->surface().picture();
    const CellTable table = fx.module.CellTable;
    const QStringList archive = folderEntries(fx.path("Archivio"));

    if (command == u"open")
        f.OpenMap();
    else if (command == u"save")
        f.SaveMapAs();
    else
        f.PrintBoard();

    QCOMPARE(boardImage(f), board);
    QCOMPARE(f.Picture1->surface().picture(), picture);
    QVERIFY(fx.module.CellTable == table);
    QCOMPARE(fx.module.MapInfoPath, QStringLiteral("earlier.Txt"));
    QCOMPARE(folderEntries(fx.path("Archivio")), archive);
    // The form is not shown in this test, so isVisible would be false either way; isHidden tells
    // whether the frame itself was hidden.
    QCOMPARE(f.Frame9->isHidden(), hidesSubMenu);
    QVERIFY(fx.dialogs.messages.isEmpty());
}

// The cell file takes the picture's name with ".bmp" replaced by ".Txt" wherever it occurs in the
// file name, but not in the folder's. The match is case-sensitive; where nothing is replaced,
// ".Txt" is added, so "campo.BMP" gives "campo.BMP.Txt".
void TestMapDocuments::saveAndOpen_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("cells");
    QTest::newRow("campo.bmp") << "campo.bmp" << "campo.Txt";
    QTest::newRow("offered name") << ".bmp" << ".Txt";
    QTest::newRow("twice") << "a.bmp.b.bmp" << "a.Txt.b.Txt";
    QTest::newRow("folder holds .bmp") << "x.bmp/campo.bmp" << "x.bmp/campo.Txt";
    QTest::newRow("upper case") << "campo.BMP" << "campo.BMP.Txt";
    QTest::newRow("no extension") << "campo" << "campo.Txt";
}

void TestMapDocuments::saveAndOpen()
{
    QFETCH(QString, picture);
    QFETCH(QString, cells);
    EditorFixture fx;
    Form1& f = *fx.form;
    // The folder has to exist for the row that saves into it; the other rows ignore it.
    QDir(fx.path("Archivio")).mkpath(QStringLiteral("x.bmp"));
    const QString picturePath = fx.path("Archivio/" + picture);
    const QString cellPath = fx.path("Archivio/" + cells);
    makeMap(fx);
    const QImage board = boardImage(f);
    const QImage boardPicture = f.Picture1->surface().picture();
    const CellTable table = fx.module.CellTable;

    fx.dialogs.saveAnswers << picturePath;
    f.SaveMapAs();
    QVERIFY(fx.dialogs.messages.isEmpty());
    QCOMPARE(fx.module.MapInfoPath, cellPath);
    // Saving changes neither the board nor the table.
    QCOMPARE(f.Picture1->surface().picture(), boardPicture);
    QVERIFY(fx.module.CellTable == table);

    const QByteArray bitmap = readBytes(picturePath);
    QVERIFY(bitmap.startsWith("BM"));
    // In a BMP file the 16 bits at offset 28 are the bits per pixel. The format is checked
    // whatever the name, also for "campo" with no extension.
    QCOMPARE(qFromLittleEndian<quint16>(bitmap.constData() + 28), quint16(24));
    const QByteArray cellBytes = readBytes(cellPath);
    QCOMPARE(cellBytes.count("\r\n"), 3400);
    QVERIFY(!cellBytes.contains("\n\n") && !cellBytes.contains(' '));
    // Cell n, attribute a stands at line (n - 1) * 20 + (a - 1), counted from 0: cell 2, attribute
    // 20 is 20 + 19 = 39. Splitting at the line feed leaves the carriage return on each line.
    const QList<QByteArray> lines = cellBytes.split('\n');
    QCOMPARE(lines[0], QByteArray("101\r"));        // cell 1, attribute 1
    QCOMPARE(lines[20], QByteArray("-32768\r"));    // cell 2, attribute 1
    QCOMPARE(lines[39], QByteArray("32767\r"));     // cell 2, attribute 20
    QCOMPARE(lines[3399], QByteArray("17020\r"));   // cell 170, attribute 20

    // Board, table and path are wiped first; otherwise the comparisons after OpenMap would pass
    // even if it read nothing.
    f.NewMap();
    QVERIFY(boardImage(f) != board);
    fx.module.MapInfoPath.clear();
    fx.dialogs.openAnswers << picturePath;
    f.OpenMap();
    QCOMPARE(fx.module.MapInfoPath, cellPath);
    QCOMPARE(boardImage(f), board);
    // The surface's own picture must match as well, not just what boardImage returns.
    QCOMPARE(f.Picture1->surface().picture().convertToFormat(QImage::Format_RGB32), board);
    QVERIFY(fx.module.CellTable == table);

    // Attributes the editor never writes itself survive a load and a save.
    const QString again = fx.path("Archivio/again.bmp");
    fx.dialogs.saveAnswers << again;
    f.SaveMapAs();
    // Equal bytes after a second save show that neither reading nor writing alters a value or a
    // pixel.
    QCOMPARE(readBytes(fx.path("Archivio/again.Txt")), cellBytes);
    QCOMPARE(readBytes(again), bitmap);
}

void TestMapDocuments::cellFileFaults_data()
{
    // "<none>": no cell file; "<folder>": a folder in its place; "<loop>": a link to itself
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("readCount");  // attributes that take the file's values
    QTest::addColumn<int>("zeroAt");     // an attribute that reads as 0, -1 none
    QTest::addColumn<QString>("fault");  // what the message says of the file, "" no message
    QTest::newRow("complete") << cellFileText(3400) << 3400 << -1 << "";
    QTest::newRow("longer") << cellFileText(3500) << 3400 << -1 << "";
    // A value that is no number does not stop the reading: it is stored as 0 and the remaining
    // values follow, so all 3400 count as read.
    QTest::newRow("letters") << cellFileText(3400, 45, "abc") << 3400 << 45 << "contiene valori che non sono numeri.";
    QTest::newRow("short") << cellFileText(1234) << 1234 << -1 << "è incompleto.";
    QTest::newRow("empty") << QByteArray() << 0 << -1 << "è incompleto.";
    // A number outside 16 bits does stop it. The fault is at k = 700, so 700 values were stored,
    // and the message, which counts from 1, names number 701.
    QTest::newRow("above range") << cellFileText(3400, 700, "32768") << 700 << -1
                                 << "è incompleto: il valore n. 701 è fuori dall'intervallo -32768..32767.";
    QTest::newRow("below range") << cellFileText(3400, 0, "-40000") << 0 << -1
                                 << "è incompleto: il valore n. 1 è fuori dall'intervallo -32768..32767.";
    // Too long for any built-in integer type, and still reported as out of range rather than as no
    // number. Being the last value, it leaves 3399 read.
    QTest::newRow("huge number") << cellFileText(3400, 3399, "99999999999999999999999") << 3399 << -1
                                 << "è incompleto: il valore n. 3400 è fuori dall'intervallo -32768..32767.";
    QTest::newRow("missing") << QByteArray("<none>") << 0 << -1 << "manca.";
    QTest::newRow("a folder in its place") << QByteArray("<folder>") << 0 << -1 << "non si può leggere: al posto del file c'è una cartella.";
    QTest::newRow("a link to itself") << QByteArray("<loop>") << 0 << -1
                                      << "non si può leggere: è un collegamento simbolico che rimanda a se stesso.";
    // A picture's bytes without a line end: one field that is no number, then the file's end.
    QTest::newRow("no number file") << QByteArray("BM").append(60, '\0') << 1 << 0 << "è incompleto.";
}

void TestMapDocuments::cellFileFaults()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, readCount);
    QFETCH(int, zeroAt);
    QFETCH(QString, fault);
    EditorFixture fx;
    Form1& f = *fx.form;
    const QString cellPath = fx.path("Archivio/campo.Txt");
    if (contents == "<folder>")
        QVERIFY(QDir().mkpath(cellPath));
    else if (contents == "<loop>")
        QVERIFY(QFile::link(cellPath, cellPath));
    else if (contents != "<none>")
        writeText(cellPath, contents);
    // The file's values start at 1000, so -7 cannot come from it and marks each attribute that was
    // not overwritten.
    fillTable(fx.module, -7);
    fx.dialogs.openAnswers << fx.path("Archivio/campo.bmp");
    f.OpenMap();
    for (int k = 0; k < 3400; ++k) {
        // In the "short" row k = 1233 must hold 2233, the last value read, and k = 1234 still -7.
        // In the "letters" row k = 45 must be 0 and its neighbours 1044 and 1046.
        const int16_t expected = k == zeroAt ? 0 : (k < readCount ? int16_t(1000 + k) : int16_t(-7));
        if (attribute(fx.module, k) != expected)
            QFAIL(qPrintable(QStringLiteral("attribute %1: %2, expected %3").arg(k).arg(attribute(fx.module, k)).arg(expected)));
    }
    // Rows with no fault must raise no message at all, a file that is too long among them.
    if (fault.isEmpty()) {
        QVERIFY(fx.dialogs.messages.isEmpty());
        return;
    }
    // One message: the file, what is wrong with it, how much was read, what the rest still holds and
    // which values read were no numbers.
    QString kept = readCount == 3400
        ? QString()
        : readCount == 0
        ? QStringLiteral("Non è stato letto nessuno dei 3400 valori delle celle: tutte conservano i valori della mappa precedente.")
        : readCount == 1
        ? QStringLiteral("È stato letto solo il primo dei 3400 valori delle celle; gli altri conservano i valori della mappa precedente.")
        : QStringLiteral("Sono stati letti %1 dei 3400 valori delle celle; gli altri conservano i valori della mappa precedente.")
              .arg(readCount);
    // The blank line separates this sentence from one about unread values. In the "letters" row
    // there is none, as all 3400 were read, so the sentence stands alone.
    if (zeroAt >= 0)
        kept += (kept.isEmpty() ? QString() : QStringLiteral("\n\n"))
                + QStringLiteral("Uno dei valori letti non è un numero ed è stato letto come 0.");
    QCOMPARE(fx.dialogs.messages.size(), 1);
    // Giving all three texts to one arg call fills them in a single pass, so a percent sign in the
    // path is not taken for a place marker.
    QCOMPARE(fx.dialogs.messages[0].text,
             QStringLiteral("Il file delle celle %1 %2\n\n%3").arg(QDir::toNativeSeparators(cellPath), fault, kept));
    QCOMPARE(fx.dialogs.messages[0].title, QStringLiteral("PAVIMO_pro"));
}

void TestMapDocuments::pictureThatIsNoPicture_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("text in a .bmp") << true;
    QTest::newRow("no such file") << false;
}

void TestMapDocuments::pictureThatIsNoPicture()
{
    QFETCH(bool, exists);
    EditorFixture fx;
    Form1& f = *fx.form;
    makeMap(fx);
    // The board is filled beforehand, so a command that cleared it before finding the picture
    // unreadable would be caught.
    const QImage board = boardImage(f);
    const QSize size = f.Picture1->size();
    // The text begins with "BM" as a bitmap does, so looking at the first two bytes is not enough
    // to reject it.
    if (exists)
        writeText(fx.path("Archivio/campo.bmp"), "BM this is no picture");
    writeText(fx.path("Archivio/campo.Txt"), cellFileText(3400));
    fx.dialogs.openAnswers << fx.path("Archivio/campo.bmp");
    f.OpenMap();
    QCOMPARE(boardImage(f), board);
    QCOMPARE(f.Picture1->size(), size);
    // The command goes on: the cell file of that name is read.
    QCOMPARE(fx.module.CellTable[1][1], int16_t(1000));
    QCOMPARE(fx.module.CellTable[170][20], int16_t(4399));
}

void TestMapDocuments::writeFailures_data()
{
    // A folder of the same name is an obstacle that stops the writing of a file even for a user
    // who may write anywhere.
    QTest::addColumn<QString>("blocked");  // a folder stands where this file would go
    QTest::addColumn<bool>("earlierMap");  // a map of that name was saved before
    QTest::addColumn<QString>("afterwards");
    const QString nothingWritten = QStringLiteral(
        "La mappa non è stata salvata: non sono stati scritti né l'immagine né il file delle celle <cells>, e i file già "
        "presenti con questi nomi non sono stati modificati.");
    QTest::newRow("map picture, earlier cell file") << "campo.bmp" << true << nothingWritten;
    QTest::newRow("map picture, no earlier file") << "campo.bmp" << false << nothingWritten;
    // The picture is written before the cell file, so when the second fails the first must be
    // undone: the earlier picture is put back here, and in the next row, where there was none, the
    // new one is deleted.
    QTest::newRow("cell file, earlier picture")
        << "campo.Txt" << true
        << "La mappa non è stata salvata: l'immagine <picture> è stata riportata com'era prima, quindi nessun file è cambiato.";
    QTest::newRow("cell file, no earlier file")
        << "campo.Txt" << false
        << "La mappa non è stata salvata: l'immagine appena scritta in <picture> è stata cancellata, quindi nessun file è cambiato.";
}

// A map is saved whole or not at all: whichever of its two files cannot be written, the other is left as it was.
void TestMapDocuments::writeFailures()
{
    QFETCH(QString, blocked);
    QFETCH(bool, earlierMap);
    QFETCH(QString, afterwards);
    EditorFixture fx;
    Form1& f = *fx.form;
    const QString picturePath = fx.path("Archivio/campo.bmp");
    const QString cellPath = fx.path("Archivio/campo.Txt");
    // The earlier map is made by the command itself. The file to be blocked is then removed,
    // because a folder cannot be created where a file of that name stands.
    if (earlierMap) {
        fx.dialogs.saveAnswers << picturePath;
        f.SaveMapAs();
        QVERIFY(fx.dialogs.messages.isEmpty());
        QVERIFY(QFile::remove(fx.path("Archivio/" + blocked)));
    }
    const QByteArray earlierPicture = readBytes(picturePath);
    const QByteArray earlierCells = readBytes(cellPath);
    // A marker to show whether the path was set. It survives when the picture is blocked; when the
    // cell file is blocked the path becomes cellPath, although the save failed.
    fx.module.MapInfoPath = QStringLiteral("earlier.Txt");
    // Drawn after the earlier save, so that the new map differs from the files on disk and an
    // overwritten file would show.
    makeMap(fx);
    QVERIFY(QDir(fx.path("Archivio")).mkdir(blocked));
    // With a file inside, a folder that was removed, emptied or replaced would be noticed.
    writeText(fx.path("Archivio/" + blocked + "/inside.txt"), "kept");
    // Taken once the obstacle is in place, so any difference after the command is its own doing.
    const QStringList entries = folderEntries(fx.path("Archivio"));

    fx.dialogs.saveAnswers << picturePath;
    f.SaveMapAs();

    QVERIFY(QFileInfo(fx.path("Archivio/" + blocked)).isDir());
    QCOMPARE(readBytes(fx.path("Archivio/" + blocked + "/inside.txt")), QByteArray("kept"));
    QCOMPARE(readBytes(picturePath), earlierPicture);
    QCOMPARE(readBytes(cellPath), earlierCells);
    // Nothing is left behind by the failed save.
    QCOMPARE(folderEntries(fx.path("Archivio")), entries);
    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages[0].text;
    const QString shownBlocked = QDir::toNativeSeparators(fx.path("Archivio/" + blocked));
    // The reason that follows the colon may come from the system and differ between machines, so
    // the start, the blocked path and the last sentence are checked, but not the wording between
    // them.
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile salvare ")) && text.contains(shownBlocked + u':'), qPrintable(text));
    afterwards.replace(QStringLiteral("<cells>"), QDir::toNativeSeparators(cellPath));
    afterwards.replace(QStringLiteral("<picture>"), QDir::toNativeSeparators(picturePath));
    QVERIFY2(text.endsWith(u'\n' + afterwards), qPrintable(text));
    // The cell file's path is set only when the picture was written.
    QCOMPARE(fx.module.MapInfoPath, blocked == u"campo.bmp" ? QStringLiteral("earlier.Txt") : cellPath);
}

void TestMapDocuments::openKeepsCounters()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    // Gathers the texts of the counter labels, so that what the user sees is compared as well as
    // the numbers in the module.
    auto counters = [&f] {
        QStringList texts;
        for (int t = 0; t < 10; ++t)
            texts << f.Label17[t]->text() << f.Label18[t]->text();
        return texts << f.Label16[0]->text() << f.Label16[1]->text() << f.Label6[0]->text();
    };
    makeMap(fx);
    fx.dialogs.saveAnswers << fx.path("Archivio/campo.bmp");
    f.SaveMapAs();

    // Emptied after the save, so that the 5702 found later shows the table was really read.
    fillTable(m, 0);
    // Counts that do not follow from the saved table. Were they worked out again on opening, -4
    // and 9 would be lost.
    m.AvailableCount[3] = -4;
    m.UsedCount[3] = 9;
    f.ShowAvailableCounts();
    f.ShowUsedCounts();
    const auto available = m.AvailableCount;
    const auto used = m.UsedCount;
    const QStringList before = counters();

    fx.dialogs.openAnswers << fx.path("Archivio/campo.bmp");
    f.OpenMap();
    QCOMPARE(m.CellTable[57][2], int16_t(5702));
    QVERIFY(m.AvailableCount == available);
    QVERIFY(m.UsedCount == used);
    QCOMPARE(counters(), before);
}

void TestMapDocuments::newMapResets()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    // Taken before anything is drawn, as the model for the board that NewMap must bring back.
    const QImage started = boardImage(f);
    makeMap(fx);
    // From here on the state is moved away from its starting values, so that a reset NewMap leaves
    // out shows as a failure.
    f.FillStripFrom(13);
    m.SelectedImage = 14;
    m.SelectedType = 1;
    m.CurrentCell = 57;
    m.UsedCount[2] = 5;
    m.AvailableCount[2] = -3;
    m.SubMenuStart = {0, 6, 12, 18, 24};
    m.MapInfoPath = QStringLiteral("campo.Txt");
    f.Label1->setText(QStringLiteral("100"));
    f.Label2->setText(QStringLiteral("200"));
    f.Label3->setText(QStringLiteral("57"));
    f.Frame9->show();
    f.Command12->show();
    f.Combo3->setEditText(QStringLiteral("12"));
    // Written after the fixture was built, so the counts 1 to 10 can appear only if NewMap reads
    // the file again. Their sum, 55, is what Label16[0] must show.
    writeText(fx.path("data/Pavdispo.txt"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");

    f.NewMap();

    for (int n = 1; n <= 170; ++n)
        for (int a = 1; a <= 20; ++a)
            QCOMPARE(m.CellTable[n][a], int16_t(0));
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(m.UsedCount[k], int16_t(0));
        QCOMPARE(m.AvailableCount[k], int16_t(k));
        QCOMPARE(f.Label17[k - 1]->text(), QString::number(k));
        QCOMPARE(f.Label18[k - 1]->text(), QStringLiteral("0"));
    }
    QCOMPARE(f.Label16[0]->text(), QStringLiteral("55"));
    // The doubled backslash is C++ escaping; the label reads 170, one backslash, 0.
    QCOMPARE(f.Label6[0]->text(), QStringLiteral("170\\0"));
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(m.SubMenuStart[k], int16_t(0));
    for (int k = 0; k < 12; ++k) {
        QVERIFY(!f.Image5[k]->hasPicture());
        QVERIFY(f.Label10[k]->text().isEmpty());
    }
    QVERIFY(f.Label1->text().isEmpty() && f.Label2->text().isEmpty() && f.Label3->text().isEmpty());
    QCOMPARE(m.CurrentCell, int16_t(0));
    QCOMPARE(m.SelectedImage, int16_t(0));
    // No type selected is 100 here, not 0 as for the image and the cell.
    QCOMPARE(m.SelectedType, int16_t(100));
    QCOMPARE(m.ActiveArchive, int16_t(0));
    QCOMPARE(m.TextMode, int16_t(0));
    QVERIFY(f.Frame9->isHidden());
    QVERIFY(!f.Picture4->hasPicture());
    // What NewMap leaves alone.
    QVERIFY(!f.Command12->isHidden());
    QCOMPARE(m.MapInfoPath, QStringLiteral("campo.Txt"));
    QCOMPARE(m.TextFontSize, QStringLiteral("12"));
    QCOMPARE(m.BigStep, int16_t(12));
    // A fresh board: outlines and sheet border on the blank picture, as at start.
    QCOMPARE(boardImage(f), started);
    // The clipboard, the undo store, holds the blank board.
    const QImage clip = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(clip.size(), QSize(881, 501));
    // Corner, centre and the pixel one in from the corner share a colour, so no outline was drawn
    // at those places. undoAfterNewMap checks all the pixels.
    QCOMPARE(clip.pixel(0, 0), clip.pixel(440, 250));
    QCOMPARE(clip.pixel(1, 1), clip.pixel(0, 0));
}

// The blocks build their own fixture, so no mode carries over from one to the next. The cases turn
// on a Qt rule: setChecked signals a change only if the state really changes, so a button that is
// on already runs nothing.
void TestMapDocuments::newMapModes()
{
    {
        EditorFixture fx;
        Form1& f = *fx.form;
        f.Option1->setChecked(true);
        f.Text2->setText(QStringLiteral("Ponte"));
        QCOMPARE(fx.module.TextMode, int16_t(1));
        f.NewMap();
        QVERIFY(f.Option2->isChecked() && !f.Option1->isChecked());
        QCOMPARE(fx.module.TextMode, int16_t(0));
        QVERIFY(f.Text2->text().isEmpty());
        QVERIFY(!f.Text2->isEnabled());
    }
    {
        // In tile mode Option2 is on already, so the marker text is left as it is.
        EditorFixture fx;
        Form1& f = *fx.form;
        f.Text2->setText(QStringLiteral("Ponte"));
        f.NewMap();
        QCOMPARE(f.Text2->text(), QStringLiteral("Ponte"));
    }
    {
        // Archive B active: switching Option3 on runs SelectArchiveA, which shows the counters again.
        EditorFixture fx;
        Form1& f = *fx.form;
        f.Option4->setChecked(true);
        QCOMPARE(fx.module.ActiveArchive, int16_t(1));
        QVERIFY(f.Label17[0]->isHidden());
        f.NewMap();
        QVERIFY(f.Option3->isChecked() && !f.Option4->isChecked());
        QCOMPARE(fx.module.ActiveArchive, int16_t(0));
        QVERIFY(!f.Label17[0]->isHidden());
        QVERIFY(!f.Label18[9]->isHidden());
    }
    {
        // Archive A active: Option3 is on already, SelectArchiveA does not run.
        EditorFixture fx;
        Form1& f = *fx.form;
        // Hidden by hand as a probe: SelectArchiveA would show the label again, so its staying
        // hidden proves that it did not run.
        f.Label17[0]->hide();
        f.NewMap();
        QVERIFY(f.Label17[0]->isHidden());
    }
    {
        // Bold markers are off after NewMap although the combo still shows "1".
        EditorFixture fx;
        Form1& f = *fx.form;
        f.Combo4->setEditText(QStringLiteral("1"));
        QCOMPARE(fx.module.TextBold, 1.0);
        f.NewMap();
        QCOMPARE(fx.module.TextBold, 0.0);
        QCOMPARE(f.Combo4->currentText(), QStringLiteral("1"));
    }
}

// Opening a picture of another size resizes the surface, and NewMap then blanks it at that size
// instead of going back to 881 x 501.
void TestMapDocuments::newMapKeepsBoardSize()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    QImage other(400, 300, QImage::Format_RGB32);
    other.fill(QColor(10, 200, 30));
    writeText(fx.path("Archivio/other.bmp"), {});
    QVERIFY(other.save(fx.path("Archivio/other.bmp"), "BMP"));
    fx.dialogs.openAnswers << fx.path("Archivio/other.bmp");
    f.OpenMap();
    QCOMPARE(f.Picture1->surface().size(), QSize(400, 300));
    const QSize widget = f.Picture1->size();
    f.NewMap();
    QCOMPARE(f.Picture1->surface().size(), QSize(400, 300));
    QCOMPARE(f.Picture1->size(), widget);
    // The surface is still 400 x 300, but a point of the opened picture must have lost its colour.
    QVERIFY(boardImage(f).pixel(200, 5) != other.pixel(200, 5));
}

// The undo snapshot is taken by a click on the board, not by opening a map. Undoing after an open
// therefore mixes two states: the board and counts from before the click, and the table of the map
// just opened.
void TestMapDocuments::undoAfterOpenMap()
{
    EditorFixture fx;
    Form1& f = *fx.form;
    Module1& m = fx.module;
    makeMap(fx);
    fx.dialogs.saveAnswers << fx.path("Archivio/campo.bmp");
    f.SaveMapAs();
    const QImage saved = boardImage(f);
    const CellTable table = m.CellTable;

    f.NewMap();
    // The snapshot holds 4 and 2. The counts are changed to 3 and 3 after the click, so that
    // finding 4 and 2 again shows they came from the snapshot.
    m.AvailableCount[6] = 4;
    m.UsedCount[6] = 2;
    const QImage beforeClick = boardImage(f);
    f.PlaceOnBoard();
    m.AvailableCount[6] = 3;
    m.UsedCount[6] = 3;

    fx.dialogs.openAnswers << fx.path("Archivio/campo.bmp");
    f.OpenMap();
    QCOMPARE(boardImage(f), saved);
    QVERIFY(!f.Command12->isHidden());
    f.UndoLastClick();
    // Opening leaves the undo snapshot alone: the board before the last click, the table just read.
    QCOMPARE(boardImage(f), beforeClick);
    QCOMPARE(m.AvailableCount[6], int16_t(4));
    QCOMPARE(m.UsedCount[6], int16_t(2));
    QVERIFY(m.CellTable == table);
}

void TestMapDocuments::undoAfterNewMap_data()
{
    QTest::addColumn<int>("clipboardAfter");
    QTest::newRow("clipboard kept") << 0;
    QTest::newRow("clipboard emptied by another program") << 1;
    QTest::newRow("clipboard replaced by another program") << 2;
}

void TestMapDocuments::undoAfterNewMap()
{
    QFETCH(int, clipboardAfter);
    EditorFixture fx;
    Form1& f = *fx.form;
    // This test presses the real undo button, so the form has to be on screen before the click.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    Module1& m = fx.module;
    // A board click takes the undo snapshot: the counts as they stood then.
    m.AvailableCount[4] = 11;
    m.UsedCount[4] = 3;
    m.CurrentCell = 0;
    f.PlaceOnBoard();
    QVERIFY(!f.Command12->isHidden());
    // Changed after the snapshot and cleared by NewMap. It must still be 0 at the end, since undo
    // does not bring the table back.
    m.CellTable[5][2] = 1;

    f.NewMap();
    QVERIFY(!f.Command12->isHidden());
    const QImage withOutlines = boardImage(f);
    // NewMap also puts the blank board on the clipboard, where another program may remove or
    // replace it. Undo must give the same result in all three rows.
    if (clipboardAfter == 1)
        QGuiApplication::clipboard()->clear();
    if (clipboardAfter == 2) {
        QImage other(50, 50, QImage::Format_RGB32);
        other.fill(Qt::magenta);
        QGuiApplication::clipboard()->setImage(other);
    }
    QTest::mouseClick(f.Command12, Qt::LeftButton);

    const QImage undone = boardImage(f);
    QVERIFY(undone != withOutlines);
    // The corner pixel serves as the reference, so the test needs no fixed colour; an outline
    // anywhere on the board differs from it and fails.
    const QRgb background = undone.pixel(0, 0);
    for (int y = 0; y < undone.height(); ++y)
        for (int x = 0; x < undone.width(); ++x)
            if (undone.pixel(x, y) != background)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is not the blank board").arg(x).arg(y)));
    // The counts come from the click before NewMap, although the board is the blank one NewMap
    // stored.
    QCOMPARE(m.AvailableCount[4], int16_t(11));
    QCOMPARE(m.UsedCount[4], int16_t(3));
    QCOMPARE(m.CellTable[5][2], int16_t(0));
}

void TestMapDocuments::print_data()
{
    QTest::addColumn<QSize>("boardSize");
    QTest::newRow("starting size") << QSize(881, 501);
    QTest::newRow("another size, scaled") << QSize(400, 300);
}

void TestMapDocuments::print()
{
    QFETCH(QSize, boardSize);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QVERIFY2(!pdftoppm.isEmpty(), "pdftoppm is missing: tools/setup.sh installs poppler-utils");
    EditorFixture fx;
    Form1& f = *fx.form;
    // A blue board inside a one-pixel sheet border of pure green, one pixel in from its edge.
    QImage board(boardSize, QImage::Format_RGB32);
    board.fill(QColor(0, 0, 255));
    {
        QPainter p(&board);
        p.setPen(QPen(QColor(0, 255, 0), 0));
        // A one-pixel outline covers one pixel more than the width and height given. For 881 x 501
        // it runs from 1 to 1 + 877 = 878 across and from 1 to 1 + 497 = 498 down, the places
        // probed at the end.
        p.drawRect(1, 1, board.width() - 4, board.height() - 4);
    }
    f.Picture1->setPicture(board);
    const QString pdf = fx.path("board.pdf");
    // Margins of whole pixels at 96 dpi: 0.5 inch left (48 px), 0.75 inch top (72 px).
    const QPoint margin(48, 72);
    // Takes the place of the user in the printer dialog: it sends the output to a PDF file, sets
    // up the page and returns true to accept. It runs inside PrintBoard, so the local variables it
    // refers to are still there.
    fx.dialogs.printerAnswer = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // At 96 dpi 881 pixels are about 9.2 inches, more than the width of an upright A4 or
        // Letter sheet.
        printer.setPageOrientation(QPageLayout::Landscape);
        // A point is 1/72 inch, so 36 and 54 points are the 0.5 and 0.75 inch, or 48 and 72
        // pixels, of the margin above.
        printer.setPageMargins(QMarginsF(36, 54, 36, 36), QPageLayout::Point);
        return true;
    };
    f.PrintBoard();
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess raster;
    // At 96 dpi one page pixel stands for one board pixel, so positions can be compared directly.
    // With -singlefile the output is plainly page.png, without a page number in its name.
    raster.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                            fx.path("page")});
    QVERIFY(raster.waitForFinished(60000));
    QCOMPARE(raster.exitCode(), 0);
    const QImage page = QImage(fx.path("page.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());

    // The board stands at the printable area's corner, scaled to 881 x 501 pixels.
    QRect bounds;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Picks out the blue and green of the board. White paper fails the test on red, black
            // on green and blue, so the united rectangle is the printed board alone.
            if (c.red() < 128 && (c.green() > 128 || c.blue() > 128))
                bounds |= QRect(x, y, 1, 1);
        }
    QVERIFY2(qAbs(bounds.left() - margin.x()) <= 1 && qAbs(bounds.top() - margin.y()) <= 1,
             qPrintable(QStringLiteral("board starts at %1,%2").arg(bounds.left()).arg(bounds.top())));
    // Holds for both rows: the 400 x 300 board must be stretched to 881 x 501 as well, without
    // keeping its proportions.
    QVERIFY2(qAbs(bounds.width() - 881) <= 2 && qAbs(bounds.height() - 501) <= 2,
             qPrintable(QStringLiteral("board printed %1 x %2 px").arg(bounds.width()).arg(bounds.height())));
    // Scaling blends the thin border with its surroundings, so its exact colour can be checked
    // only at the starting size.
    if (boardSize != QSize(881, 501))
        return;
    // The picture goes into the job uncompressed by JPEG, so the sheet border keeps its pure green
    // where it lies, one pixel in (the renderer may place an edge a pixel off and move a channel by
    // a step or two).
    QVERIFY(!readBytes(pdf).contains("/DCTDecode"));
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
    };
    // The middle of each side of the border, with the direction that crosses the line there: down
    // for top and bottom, sideways for left and right.
    const struct {
        QPoint at;
        QPoint across;
    } inTheBorder[] = {{{440, 1}, {0, 1}}, {{1, 250}, {1, 0}}, {{878, 250}, {1, 0}}, {{440, 498}, {0, 1}}};
    for (const auto& b : inTheBorder) {
        bool green = false;
        // Looks one pixel to either side of the line and accepts green at any of the three. For
        // the top side those are page pixels (488, 72) to (488, 74).
        for (int d = -1; d <= 1; ++d)
            green = green || near(page.pixelColor(margin + b.at + d * b.across), QColor(0, 255, 0));
        const QColor c = page.pixelColor(margin + b.at);
        QVERIFY2(green, qPrintable(QStringLiteral("border at %1,%2 printed as %3,%4,%5")
                                       .arg(b.at.x()).arg(b.at.y()).arg(c.red()).arg(c.green()).arg(c.blue())));
    }
    QVERIFY(near(page.pixelColor(margin + QPoint(440, 250)), QColor(0, 0, 255)));
}

QTEST_MAIN(TestMapDocuments)
#include "test_map_documents.moc"
