/*
 * Confronts the program's readers and saves with files and disks that fail, and checks that the
 * outcome, the Italian message and the bytes left on the disk agree. FullDisk makes a folder
 * really run out of room, while InjectedFaults replaces the write function that safe_save calls
 * and so picks the very write that fails. Files and permissions are prepared first, and an
 * OrdinaryUser is then held only around the call under test, so that the permission bits count
 * there but not while the test prepares or reads back. Objects are declared in an order that
 * undoes the faults before the temporary folders go.
 */
#include "support/editor_fixture.h"
#include "support/ordinary_user.h"
#include "support/setup_fixture.h"

#include "board_editor/form1_info1.h"
#include "platform/bitmap_reader.h"
#include "platform/file_error.h"
#include "platform/file_list_box.h"
#include "platform/dir_list_box.h"
#include "platform/image_box.h"
#include "platform/image_list.h"
#include "platform/number_file.h"
#include "platform/picture_box.h"
#include "platform/regular_file.h"
#include "platform/safe_save.h"
#include "tile_art/default_data.h"
#include "tile_library_setup/form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Words of the system's English error texts that no message may carry.
const QStringList englishWords{QStringLiteral("denied"), QStringLiteral("No such"), QStringLiteral("space left"),
                               QStringLiteral("Unknown"), QStringLiteral("directory")};

// Looks for pieces of the system's own error texts, in upper or lower case. A failed QVERIFY
// leaves only this helper, so the calling test runs on, though marked as failed.
void checkItalian(const QString& text)
{
    for (const QString& word : englishWords)
        QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(text));
}

// A folder on which every write runs out of room: a small file system filled up where one can be
// mounted (in a mount namespace of this process alone), else a file-size limit of this process.
class FullDisk {
public:
    explicit FullDisk(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        // The folder has to exist before anything can be mounted on it.
        QDir().mkpath(folder);
        // In a namespace of its own, made private right down the tree, the mount below is not
        // passed on to the rest of the system. Without the privilege for this the mount fails as
        // well, and the file-size limit is used instead.
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        // The mount hides whatever the folder held before, so old files have to be written after
        // this object is made.
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
        // By default SIGXFSZ ends the process when a write passes the limit; once it is ignored,
        // the write fails with EFBIG instead. The limit in force is kept for the destructor to
        // restore.
        if (!m_mounted) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
        }
    }
    // Old files are put in place first; then the room runs out.
    void fill()
    {
        if (m_mounted) {
            // QFile buffers its writes, so a full disk may show only at flush; the loop therefore
            // tests both calls. The filler stays in place and keeps the room taken.
            QFile filler(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler"));
            if (filler.open(QIODevice::WriteOnly))
                while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {}
        } else {
            // Only the soft limit is lowered, because a process without privileges may raise that
            // one again up to the hard limit. Until the destructor runs, the 4 bytes hold for any
            // file this process writes, not just for those in the folder.
            rlimit tight = m_limit;
            tight.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &tight);
        }
    }
    ~FullDisk()
    {
        // MNT_DETACH takes the mount away even while a file on it is still open. The files on it
        // go too, so a test has to read them before this point.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
        else
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
    }
    // The phrase that a failed write on it gives.
    QString reason() const { return file_error::reason(m_mounted ? ENOSPC : EFBIG, file_error::Operation::Writing); }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    // Filled in only when nothing could be mounted, and used only then.
    rlimit m_limit {};
};

// Puts a special file of the given kind at `path`.
void makeSpecial(const QString& kind, const QString& path)
{
    // Opening a pipe for plain reading waits until somebody writes to it, and /dev/zero never
    // ends, so a reader that does not look at the kind of file first would hang or fill the
    // memory. The link loop is a link that points to itself.
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("link loop"))
        QCOMPARE(::symlink(native.constData(), native.constData()), 0);
    else if (kind == QLatin1String("link to /dev/zero"))
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    else if (kind == QLatin1String("unreadable")) {
        // Written while that is still possible, then left with nothing but the owner's write
        // permission.
        writeText(path, "1\r\n2\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind != QLatin1String("missing"))
        QFAIL("unknown kind");
}


// A fault of the disk for the saves' writes to a file whose name holds `name` (or to a new file
// beside it): the first `passing` writes go through; then one write puts only `partial` bytes on
// the disk (when `partial` is not 0), and the next `failing` (-1: every one after) fail as on a
// full disk; later ones go through again, as when another program frees the room.
struct DiskFault {
    // Compared by contains(), so a temporary file whose name includes the target's name is hit as
    // well.
    QString name;
    // Counts calls of write, not bytes. The counters run down in the installed list, not in the
    // test's own copy.
    int passing = 0;
    int failing = -1;
    // Used up by a single write. With passing 0, failing 1 and partial 3, the first write puts 3
    // bytes on the disk, the second fails with ENOSPC and the third goes through.
    qint64 partial = 0;
};
using DiskFaults = QList<DiskFault>;

// While it lives, the faults are put in the place of the system's write that the saves call.
class InjectedFaults {
public:
    // The replacement is a plain function pointer and cannot carry an object, so the faults live
    // in a static list. Only one of these objects may therefore exist at a time.
    explicit InjectedFaults(const DiskFaults& faults)
    {
        s_faults = faults;
        safe_save::systemCalls().write = &InjectedFaults::write;
    }
    ~InjectedFaults()
    {
        // The real write comes back before the list is emptied.
        safe_save::systemCalls().write = ::write;
        s_faults.clear();
    }
    // The destructor of a copy would switch the faults off while the first object still lives.
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;

private:
    // A write is given only a descriptor, so the file's name is taken from the link that Linux
    // keeps for it under /proc/self/fd.
    static ssize_t write(int fd, const void* data, size_t size)
    {
        char target[4096];
        // readlink puts no zero byte at the end, so the returned length marks where the name
        // stops. If the call fails the name stays empty, no named fault matches and the write goes
        // through.
        const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
        const QString name = length > 0 ? QFileInfo(QFile::decodeName(QByteArray(target, int(length)))).fileName() : QString();
        // By reference, since the counters change from one write to the next. The first fault
        // whose name matches decides, and leaving the loop leads to the real write.
        for (DiskFault& fault : s_faults) {
            if (!name.contains(fault.name))
                continue;
            if (fault.passing > 0) {
                --fault.passing;
                break;
            }
            if (fault.partial > 0) {
                // Clears the field as it reads it, so that the next matching write goes on to the
                // failures. The smaller of the two sizes is taken, so that no byte beyond the
                // caller's data is read.
                const qint64 partial = std::exchange(fault.partial, 0);
                return ::write(fd, data, size_t(qMin<qint64>(partial, qint64(size))));
            }
            if (fault.failing == 0)
                break;
            if (fault.failing > 0)
                --fault.failing;
            // Together with the -1 this looks to the caller just like a failed system call.
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    }
    static inline DiskFaults s_faults;
};

// Makes `folders` of the fixture a shared install: the ordinary user may write their files, which
// are there, but may add no file to them.
void shareInstall(EditorFixture& fx, const QStringList& folders)
{
    // Others may list and enter such a folder, but only the owner may add files to it.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(fx.folder(), open));
    for (const QString& relative : folders) {
        const QString folder = fx.path(relative);
        // Goes up from the parent folder and stops below the fixture's own folder, which was dealt
        // with above. A single closed folder on the way would keep the ordinary user from the
        // files.
        for (QString up = QFileInfo(folder).path(); up.startsWith(fx.folder() + u'/'); up = QFileInfo(up).path())
            QVERIFY(QFile::setPermissions(up, open));
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(folder + u'/' + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther
                                                                     | QFile::WriteOther));
        // Nobody has write permission on the folder itself, so no new file can be put beside the
        // old one and a save has to write over it in place.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
}

// The map saved once as the program starts (blank board, empty cells), then changed everywhere, so
// that any byte a later save writes over it differs.
void saveStartingMap(EditorFixture& fx)
{
    Form1& f = *fx.form;
    // The answer is queued before the call, ready for when SaveMapAs asks for a path.
    fx.dialogs.saveAnswers << fx.path(QStringLiteral("Archivio/campo.bmp"));
    f.SaveMapAs();
    QVERIFY(fx.dialogs.messages.isEmpty());
    // Keeps the board's size and changes only its contents, to one even colour.
    QImage other(f.Picture1->surface().size(), QImage::Format_RGB32);
    other.fill(QColor(10, 200, 30));
    f.Picture1->setPicture(other);
    fx.module.CellTable[1][1] = 123;
}

// The files that each save writes, under the fixture's folder.
QStringList filesOf(const QString& writer)
{
    // Paths are relative to the fixture's folder. The first entry also tells the test which folder
    // to share, so the files of one save must lie together.
    if (writer == QLatin1String("stock"))
        return {QStringLiteral("data/Pavdispo.txt")};
    if (writer == QLatin1String("index"))
        return {QStringLiteral("BMP/archivio_A1/indiceliststart.txt"), QStringLiteral("BMP/archivio_A1/indicelistend.txt")};
    return {QStringLiteral("Archivio/campo.bmp"), QStringLiteral("Archivio/campo.Txt")};
}

// Gets the save of `writer` ready with values that differ from those in its files; runs it with `run`.
std::function<void()> prepareSave(EditorFixture& fx, const QString& writer, std::unique_ptr<Form2>& setup)
{
    // Preparation happens here, and the returned function does only the save. That lets the caller
    // read the old bytes, set permissions and install faults between the two. The function refers
    // to the fixture and to the caller's `setup`, so both must outlive it.
    Form1& f = *fx.form;
    if (writer == QLatin1String("stock")) {
        fx.module.AvailableCount[1] = 25;
        return [&f] { f.SaveStock(); };
    }
    if (writer == QLatin1String("index")) {
        // The window is handed to the caller's pointer because the returned function needs it
        // after this one has ended.
        setup = std::make_unique<Form2>(f, fx.module, &f);
        setup->Dir1->setPath(fx.path(QStringLiteral("BMP/archivio_A1")));
        setup->LoadFolderToArchiveA();
        setup->Text1[1]->setText(QStringLiteral("20"));
        return [&setup] { setup->SaveTipoListFiles(); };
    }
    // Both map files must already exist with old contents before a later save can be seen to spoil
    // or restore them.
    saveStartingMap(fx);
    return [&fx, &f] {
        fx.dialogs.saveAnswers << fx.path(QStringLiteral("Archivio/campo.bmp"));
        f.SaveMapAs();
    };
}

}  // namespace

// Without these declarations the types could not be used as columns of a test table.
Q_DECLARE_METATYPE(DiskFaults)
Q_DECLARE_METATYPE(file_error::ReadResult)

namespace {
}  // namespace

// Files that are no regular files, bitmaps that lie about their size, and the messages of failed
// reads and writes.
class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void reasonsAreItalian_data();
    void reasonsAreItalian();
    void readFaultsInWords_data();
    void readFaultsInWords();
    void readersRefuseWhatIsNoRegularFile_data();
    void readersRefuseWhatIsNoRegularFile();
    void folderProblems_data();
    void folderProblems();
    void programKeepsAnswering_data();
    void programKeepsAnswering();
    void bitmapDataMustFitItsFile_data();
    void bitmapDataMustFitItsFile();
    void shortBitmapHoldsNoPicture_data();
    void shortBitmapHoldsNoPicture();
    void failedWrites_data();
    void failedWrites();
    void saveMessagesNameTheCause_data();
    void saveMessagesNameTheCause();
    void putBackIsChecked_data();
    void putBackIsChecked();
    void failedSaveTellsWhatTheFileHolds_data();
    void failedSaveTellsWhatTheFileHolds();
    void fileThatCannotBeKeptIsLeftAlone_data();
    void fileThatCannotBeKeptIsLeftAlone();
    void defaultTileOnAFullDisk();
};

void TestFileFaults::reasonsAreItalian_data()
{
    // The same error reads differently by operation: ENOENT means a missing file when reading, but
    // a missing folder when writing, since a write would create the file. The phrases are
    // fragments and are looked for anywhere in the text.
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("missing file") << ENOENT << false << "il file non esiste";
    QTest::newRow("missing folder") << ENOENT << true << "la cartella non esiste";
    QTest::newRow("no permission to read") << EACCES << false << "manca il permesso di leggerlo";
    QTest::newRow("no permission to write") << EACCES << true << "manca il permesso di scrivere";
    QTest::newRow("not permitted") << EPERM << true << "manca il permesso di scrivere";
    QTest::newRow("a folder in the file's place") << EISDIR << true << "c'è una cartella";
    QTest::newRow("disk full") << ENOSPC << true << "il disco è pieno";
    QTest::newRow("quota") << EDQUOT << true << "spazio concesso sul disco è esaurito";
    QTest::newRow("read-only") << EROFS << true << "sola lettura";
    QTest::newRow("link loop") << ELOOP << false << "rimanda a se stesso";
    QTest::newRow("file size limit") << EFBIG << true << "dimensione massima";
    QTest::newRow("no such device") << ENXIO << false << "non è un file normale";
    QTest::newRow("nothing said") << 0 << true << "il file non si può scrivere";
    // Stands for errors with no phrase of their own; these are reported with their code.
    QTest::newRow("anything else") << EXDEV << false << "errore del sistema durante la lettura (codice";
}

void TestFileFaults::reasonsAreItalian()
{
    QFETCH(int, error);
    QFETCH(bool, writing);
    QFETCH(QString, phrase);
    const QString reason = file_error::reason(error, writing ? file_error::Operation::Writing : file_error::Operation::Reading);
    QVERIFY2(reason.contains(phrase), qPrintable(reason));
    checkItalian(reason);
    // A reason is a fragment to be built into other text; sentence() gives it a capital and a full
    // stop, so "il disco è pieno" becomes "Il disco è pieno."
    QCOMPARE(file_error::sentence(reason), reason.left(1).toUpper() + reason.mid(1) + u'.');
}

void TestFileFaults::readFaultsInWords_data()
{
    using file_error::ReadFault;
    QTest::addColumn<file_error::ReadResult>("result");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("missing");
    // A default result means success and has no words.
    QTest::newRow("read") << file_error::ReadResult{} << "" << false;
    QTest::newRow("no file") << file_error::ReadResult{ReadFault::System, ENOENT} << "il file non esiste" << true;
    QTest::newRow("no permission") << file_error::ReadResult{ReadFault::System, EACCES} << "manca il permesso di leggerlo" << false;
    // The third value is the bound in bytes; 1024 * 1024 is shown as 1 MB.
    QTest::newRow("help file too large") << file_error::ReadResult{ReadFault::TooLarge, 0, 1024 * 1024}
                                         << "il file è troppo grande (più di 1 MB)" << false;
    // A missing folder counts as missing just like a missing file, while one that is there but
    // cannot be listed does not.
    QTest::newRow("no folder") << file_error::ReadResult{ReadFault::NoFolder, ENOENT} << "la cartella non esiste" << true;
    QTest::newRow("folder not listed") << file_error::ReadResult{ReadFault::FolderNotListed, EACCES}
                                       << "manca il permesso di leggere la cartella" << false;
}

void TestFileFaults::readFaultsInWords()
{
    QFETCH(file_error::ReadResult, result);
    QFETCH(QString, words);
    QFETCH(bool, missing);
    QCOMPARE(file_error::reason(result), words);
    QCOMPARE(result.missing(), missing);
    QCOMPARE(result.ok(), words.isEmpty());
}

void TestFileFaults::readersRefuseWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("phrase");
    // The expected phrases come from file_error itself, so these rows test which fault is
    // recognised; the wording has its own test above.
    QTest::newRow("pipe") << "pipe" << file_error::notRegularFile();
    QTest::newRow("folder") << "folder" << file_error::reason(EISDIR, file_error::Operation::Reading);
    QTest::newRow("link loop") << "link loop" << file_error::reason(ELOOP, file_error::Operation::Reading);
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << file_error::notRegularFile();
    QTest::newRow("missing") << "missing" << file_error::reason(ENOENT, file_error::Operation::Reading);
    QTest::newRow("unreadable") << "unreadable" << file_error::reason(EACCES, file_error::Operation::Reading);
}

void TestFileFaults::readersRefuseWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, phrase);
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone. Unless it were opened to others, the
    // ordinary user would be refused at the folder and the kind of file would never matter.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    makeSpecial(kind, path);

    // Declared after the folder and therefore destroyed before it, so the folder is removed with
    // the test's own rights.
    const OrdinaryUser user;
    const regular_file::Contents contents = regular_file::read(path, 1024);
    QVERIFY(!contents.ok());
    QCOMPARE(file_error::reason(contents.result), phrase);
    const number_file::ReadResult numbers = number_file::read(path, 10);
    // The status is Missing for all six kinds, even where something is there; the cause is found
    // only in `file`.
    QCOMPARE(numbers.status, number_file::Status::Missing);
    QCOMPARE(file_error::reason(numbers.file), phrase);
    const picture_file::Loaded picture = picture_file::load(path);
    QVERIFY(!picture.ok());
    QCOMPARE(file_error::reason(picture.result), phrase);
}

void TestFileFaults::folderProblems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("readable") << "readable" << "";
    QTest::newRow("missing") << "missing" << "la cartella non esiste";
    QTest::newRow("a file of that name") << "file" << "non è una cartella";
    QTest::newRow("link loop") << "link loop" << file_error::reason(ELOOP, file_error::Operation::Reading);
    QTest::newRow("unreadable") << "unreadable" << "manca il permesso di leggere la cartella";
}

void TestFileFaults::folderProblems()
{
    QFETCH(QString, kind);
    QFETCH(QString, phrase);
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString path = dir.filePath(QStringLiteral("archivio_A1"));
    if (kind == QLatin1String("readable") || kind == QLatin1String("unreadable")) {
        QVERIFY(QDir().mkpath(path));
        // Without read permission a folder's names cannot be listed.
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::ExeOwner));
    } else if (kind == QLatin1String("file")) {
        writeText(path, "");
    } else if (kind != QLatin1String("missing")) {
        makeSpecial(kind, path);
    }
    const OrdinaryUser user;
    // A slash at the end makes the system take the path for a folder, so a plain file of that name
    // is a fault here.
    QCOMPARE(file_error::reason(file_error::folderProblem(path + u'/')), phrase);
}

void TestFileFaults::programKeepsAnswering_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kind");
    QTest::newRow("help file is a pipe") << "help" << "pipe";
    QTest::newRow("help file links to /dev/zero") << "help" << "link to /dev/zero";
    QTest::newRow("help file of 2 MB") << "help" << "huge";
    QTest::newRow("map picture is a pipe") << "map" << "pipe";
    QTest::newRow("map picture links to /dev/zero") << "map" << "link to /dev/zero";
}

void TestFileFaults::programKeepsAnswering()
{
    QFETCH(QString, target);
    QFETCH(QString, kind);
    EditorFixture fx;
    Form1& f = *fx.form;
    const QString help = fx.path(QStringLiteral("data/help1.txt"));
    const QString map = fx.path(QStringLiteral("Archivio/campo.bmp"));
    const QString path = target == QLatin1String("help") ? help : map;
    // Neither a pipe nor a link can be made under a name that is still taken.
    QFile::remove(path);
    if (kind == QLatin1String("huge"))
        writeText(path, QByteArray(2 * 1024 * 1024, 'a'));
    else
        makeSpecial(kind, path);
    if (target == QLatin1String("help")) {
        QString shown;
        // trigger() does not return while the modal help window is open, so the check is queued
        // beforehand and runs in that window's event loop. It also closes the window; otherwise
        // the test would wait there for ever. If another window is active, `shown` stays empty and
        // the check below fails.
        QTimer::singleShot(0, [&] {
            if (auto* window = qobject_cast<Form1_info1*>(QApplication::activeModalWidget())) {
                shown = window->Text1->toPlainText();
                window->CloseHelpText();
            }
        });
        f.mnaboutinfo->trigger();
        QVERIFY2(shown.startsWith(QStringLiteral("Impossibile leggere il file della guida")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("help1.txt")));
        checkItalian(shown);
    } else {
        // A copy from before the command, to show that the faulty picture changes nothing on the
        // board.
        const QImage board = f.Picture1->surface().image();
        fx.dialogs.openAnswers << map;
        f.OpenMap();
        QCOMPARE(f.Picture1->surface().image(), board);
        // The picture that holds no board is passed over; only the missing cell file beside it is told.
        QCOMPARE(fx.dialogs.messages.size(), 1);
        QVERIFY(fx.dialogs.messages[0].text.contains(QStringLiteral("campo.Txt manca.")));
        // A message is expected in this case, so the check for none at the end must not be
        // reached.
        return;
    }
    // Reaching this line shows that nothing waited on the file.
    QVERIFY(fx.dialogs.messages.isEmpty());
}

void TestFileFaults::bitmapDataMustFitItsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("fits");
    // The size is 14 bytes of file header, 40 of bitmap header and 16 of data, while 8000 x 8000
    // pixels of 3 bytes need 192,000,000.
    QTest::newRow("70 bytes declaring 8000 x 8000") << bitmapFile(8000, 8000, 16) << false;
    QTest::newRow("whole 2 x 2") << bitmapFile(2, 2, 16) << true;  // rows of 6 bytes padded to 8
    // The first row takes 8 bytes with its padding and the last needs only its 6 pixel bytes, so
    // 14 are enough and 13 are not.
    QTest::newRow("2 x 2 without the last row's padding") << bitmapFile(2, 2, 14) << true;
    QTest::newRow("one pixel byte short") << bitmapFile(2, 2, 13) << false;
    // A negative height means that the rows run from the top down; the space they need is the
    // same, so 13 bytes are again too few.
    QTest::newRow("top-down rows") << bitmapFile(2, -2, 13) << false;
    // A padded row is 6,442,450,944 bytes, and that many rows come to about 1.38e19, above the
    // signed 64-bit limit of about 9.22e18. A product that wrapped round could seem to fit.
    QTest::newRow("more pixels than 64 bits count") << bitmapFile(2147483647, 2147483647, 16) << false;
    // With run-length coding the dimensions do not tell how much data there is, so the size the
    // file declares is held against the 16 bytes present: 16 fits, 4000 does not.
    QTest::newRow("run-length within its file") << bitmapFile(8000, 8000, 16, 1, 16) << true;
    QTest::newRow("run-length beyond its file") << bitmapFile(8000, 8000, 16, 1, 4000) << false;
    // The check concerns bitmaps only; other data passes it.
    QTest::newRow("no bitmap") << QByteArray("GIF89a") << true;
}

void TestFileFaults::bitmapDataMustFitItsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, fits);
    // A bound of one byte leaves every picture too large to decode: only the fit is looked at.
    QCOMPARE(bitmap_reader::decode(file, 1).status != bitmap_reader::Status::DataMissing, fits);
}

void TestFileFaults::shortBitmapHoldsNoPicture_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("map picture") << "map";
    QTest::newRow("setup window load") << "setup";
}

void TestFileFaults::shortBitmapHoldsNoPicture()
{
    QFETCH(QString, where);
    EditorFixture fx;
    Form1& f = *fx.form;
    const QByteArray lie = bitmapFile(8000, 8000, 16);
    QCOMPARE(lie.size(), 70);
    if (where == QLatin1String("map")) {
        writeText(fx.path(QStringLiteral("Archivio/campo.bmp")), lie);
        const QImage board = f.Picture1->surface().image();
        // The size is compared as well, because a box that took on the declared 8000 x 8000 would
        // change even if no pixel were drawn.
        const QSize size = f.Picture1->size();
        fx.dialogs.openAnswers << fx.path(QStringLiteral("Archivio/campo.bmp"));
        f.OpenMap();
        QCOMPARE(f.Picture1->size(), size);
        QCOMPARE(f.Picture1->surface().image(), board);
        return;
    }
    const QString folder = fx.path(QStringLiteral("tiles_A1"));
    QImage good(49, 41, QImage::Format_RGB32);
    good.fill(Qt::blue);
    QDir().mkpath(folder);
    QVERIFY(good.save(folder + QStringLiteral("/a.bmp"), "BMP"));
    writeText(folder + QStringLiteral("/b.bmp"), lie);
    writeText(folder + QStringLiteral("/indiceliststart.txt"), "1\r\n2\r\n");
    const std::unique_ptr<Form2> s = openSetupWindow(fx);
    s->Dir1->setPath(folder);
    QVERIFY(s->Command1->isEnabled());
    s->LoadFolderToArchiveA();
    // The faulty tile keeps its place in the list, filled by a placeholder, so the numbers of
    // tiles after such a one do not shift.
    QCOMPARE(f.ImageList1.Count(), int16_t(2));
    QCOMPARE(f.ImageList1.Picture(2), picture_file::placeholder(QSize(49, 41)));
}

void TestFileFaults::failedWrites_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("saved");
    QTest::newRow("disk full") << "full" << false;
    // No new file can be made beside the old one, but the old one may be written, so the save is
    // expected to succeed in place.
    QTest::newRow("read-only folder, writable file") << "shared install" << true;
    QTest::newRow("read-only folder and file") << "locked" << false;
    QTest::newRow("a folder in the file's place") << "folder" << false;
    QTest::newRow("no such folder") << "no folder" << false;
}

void TestFileFaults::failedWrites()
{
    QFETCH(QString, fault);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString folder = dir.filePath(QStringLiteral("data"));
    QString path = folder + QStringLiteral("/Pavdispo.txt");
    const QByteArray old("5\r\n6\r\n");
    const QByteArray next("1\r\n2\r\n3\r\n");
    // Optional because only one row needs it, and because it has to be released before the checks
    // at the end.
    std::optional<FullDisk> disk;
    QString expected;
    if (fault == QLatin1String("full")) {
        // The order counts: the disk first, since mounting would hide an earlier file, then the
        // old contents, and only then the filling up.
        disk.emplace(folder);
        writeText(path, old);
        disk->fill();
        expected = disk->reason();
    } else if (fault == QLatin1String("folder")) {
        // Makes a folder bearing the very name of the file to be written.
        QVERIFY(QDir().mkpath(path));
        expected = file_error::reason(EISDIR, file_error::Operation::Writing);
    } else if (fault == QLatin1String("no folder")) {
        path = dir.filePath(QStringLiteral("nowhere/Pavdispo.txt"));
        expected = file_error::reason(ENOENT, file_error::Operation::Writing);
    } else {
        writeText(path, old);
        const bool writable = fault == QLatin1String("shared install");
        QVERIFY(QFile::setPermissions(path, writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther
                                                     : QFile::ReadOwner | QFile::ReadOther));
        // Closed to new files for both remaining rows; they differ only in whether the file itself
        // may be written.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        expected = file_error::reason(EACCES, file_error::Operation::Writing);
    }

    QString error;
    {
        // Lives in this inner block only, so permissions are restored and files read with the
        // test's own rights.
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("shared install") || fault == QLatin1String("locked"))
            user.emplace();
        error = file_error::reason(safe_save::writeFile(path, next, 1024));
    }
    disk.reset();
    // Lets the temporary folder be emptied when it goes out of scope.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved) {
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(path), next);
    } else {
        QCOMPARE(error, expected);
        // Not so for the row with a folder in the file's place, nor for the one with no folder; a
        // mounted disk also took its file along when it was released.
        if (QFileInfo(path).isFile())
            QCOMPARE(readBytes(path), old);
    }
    // No temporary file is left beside it.
    if (QFileInfo(folder).isDir() && fault != QLatin1String("full"))
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Pavdispo.txt"});
}

void TestFileFaults::saveMessagesNameTheCause_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("stock on a full disk") << "stock";
    QTest::newRow("map picture on a full disk") << "map";
}

void TestFileFaults::saveMessagesNameTheCause()
{
    QFETCH(QString, what);
    EditorFixture fx;
    Form1& f = *fx.form;
    const QString folder = fx.path(QStringLiteral("full"));
    // Declared after the fixture, so it is released before the fixture's folder is removed.
    FullDisk disk(folder);
    const QByteArray old("9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n");
    writeText(folder + QStringLiteral("/Pavdispo.txt"), old);
    disk.fill();
    if (what == QLatin1String("stock")) {
        // Sends the stock save to the full folder, where the old Pavdispo.txt lies.
        fx.module.DataFolder = folder;
        f.SaveStock();
    } else {
        fx.dialogs.saveAnswers << folder + QStringLiteral("/campo.bmp");
        f.SaveMapAs();
    }
    QVERIFY(!fx.dialogs.messages.isEmpty());
    const QString text = fx.dialogs.messages.first().text;
    QVERIFY2(text.contains(file_error::sentence(disk.reason())), qPrintable(text));
    checkItalian(text);
    // Read while the disk is still there. In the map row this file has no part in the save and
    // must not change either.
    QCOMPARE(readBytes(folder + QStringLiteral("/Pavdispo.txt")), old);
}

void TestFileFaults::putBackIsChecked_data()
{
    QTest::addColumn<bool>("inPlace");  // the folder takes no new file
    QTest::addColumn<DiskFaults>("faults");
    QTest::addColumn<bool>("oldIntact");
    // The new text begins with 3 bytes written over the old, the next write fails, and the one
    // after, which puts the old contents back, succeeds.
    QTest::newRow("put back") << true << DiskFaults{{"Pavdispo.txt", 0, 1, 3}} << true;
    // With -1 the write that should put the old contents back fails too, so the 3 new bytes stay
    // in the file.
    QTest::newRow("put back fails too") << true << DiskFaults{{"Pavdispo.txt", 0, -1, 3}} << false;
    // The put-back fails as well, but nothing had been written over the old bytes.
    QTest::newRow("disk full before the first byte") << true << DiskFaults{{"Pavdispo.txt", 0, -1, 0}} << true;
    // The partial write lands in a new file beside the target, so the old one is never touched and
    // needs no putting back.
    QTest::newRow("replaced through a new file") << false << DiskFaults{{"Pavdispo.txt", 0, -1, 3}} << true;
}

// A failed write in place puts the old contents back, and the result says whether the file holds them.
void TestFileFaults::putBackIsChecked()
{
    QFETCH(bool, inPlace);
    QFETCH(DiskFaults, faults);
    QFETCH(bool, oldIntact);
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString folder = dir.filePath(QStringLiteral("data"));
    const QString path = folder + QStringLiteral("/Pavdispo.txt");
    const QByteArray old("5\r\n6\r\n7\r\n");
    writeText(path, old);
    // The file is writable in all rows; whether the folder takes a new file decides how the save
    // goes about it.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    QVERIFY(QFile::setPermissions(folder, inPlace ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                                  : QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
                                                        | QFile::ExeOther));
    file_error::WriteResult result;
    {
        const OrdinaryUser user;
        const InjectedFaults injected(faults);
        result = safe_save::writeFile(path, "1\r\n2\r\n", 1024);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result.fault, file_error::WriteFault::System);
    QCOMPARE(result.code, ENOSPC);
    QCOMPARE(result.oldIntact, oldIntact);
    // Holds the claim in the result against the real bytes, so a wrong claim fails in either
    // direction.
    QCOMPARE(readBytes(path) == old, oldIntact);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"Pavdispo.txt"});
}

void TestFileFaults::failedSaveTellsWhatTheFileHolds_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<DiskFaults>("faults");
    QTest::addColumn<QString>("damaged");  // the file left with incomplete contents, "" none
    QTest::addColumn<QString>("changed");  // a file that holds new contents whole, "" none
    QTest::addColumn<QString>("said");     // what the message says of the files
    const QString stock = QStringLiteral("data/Pavdispo.txt");
    const QString start = QStringLiteral("BMP/archivio_A1/indiceliststart.txt");
    const QString end = QStringLiteral("BMP/archivio_A1/indicelistend.txt");
    const QString picture = QStringLiteral("Archivio/campo.bmp");
    const QString cells = QStringLiteral("Archivio/campo.Txt");
    QTest::newRow("stock, put back") << "stock" << DiskFaults{{"Pavdispo", 0, 1, 3}} << "" << ""
                                     << "Il file precedente non è stato modificato; i valori restano in memoria.";
    QTest::newRow("stock, not put back") << "stock" << DiskFaults{{"Pavdispo", 0, -1, 3}} << stock << ""
                                         << "né le disponibilità che si volevano salvare. I valori restano in memoria.";
    // START is written first, so a failure there leaves END untouched.
    QTest::newRow("START, not put back") << "index" << DiskFaults{{"indiceliststart", 0, -1, 5}} << start << ""
                                         << "Il file END non è stato modificato e la TipoList non è cambiata.";
    // By the time END fails, START has been saved whole. One file is therefore damaged and the
    // other changed, and the message has to tell them apart.
    QTest::newRow("END, not put back") << "index" << DiskFaults{{"indicelistend", 0, -1, 5}} << end << start
                                       << "è stato salvato e la TipoList usa già i nuovi valori START.";
    QTest::newRow("map picture, not put back")
        << "map" << DiskFaults{{"campo.bmp", 0, -1, 1000}} << picture << ""
        << "non è stato scritto, e un file già presente con quel nome non è stato modificato.";
    // The picture is written before the cells. When the cells fail, the picture is put back too,
    // so that the two files still belong together.
    QTest::newRow("cell file, put back") << "map" << DiskFaults{{"campo.Txt", 0, 1, 3}} << "" << ""
                                         << "è stata riportata com'era prima, quindi nessun file è cambiato.";
    QTest::newRow("cell file, not put back") << "map" << DiskFaults{{"campo.Txt", 0, -1, 3}} << cells << ""
                                             << "è stata riportata com'era prima. Il file";
    // The one passing write is that of the new picture. The fault then strikes when the old
    // picture is put back, after 1000 bytes, and leaves a mixture.
    QTest::newRow("cell file put back, picture not")
        << "map" << DiskFaults{{"campo.Txt", 0, 1, 3}, {"campo.bmp", 1, -1, 1000}} << picture << ""
        << "Un file delle celle già presente con quel nome non è stato modificato.";
    // As above, but putting back fails before its first byte, so the new picture stays whole
    // beside the old cells.
    QTest::newRow("cell file put back, new picture stays")
        << "map" << DiskFaults{{"campo.Txt", 0, 1, 3}, {"campo.bmp", 1, -1, 0}} << "" << picture
        << "non è stato modificato e non corrisponde alla nuova immagine.";
}

// Whatever a failed save leaves, the message says it: a file is called unchanged only when it holds
// its old bytes; one that does not is named as holding incomplete contents.
void TestFileFaults::failedSaveTellsWhatTheFileHolds()
{
    QFETCH(QString, writer);
    QFETCH(DiskFaults, faults);
    QFETCH(QString, damaged);
    QFETCH(QString, changed);
    QFETCH(QString, said);
    EditorFixture fx;
    std::unique_ptr<Form2> setup;
    // Must come before the old bytes are read, because for the map it writes the files itself.
    const std::function<void()> save = prepareSave(fx, writer, setup);
    const QStringList files = filesOf(writer);
    QMap<QString, QByteArray> old;
    for (const QString& file : files)
        old[file] = readBytes(fx.path(file));
    // Permissions are tightened only once everything is prepared; the save then has to write in
    // place, where a failure can damage a file.
    shareInstall(fx, {QFileInfo(files[0]).path()});
    fx.dialogs.messages.clear();
    {
        const OrdinaryUser user;
        const InjectedFaults injected(faults);
        save();
    }
    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages[0].text;
    checkItalian(text);
    QVERIFY2(text.contains(said), qPrintable(text));
    QVERIFY2(text.contains(file_error::sentence(file_error::reason(ENOSPC, file_error::Operation::Writing))), qPrintable(text));
    for (const QString& file : files) {
        const QString shown = QDir::toNativeSeparators(fx.path(file));
        const bool isDamaged = file == damaged;
        // Works both ways: the sentence must appear for the damaged file and must not appear for
        // another.
        QVERIFY2(text.contains(QStringLiteral("Il file %1 ora ha un contenuto incompleto: ").arg(shown)) == isDamaged,
                 qPrintable(text));
        // The bytes may differ from the old ones only in a file that the row names as damaged or
        // changed.
        QCOMPARE(readBytes(fx.path(file)) == old[file], !isDamaged && file != changed);
    }
    if (damaged.isEmpty() && changed.isEmpty())
        QVERIFY2(text.contains(QStringLiteral("non è stato modificato")) || text.contains(QStringLiteral("nessun file è cambiato")),
                 qPrintable(text));
}

void TestFileFaults::fileThatCannotBeKeptIsLeftAlone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");  // "huge": 4 GiB long, holding nothing; "pipe"; "write-only"
    QTest::addColumn<bool>("shared");   // its folder takes no new file
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("said");
    using file_error::WriteFault;
    using file_error::WriteResult;
    const QString stockKept = QStringLiteral("Il file precedente non è stato modificato; i valori restano in memoria.");
    const QString mapKept = QStringLiteral("e i file già presenti con questi nomi non sono stati modificati.");
    const QString cellsKept = QStringLiteral("è stata riportata com'era prima, quindi nessun file è cambiato.");
    QTest::newRow("stock file of 4 GiB") << "data/Pavdispo.txt" << "huge" << true
                                         << file_error::reason(WriteResult{WriteFault::TooLargeToKeep, 0, number_file::sizeBound(10)})
                                         << stockKept;
    // The folder would take a new file here, yet the save still has to refuse, since it could not
    // put the old picture back if the cell file failed later.
    QTest::newRow("map picture of 4 GiB") << "Archivio/campo.bmp" << "huge" << false
                                          << file_error::reason(WriteResult{WriteFault::TooLargeToKeep, 0, safe_save::pictureBound()})
                                          << mapKept;
    // The picture has already been written when the cell file is refused, hence a message that
    // speaks of putting it back.
    QTest::newRow("cell file of 4 GiB") << "Archivio/campo.Txt" << "huge" << true
                                        << file_error::reason(WriteResult{WriteFault::TooLargeToKeep, 0, number_file::sizeBound(3400)})
                                        << cellsKept;
    QTest::newRow("map picture is a pipe") << "Archivio/campo.bmp" << "pipe" << false << file_error::notRegularFile() << mapKept;
    QTest::newRow("map picture cannot be read") << "Archivio/campo.bmp" << "write-only" << false
                                                << file_error::reason(WriteResult{WriteFault::NotKept, EACCES}) << mapKept;
}

// A file to be replaced that cannot be kept whole in memory to be put back (larger than what its kind
// holds, or no file that can be read) is left as it is: nothing is written, and the message says why.
void TestFileFaults::fileThatCannotBeKeptIsLeftAlone()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(bool, shared);
    QFETCH(QString, reason);
    QFETCH(QString, said);
    EditorFixture fx;
    Form1& f = *fx.form;
    const bool map = file.startsWith(QLatin1String("Archivio"));
    if (map)
        saveStartingMap(fx);
    const QString path = fx.path(file);
    const QString picture = fx.path(QStringLiteral("Archivio/campo.bmp"));
    const QString cells = fx.path(QStringLiteral("Archivio/campo.Txt"));
    // Taken before one of the files is replaced below; the comparison at the end leaves that one
    // out.
    const QByteArray oldPicture = readBytes(picture);
    const QByteArray oldCells = readBytes(cells);
    if (kind == QLatin1String("huge")) {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::ReadWrite | QIODevice::Truncate));
        // Gives the file a length without writing data, so it takes hardly any room. The cast
        // matters: 4 shifted by 30 does not fit in an int.
        QVERIFY(sparse.resize(qint64(4) << 30));
    } else if (kind == QLatin1String("pipe")) {
        QVERIFY(QFile::remove(path));
        makeSpecial(kind, path);
    }
    if (shared)
        shareInstall(fx, {QFileInfo(file).path()});
    if (kind == QLatin1String("write-only")) {
        QVERIFY(QFile::setPermissions(fx.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
        // The folder itself is open for new files, so that a refusal can come only from the file
        // that cannot be read.
        QVERIFY(QFile::setPermissions(QFileInfo(path).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                                   | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteOther));
    }
    // Metadata stands in for the contents, which here are too long to read, would make the reader
    // wait, or may not be read.
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    fx.dialogs.messages.clear();
    {
        std::optional<OrdinaryUser> user;
        if (shared || kind == QLatin1String("write-only"))
            user.emplace();
        if (map) {
            fx.dialogs.saveAnswers << picture;
            f.SaveMapAs();
        } else {
            f.SaveStock();
        }
    }
    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages[0].text;
    checkItalian(text);
    QVERIFY2(text.contains(QStringLiteral("%1:\n%2\n\n").arg(QDir::toNativeSeparators(path), file_error::sentence(reason))),
             qPrintable(text));
    QVERIFY2(text.endsWith(said), qPrintable(text));
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    // The same inode shows that no new file was put in its place, and the same size and time, down
    // to the nanosecond, that nothing was written into it.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    if (map && path != picture)
        QCOMPARE(readBytes(picture), oldPicture);
    if (map && path != cells)
        QCOMPARE(readBytes(cells), oldCells);
}

void TestFileFaults::defaultTileOnAFullDisk()
{
    // A tile that the disk does not take is named with the cause, and no part of it is left behind;
    // the tiles written before it stay.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("prog"));
    const QString folder = program + QStringLiteral("/BMP/archivio_A1");
    QString error;
    {
        // Only the name is given, so the defaults apply: no write passes, and each one to a file
        // with a005 in its name fails at once.
        InjectedFaults faults({{QStringLiteral("a005")}});
        error = tile_art::writeDefaultData(QString(), program);
    }
    QCOMPARE(error, QStringLiteral("Impossibile scrivere %1/a005.bmp: %2")
                        .arg(folder, file_error::reason(ENOSPC, file_error::Operation::Writing)));
    // Exactly four tiles are there, so writing stopped at the fifth and did not go on to later
    // ones.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"a001.bmp", "a002.bmp", "a003.bmp", "a004.bmp"}));
}

QTEST_MAIN(TestFileFaults)
#include "test_file_faults.moc"
