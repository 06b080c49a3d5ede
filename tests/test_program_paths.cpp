/*
 * Lays out a small folder tree in a temporary directory and compares the paths that program_paths
 * returns with the spellings that are really on disk. The shared tree is made once by
 * initTestCase, which Qt Test runs before the other slots; resolve and joinWithTheProgramFolder
 * depend on the names it creates there. Cases where several spellings of one name must sit side by
 * side build their own temporary folder, so the shared tree keeps one spelling per name.
 */
#include "platform/program_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Backslash paths matched without regard to case on a case-sensitive file system.
class TestProgramPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void resolve_data();
    void resolve();
    void exactSpellingWinsWhenBothExist();
    void joinWithTheProgramFolder();
    void firstSpellingInNameOrder();

private:
    QTemporaryDir m_dir;
};

void TestProgramPaths::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    QVERIFY(root.mkpath("BMP/archivio_A1"));
    QVERIFY(root.mkpath("data"));
    // Opening for writing is enough to create the file; it stays empty, because the tests look up
    // its name and not its content.
    QFile f(root.filePath("BMP/archivio_A1/IndiceListStart.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void TestProgramPaths::resolve_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    // Both columns are tails that resolve() puts behind the temporary folder's path. A trailing
    // separator in the input must come back as a trailing slash.
    QTest::newRow("as LoadArchives spells it") << "\\BMP\\" << "/BMP/";
    QTest::newRow("as the index readers spell it") << "\\bmp\\" << "/BMP/";
    QTest::newRow("as the setup window spells it") << "\\Bmp\\" << "/BMP/";
    QTest::newRow("every component") << "\\bmp\\archivio_a1\\indiceliststart.txt"
                                     << "/BMP/archivio_A1/IndiceListStart.txt";
    QTest::newRow("doubled backslash before the name") << "\\BMP\\archivio_a1\\\\indiceliststart.txt"
                                                       << "/BMP/archivio_A1/IndiceListStart.txt";
    QTest::newRow("doubled backslashes everywhere") << "\\\\bmp\\\\archivio_a1\\\\" << "/BMP/archivio_A1/";
    QTest::newRow("mixed separators") << "/bmp\\archivio_a1/indiceliststart.txt"
                                      << "/BMP/archivio_A1/IndiceListStart.txt";
    QTest::newRow("a file to be created keeps its spelling") << "\\bmp\\archivio_a1\\NewFile.Txt"
                                                             << "/BMP/archivio_A1/NewFile.Txt";
    // The first folder has no match, so there is nothing to take a spelling from: the separators
    // change and the letters stay.
    QTest::newRow("a missing folder keeps its spelling") << "\\Archivio\\map.bmp" << "/Archivio/map.bmp";
    QTest::newRow("no trailing separator") << "\\DATA" << "/data";
}

void TestProgramPaths::resolve()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    QCOMPARE(program_paths::resolve(m_dir.path() + relative), m_dir.path() + expected);

    // The same path taken from the current folder: its first component is found there.
    QString local = relative;
    // With a separator left in front the path would start at the root instead of the current
    // folder, so "\\bmp" written with two backslashes loses both.
    while (local.startsWith(u'\\') || local.startsWith(u'/'))
        local.remove(0, 1);
    // The current folder belongs to the whole process. It is put back before the comparison, since
    // a failing QCOMPARE leaves the function at once.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QString fromCurrent = program_paths::resolve(local);
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(fromCurrent, expected.mid(1));
}

void TestProgramPaths::exactSpellingWinsWhenBothExist()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("bmp"));
    // This second mkdir succeeds on a case-sensitive file system alone; elsewhere the test stops
    // here.
    QVERIFY(QDir(dir.path()).mkdir("BMP"));
    QCOMPARE(program_paths::resolve(dir.path() + "\\bmp"), dir.path() + "/bmp");
    QCOMPARE(program_paths::resolve(dir.path() + "\\BMP"), dir.path() + "/BMP");
}

void TestProgramPaths::joinWithTheProgramFolder()
{
    QCOMPARE(program_paths::join(m_dir.path(), "\\data"), m_dir.path() + "/data");
    QCOMPARE(program_paths::join(m_dir.path(), "\\bmp\\archivio_a1\\indiceliststart.txt"),
             m_dir.path() + "/BMP/archivio_A1/IndiceListStart.txt");
    // A program folder given with a trailing separator gives the same path.
    QCOMPARE(program_paths::join(m_dir.path() + "/", "\\Bmp\\"), m_dir.path() + "/BMP/");
}

void TestProgramPaths::firstSpellingInNameOrder()
{
    // No exact spelling: the first match in the file lists' order, whatever order the folder gives.
    QTemporaryDir dir;
    // Created in the reverse of character-code order, where capitals come before small letters, so
    // the file made last is the one expected below.
    for (const char* name : {"indiceListStart.txt", "IndiceListStart.txt", "INDICELISTSTART.txt"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(program_paths::inFolder(dir.path(), "indiceliststart.txt"), dir.path() + "/INDICELISTSTART.txt");
    QCOMPARE(program_paths::resolve(dir.path() + "\\indiceliststart.txt"), dir.path() + "/INDICELISTSTART.txt");
    // An exact match beats the sort order, although INDICELISTSTART.txt comes first in it.
    QCOMPARE(program_paths::inFolder(dir.path(), "IndiceListStart.txt"), dir.path() + "/IndiceListStart.txt");
    QCOMPARE(program_paths::inFolder(dir.path(), "nuovo.txt"), dir.path() + "/nuovo.txt");
}

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "test_program_paths.moc"
