#include "support/editor_fixture.h"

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
#include "tile_library_setup/form2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

void checkItalian(const QString& text)
{
    for (const QString& word : englishWords)
        QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(text));
}

// While it lives, file access goes with the rights of an ordinary user also when the tests run as
// root, whom permission bits do not stop.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() == 0)
            m_switched = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_switched) {
            [[maybe_unused]] int a = ::seteuid(0);
            [[maybe_unused]] int b = ::setegid(0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

// A folder on which every write runs out of room: a small file system filled up where one can be
// mounted (in a mount namespace of this process alone), else a file-size limit of this process.
class FullDisk {
public:
    explicit FullDisk(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
        if (!m_mounted) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
        }
    }
    // Old files are put in place first; then the room runs out.
    void fill()
    {
        if (m_mounted) {
            QFile filler(QString::fromLocal8Bit(m_folder) + QStringLiteral("/filler"));
            if (filler.open(QIODevice::WriteOnly))
                while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {}
        } else {
            rlimit tight = m_limit;
            tight.rlim_cur = 4;
            ::setrlimit(RLIMIT_FSIZE, &tight);
        }
    }
    ~FullDisk()
    {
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
    rlimit m_limit {};
};

// Puts a special file of the given kind at `path`.
void makeSpecial(const QString& kind, const QString& path)
{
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
        writeText(path, "1\r\n2\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    } else if (kind != QLatin1String("missing"))
        QFAIL("unknown kind");
}

}  // namespace

// Files that are no regular files, bitmaps that lie about their size, and the messages of failed
// reads and writes.
class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void reasonsAreItalian_data();
    void reasonsAreItalian();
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
};

void TestFileFaults::reasonsAreItalian_data()
{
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
    QCOMPARE(file_error::sentence(reason), reason.left(1).toUpper() + reason.mid(1) + u'.');
}

void TestFileFaults::readersRefuseWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("phrase");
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
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString path = dir.filePath(QStringLiteral("file.txt"));
    makeSpecial(kind, path);

    const OrdinaryUser user;
    QString problem;
    QVERIFY(!regular_file::read(path, 1024, &problem));
    QCOMPARE(problem, phrase);
    const number_file::ReadResult numbers = number_file::read(path, 10);
    QCOMPARE(numbers.status, number_file::Status::Missing);
    QCOMPARE(numbers.problem, phrase);
    problem.clear();
    QVERIFY(!picture_file::load(path, &problem));
    QCOMPARE(problem, phrase);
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
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::ExeOwner));
    } else if (kind == QLatin1String("file")) {
        writeText(path, "");
    } else if (kind != QLatin1String("missing")) {
        makeSpecial(kind, path);
    }
    const OrdinaryUser user;
    QCOMPARE(file_error::folderProblem(path + u'/'), phrase);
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
    QFile::remove(path);
    if (kind == QLatin1String("huge"))
        writeText(path, QByteArray(2 * 1024 * 1024, 'a'));
    else
        makeSpecial(kind, path);
    if (target == QLatin1String("help")) {
        QString shown;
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
        const QImage board = f.Picture1->surface().image();
        fx.dialogs.openAnswers << map;
        f.OpenMap();
        QCOMPARE(f.Picture1->surface().image(), board);
        // The picture that holds no board is passed over; only the missing cell file beside it is told.
        QCOMPARE(fx.dialogs.messages.size(), 1);
        QVERIFY(fx.dialogs.messages[0].text.contains(QStringLiteral("campo.Txt manca.")));
        return;
    }
    // Reaching this line shows that nothing waited on the file.
    QVERIFY(fx.dialogs.messages.isEmpty());
}

void TestFileFaults::bitmapDataMustFitItsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("fits");
    QTest::newRow("70 bytes declaring 8000 x 8000") << bitmapFile(8000, 8000, 16) << false;
    QTest::newRow("whole 2 x 2") << bitmapFile(2, 2, 16) << true;  // rows of 6 bytes padded to 8
    QTest::newRow("2 x 2 without the last row's padding") << bitmapFile(2, 2, 14) << true;
    QTest::newRow("one pixel byte short") << bitmapFile(2, 2, 13) << false;
    QTest::newRow("top-down rows") << bitmapFile(2, -2, 13) << false;
    QTest::newRow("more pixels than 64 bits count") << bitmapFile(2147483647, 2147483647, 16) << false;
    QTest::newRow("run-length within its file") << bitmapFile(8000, 8000, 16, 1, 16) << true;
    QTest::newRow("run-length beyond its file") << bitmapFile(8000, 8000, 16, 1, 4000) << false;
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
    Form2 s(f, fx.module, &f);
    s.Dir1->setPath(folder);
    QVERIFY(s.Command1->isEnabled());
    s.LoadFolderToArchiveA();
    QCOMPARE(f.ImageList1.Count(), int16_t(2));
    QCOMPARE(f.ImageList1.Picture(2), picture_file::placeholder(QSize(49, 41)));
}

void TestFileFaults::failedWrites_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("saved");
    QTest::newRow("disk full") << "full" << false;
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
    std::optional<FullDisk> disk;
    QString expected;
    if (fault == QLatin1String("full")) {
        disk.emplace(folder);
        writeText(path, old);
        disk->fill();
        expected = disk->reason();
    } else if (fault == QLatin1String("folder")) {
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
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        expected = file_error::reason(EACCES, file_error::Operation::Writing);
    }

    QString error;
    {
        std::optional<OrdinaryUser> user;
        if (fault == QLatin1String("shared install") || fault == QLatin1String("locked"))
            user.emplace();
        error = file_error::reason(safe_save::writeFile(path, next, 1024));
    }
    disk.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved) {
        QCOMPARE(error, QString());
        QCOMPARE(readBytes(path), next);
    } else {
        QCOMPARE(error, expected);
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
    FullDisk disk(folder);
    const QByteArray old("9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n9\r\n");
    writeText(folder + QStringLiteral("/Pavdispo.txt"), old);
    disk.fill();
    if (what == QLatin1String("stock")) {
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
    QCOMPARE(readBytes(folder + QStringLiteral("/Pavdispo.txt")), old);
}

QTEST_MAIN(TestFileFaults)
#include "test_file_faults.moc"
