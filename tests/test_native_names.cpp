/*
 * Tests start-up, the set-up window, the open and save dialogs and the program's own folder
 * against real files whose names hold bytes that are not valid UTF-8. The helpers make, read and
 * list such files through POSIX calls, so the expected state does not depend on the code under
 * test. native_name turns bytes into a QString and back, and the tests pass such strings to the
 * forms. Calls that block in a modal dialog need a DialogDriver built beforehand, because its
 * timer answers from inside the dialog's event loop. The executable also has a second mode, in
 * which it only prints its program folder.
 */
#include "support/editor_fixture.h"
#include "support/gui_driver.h"
#include "support/setup_fixture.h"

#include "board_editor/cell_file.h"
#include "platform/common_dialog.h"
#include "platform/dir_list_box.h"
#include "platform/file_error.h"
#include "platform/file_list_box.h"
#include "platform/font_faces.h"
#include "platform/image_list.h"
#include "platform/native_name.h"
#include "platform/picture_box.h"
#include "platform/program_paths.h"
#include "platform/safe_save.h"
#include "tile_library_setup/form2.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files are made by their bytes: Qt's own file classes cannot spell a name that is not UTF-8.
QByteArray bytesOf(const QString& path)
{
    // This serves only for paths in ordinary characters, such as the temporary folder's; the odd
    // bytes are appended to the result afterwards.
    return QFile::encodeName(path);
}

bool writeRaw(const QByteArray& path, const QByteArray& contents)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure and is not continued.
    const bool written = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
    // close stands on the left of && so that the descriptor is released even when the write
    // failed.
    return ::close(fd) == 0 && written;
}

// A file that cannot be opened and an empty file both give an empty array, so a comparison proves
// something only when the expected contents are not empty.
QByteArray readRaw(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return out;
    char buffer[65536];
    // read returns 0 at the end of the file and -1 on an error, and both end the loop.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

int removeEntry(const char* path, const struct stat*, int, FTW*)
{
    // remove takes a folder only when it is empty, which is why the walk uses FTW_DEPTH to visit
    // the contents first. FTW_PHYS makes it delete a symbolic link itself instead of following it.
    // A non-zero result stops the walk.
    return ::remove(path);
}

// Removes a tree by its bytes, which QTemporaryDir cannot do for names it cannot spell.
void removeTree(const QByteArray& path)
{
    ::nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// A temporary folder that may come to hold such names.
struct Scratch {
    // The body runs before the member dir is destroyed, so the path is still known here and
    // QTemporaryDir afterwards has nothing left to delete.
    ~Scratch() { removeTree(bytesOf(dir.path())); }
    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The names in a folder, as bytes, sorted.
QList<QByteArray> rawEntries(const QByteArray& folder)
{
    // A folder that cannot be opened gives an empty list, the same as an empty folder.
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                names << QByteArray(e->d_name);
        ::closedir(dir);
    }
    // readdir promises no order, and the tests compare a list taken before an action with one
    // taken after it.
    std::sort(names.begin(), names.end());
    return names;
}

QImage solid(QColor colour, QSize size = QSize(49, 41))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray bitmap(const QImage& image)
{
    // An image that cannot be encoded becomes an empty array, so the fault shows up later, when
    // the file written from it fails to load.
    return safe_save::bitmapBytes(image).value_or(QByteArray());
}

// Line k, counted from 0, holds first + k % 7. lines(10, 2) gives 2 3 4 5 6 7 8 2 3 4, so a test
// can work out the value at a given place and notice a shifted read.
QByteArray lines(int count, int first)
{
    QByteArray out;
    for (int k = 0; k < count; ++k)
        out += QByteArray::number(first + k % 7) + "\r\n";
    return out;
}

bool samePixels(const QImage& a, const QImage& b)
{
    // Comparing two QImages also compares their formats, so both are brought to one format first.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Answers the real file dialog as a user does: picks `choice` as the dialog reads it, then cancels
// when it comes back; every message box is read and closed.
class DialogDriver : public QObject {
public:
    // Build it just before the call that opens the dialog: that call does not return until the
    // dialog is closed, and the timer ticks in the meantime.
    explicit DialogDriver(const QString& choice) : m_choice(choice)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::step);
        m_timer.start(10);
    }

    QStringList messages;
    // Counts the ticks that found a file dialog in front. 1 means that the first choice was taken;
    // 2 means that the dialog came back and was cancelled.
    int dialogsAnswered = 0;

private:
    void step()
    {
        // This is the innermost modal window, so a message box lying over the file dialog is dealt
        // with first. With no modal window it is null, both casts give null, and the tick does
        // nothing.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialogsAnswered++ == 0) {
                // fileNameEdit is the object name of the name field in Qt's own widget dialog, so
                // the driver depends on that dialog being used and not a native one.
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(m_choice);
                // The call is queued so that step returns first. accept may open a message box and
                // wait in it, and the timer must be able to tick again to close that box. Calling
                // by name also reaches accept although it is protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            } else {
                // Without this the same refused choice would keep the dialog open and the test
                // would hang.
                dialog->reject();
            }
        }
    }

    QString m_choice;
    QTimer m_timer;
};

}  // namespace

// Files and folders whose names are not UTF-8: read by their own names, or told as names that
// cannot be read, never as missing.
class TestNativeNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest runs a slot ending in _data first, then the slot of the same name once for each row.
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void startUpReadsSuchNames_data();
    void startUpReadsSuchNames();
    void programFolderAsTheFileSystemSpellsIt();
    void setupWindowLoadsSuchAFolder();
    void openMapThroughTheDialog_data();
    void openMapThroughTheDialog();
    void saveAsOverSuchANameIsRefused();
};

void TestNativeNames::initTestCase()
{
    // Runs once before the first test, so the fonts are in place before a form is built.
    font_faces::install();
}

void TestNativeNames::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kept");  // some byte is kept as it was, outside any character
    QTest::addColumn<QString>("shown");
    const QChar r = QChar::ReplacementCharacter;
    QTest::newRow("plain") << QByteArray("a001.bmp") << false << QStringLiteral("a001.bmp");
    QTest::newRow("UTF-8") << QByteArray("caff\xc3\xa8.bmp") << false << QStringLiteral("caffè.bmp");
    QTest::newRow("four-byte UTF-8") << QByteArray("\xf0\x9f\x97\xba.bmp") << false << QString::fromUtf8("\xf0\x9f\x97\xba.bmp");
    QTest::newRow("Latin-1") << QByteArray("caf\xe9.bmp") << true << QStringLiteral("caf") + r + QStringLiteral(".bmp");
    // E2 82 opens a three-byte character but x cannot continue it. The two bytes are kept one by
    // one and x stays a character, hence two U+FFFD and then x.
    QTest::newRow("cut sequence") << QByteArray("\xe2\x82x") << true << QString(2, r) + u'x';
    // C0 AF would be a two-byte spelling of the slash, 2F, which UTF-8 forbids; both bytes must
    // stay raw and not turn into a path separator.
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << true << QString(2, r);
    // These three bytes would give U+DC80, half of a surrogate pair and no character by itself, so
    // they count as three raw bytes.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << true << QString(3, r);
    // F4 90 80 80 works out to 110000 hex, one past the last code point 10FFFF.
    QTest::newRow("beyond the last code point") << QByteArray("\xf4\x90\x80\x80") << true << QString(4, r);
}

void TestNativeNames::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kept);
    QFETCH(QString, shown);
    const QString name = native_name::decode(bytes);
    // The round trip must be exact, since the encoded name is what finds the file on disk.
    QCOMPARE(native_name::encode(name), bytes);
    QCOMPARE(native_name::holdsRawBytes(name), kept);
    QCOMPARE(native_name::shown(name), shown);
}

void TestNativeNames::startUpReadsSuchNames_data()
{
    QTest::addColumn<QByteArray>("programFolder");
    QTest::addColumn<QByteArray>("tileName");
    QTest::newRow("tile") << QByteArray("pavimo") << QByteArray("caf\xe9.bmp");
    QTest::newRow("program folder") << QByteArray("progr\xe0mma") << QByteArray("caffe.bmp");
    QTest::newRow("both") << QByteArray("progr\xe0mma") << QByteArray("caf\xe9.bmp");
}

void TestNativeNames::startUpReadsSuchNames()
{
    QFETCH(QByteArray, programFolder);
    QFETCH(QByteArray, tileName);
    Scratch root;
    // The folder is filled under a plain name and renamed by its bytes afterwards, so the copying
    // helper never has to handle the odd name.
    const QString staged = root.filePath(QStringLiteral("staged"));
    QVERIFY(QDir().mkpath(staged));
    copyDefaultProgramFolder(staged);
    // Counted before the extra tile is added, so the expected number follows the shipped set.
    const int shipped = int(QDir(staged + QStringLiteral("/BMP/archivio_A1")).entryList({QStringLiteral("*.bmp")}, QDir::Files).size());
    const QByteArray folder = bytesOf(root.path()) + '/' + programFolder;
    QCOMPARE(::rename(bytesOf(staged).constData(), folder.constData()), 0);
    // After the shipped tiles a001.bmp, a002.bmp, ..., before the index files.
    const QImage tile = solid(QColor(10, 200, 30));
    QVERIFY(writeRaw(folder + "/BMP/archivio_A1/" + tileName, bitmap(tile)));

    Module1 module;
    ScriptedDialog dialogs;
    Form1 form(module, native_name::decode(folder), dialogs);
    form.StartUp();
    QCOMPARE(startupReport(form, dialogs), QStringList());
    QCOMPARE(form.ImageList1.Count(), shipped + 1);
    // Pictures are numbered from 1, and the new tile sorts last, so it sits at shipped + 1.
    QVERIFY(samePixels(form.ImageList1.Picture(shipped + 1), tile));
    QVERIFY(form.ImageList2.Count() > 0);
    QVERIFY(module.CellX[170] != 0);
}

void TestNativeNames::programFolderAsTheFileSystemSpellsIt()
{
    // The running program's own folder, not one that a test hands over: a copy of this program, run
    // from a folder whose name is not UTF-8, says where it is.
    Scratch root;
    char real[PATH_MAX];
    // The child reports a path with its links resolved. If the temporary folder is itself reached
    // through a link, the comparison at the end would fail without this step.
    QVERIFY(::realpath(bytesOf(root.path()).constData(), real));
    const QByteArray folder = QByteArray(real) + "/progr\xe0mma";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    const QByteArray self = bytesOf(QCoreApplication::applicationFilePath());
    const QByteArray copy = folder + "/test_native_names";
    // A hard link is quick but fails across file systems; then the program is copied byte by byte.
    if (::link(self.constData(), copy.constData()) != 0) {
        QVERIFY(writeRaw(copy, readRaw(self)));
        // writeRaw creates files with mode 0644, which cannot be executed.
        QCOMPARE(::chmod(copy.constData(), 0755), 0);
    }
    // Started through a link of a plain name, which the process's own path resolves.
    const QString launcher = root.filePath(QStringLiteral("launcher"));
    QCOMPARE(::symlink(copy.constData(), bytesOf(launcher).constData()), 0);
    QProcess run;
    // QProcess takes the program as a QString, which is why a link with a plain name is started.
    // The argument selects the printing branch in main.
    run.start(launcher, {QStringLiteral("--print-program-folder")});
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(run.readAllStandardOutput(), folder);
}

void TestNativeNames::setupWindowLoadsSuchAFolder()
{
    EditorFixture fx;
    const QByteArray folder = bytesOf(fx.path(QStringLiteral("BMP"))) + "/caf\xe9_A1";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // A failed check returns from the test at once, so the removal is tied to the scope. Being
    // declared after fx, the guard runs while the fixture still exists.
    const auto removed = qScopeGuard([&] { removeTree(folder); });
    const QImage first = solid(QColor(200, 10, 10));
    const QImage second = solid(QColor(10, 10, 200));
    QVERIFY(writeRaw(folder + "/a.bmp", bitmap(first)));
    QVERIFY(writeRaw(folder + "/t\xe9.bmp", bitmap(second)));
    const QByteArray starts = lines(10, 1);
    QVERIFY(writeRaw(folder + "/indiceliststart.txt", starts));
    QVERIFY(writeRaw(folder + "/indicelistend.txt", lines(10, 2)));

    const std::unique_ptr<Form2> setup = openSetupWindow(fx);
    Form2& s = *setup;
    // The folder is picked from the tree, which shows the byte that is no character as U+FFFD.
    const QString caption = QStringLiteral("caf") + QChar::ReplacementCharacter + QStringLiteral("_A1");
    int row = -1;
    // The search starts below the current row, so the open folder and the rows above it are not
    // taken for a match.
    for (int k = s.Dir1->currentRow() + 1; k < s.Dir1->count(); ++k)
        if (s.Dir1->item(k)->text() == caption)
            row = k;
    QVERIFY(row >= 0);
    // The path comes from the entry and not from its caption, because U+FFFD in the caption no
    // longer tells which byte was there.
    s.Dir1->setPath(folderOfEntry(*s.Dir1, row));
    QCOMPARE(s.File1->listCount(), 4);
    // The four names sort as a.bmp, indicelistend.txt, indiceliststart.txt and the odd one, which
    // makes it item 3.
    QCOMPARE(s.File1->item(3)->text(), QStringLiteral("t") + QChar::ReplacementCharacter + QStringLiteral(".bmp"));
    QCOMPARE(s.Label3->text(), native_name::shown(native_name::decode(folder)));
    QVERIFY(s.Command1->isEnabled());

    QTest::mouseClick(s.Command1, Qt::LeftButton);
    QCOMPARE(fx.dialogs.messages.size(), 0);
    QCOMPARE(fx.form->ImageList1.Count(), int16_t(2));
    QVERIFY(samePixels(fx.form->ImageList1.Picture(1), first));
    QVERIFY(samePixels(fx.form->ImageList1.Picture(2), second));
    // The tenth line of the end file has k = 9, so it holds 2 + 2 = 4. The start file has 3 in
    // that place, so swapped files would be noticed.
    QCOMPARE(fx.module.TipoListA[10][2], int16_t(2 + 9 % 7));

    // The window's writer cannot spell the folder: the save says so, and writes nothing anywhere.
    const QList<QByteArray> before = rawEntries(bytesOf(fx.path(QStringLiteral("BMP"))));
    QTest::mouseClick(s.Command4, Qt::LeftButton);
    QCOMPARE(fx.dialogs.messages.size(), 1);
    QVERIFY2(fx.dialogs.messages[0].text.contains(file_error::sentence(file_error::unsavableName())),
             qPrintable(fx.dialogs.messages[0].text));
    // Listing the parent folder would reveal a second folder spelled with U+FFFD.
    QCOMPARE(rawEntries(bytesOf(fx.path(QStringLiteral("BMP")))), before);
    QCOMPARE(readRaw(folder + "/indiceliststart.txt"), starts);
}

void TestNativeNames::openMapThroughTheDialog_data()
{
    QTest::addColumn<QByteArray>("folderName");  // under the program folder
    QTest::addColumn<QList<QByteArray>>("mapNames");  // the maps there; the first is opened
    QTest::addColumn<bool>("opens");
    QTest::newRow("map name") << QByteArray("Archivio") << QList<QByteArray>{"mapp\xe0.bmp"} << true;
    QTest::newRow("folder name") << QByteArray("mapp\xe0") << QList<QByteArray>{"campo.bmp"} << true;
    // Both names reach the program as x, U+FFFD, .bmp, so the dialog's answer does not tell which
    // file was meant, and the opening must be refused.
    QTest::newRow("two maps read alike") << QByteArray("Archivio") << QList<QByteArray>{"x\xe0.bmp", "x\xe8.bmp"} << false;
}

void TestNativeNames::openMapThroughTheDialog()
{
    QFETCH(QByteArray, folderName);
    QFETCH(QList<QByteArray>, mapNames);
    QFETCH(bool, opens);
    Scratch root;
    copyDefaultProgramFolder(root.path());
    // The result of mkdir is not checked because the folder may already have come with the copied
    // program folder.
    const QByteArray folder = bytesOf(root.path()) + '/' + folderName;
    ::mkdir(folder.constData(), 0755);
    const QImage map = solid(QColor(40, 90, 160), QSize(881, 501));
    for (const QByteArray& name : mapNames) {
        QVERIFY(writeRaw(folder + '/' + name, bitmap(map)));
        // The cells live in a companion file whose path is derived from the map's; encoding it
        // gives back the bytes under which to create it.
        const QByteArray cells = native_name::encode(cell_file::pathFor(native_name::decode(folder + '/' + name)));
        QVERIFY(writeRaw(cells, lines(170 * 20, 3)));
    }

    Module1 module;
    QtCommonDialog dialogs;
    Form1 form(module, root.path(), dialogs);
    form.StartUp();
    // Kept to show that a refused opening leaves the old picture in place.
    const QImage board = form.Picture1->surface().image();
    // The dialog reads each byte that is no character as U+FFFD, and hands that name back.
    DialogDriver driver(QFile::decodeName(folder + '/' + mapNames.first()));
    form.OpenMap();

    if (opens) {
        QCOMPARE(driver.messages, QStringList());
        QCOMPARE(driver.dialogsAnswered, 1);
        QVERIFY(samePixels(form.Picture1->surface().image(), map));
        QCOMPARE(module.CellTable[1][1], int16_t(3));
        // The last of the 3400 lines has k = 3399, and 3399 % 7 is 4, so the last cell holds 7.
        QCOMPARE(module.CellTable[170][20], int16_t(3 + (170 * 20 - 1) % 7));
    } else {
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages[0].contains(QStringLiteral("contiene caratteri che non si possono leggere")),
                 qPrintable(driver.messages[0]));
        // The message has to blame the name; the file is there, so calling it missing would be
        // untrue.
        QVERIFY(!driver.messages[0].contains(QStringLiteral("non esiste")));
        QCOMPARE(driver.dialogsAnswered, 2);  // shown again, then cancelled
        QVERIFY(samePixels(form.Picture1->surface().image(), board));
        QCOMPARE(module.CellTable[1][1], int16_t(0));
    }
}

void TestNativeNames::saveAsOverSuchANameIsRefused()
{
    Scratch root;
    copyDefaultProgramFolder(root.path());
    const QByteArray folder = bytesOf(root.path()) + "/Archivio";
    const QByteArray old = bitmap(solid(Qt::yellow, QSize(881, 501)));
    QVERIFY(writeRaw(folder + "/mapp\xe0.bmp", old));
    const QList<QByteArray> before = rawEntries(folder);

    Module1 module;
    QtCommonDialog dialogs;
    Form1 form(module, root.path(), dialogs);
    form.StartUp();
    DialogDriver driver(QFile::decodeName(folder + "/mapp\xe0.bmp"));
    form.SaveMapAs();

    // Qt's writer would have made a second file, named with U+FFFD, beside the one the user picked.
    QCOMPARE(driver.messages.size(), 1);
    QVERIFY2(driver.messages[0].contains(file_error::sentence(file_error::unsavableName())),
             qPrintable(driver.messages[0]));
    // An unchanged list rules out a new file, and the comparison after it shows that the picked
    // one was not overwritten.
    QCOMPARE(rawEntries(folder), before);
    QCOMPARE(readRaw(folder + "/mapp\xe0.bmp"), old);
}

int main(int argc, char* argv[])
{
    // A copy of this program, started elsewhere, says where it finds itself.
    if (argc == 2 && qstrcmp(argv[1], "--print-program-folder") == 0) {
        // Printing needs no window, so the child makes do with a QCoreApplication.
        QCoreApplication app(argc, argv);
        const QByteArray folder = native_name::encode(program_paths::programFolder());
        // The bytes go out with no line end, since the parent compares the whole output with the
        // folder name. A short write gives exit code 1.
        return std::fwrite(folder.constData(), 1, size_t(folder.size()), stdout) == size_t(folder.size()) ? 0 : 1;
    }
    QApplication app(argc, argv);
    TestNativeNames test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_native_names.moc"
