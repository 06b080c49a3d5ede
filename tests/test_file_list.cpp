/*
 * Checks the folder listing and the tile-bitmap rule of file_list against real temporary folders
 * and plain path strings. The table-driven listing test fills a new folder for each row, compares
 * the sorted listing, then passes that same listing through the acceptance rule, so both results
 * keep one order. The remaining tests cover the rule alone, a missing folder, and links and pipes.
 */
#include "platform/file_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Makes the entries in `folder`; a name ending in '/' is a subfolder.
void populate(const QString& folder, const QStringList& entries)
{
    for (const QString& e : entries) {
        if (e.endsWith(u'/')) {
            QVERIFY(QDir(folder).mkdir(e.chopped(1)));
        } else {
            // The file stays empty, since the tests depend on names and entry kinds; the
            // destructor closes it.
            QFile f(QDir(folder).filePath(e));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
}

// Keeps the order of `listed`. The name is joined with a backslash, as in the acceptance rows,
// where the text of the path alone decides.
QStringList accepted(const QString& folder, const QStringList& listed)
{
    QStringList out;
    for (const QString& name : listed)
        if (file_list::isTileBitmap(folder + u'\\' + name))
            out << name;
    return out;
}

}  // namespace

// An archive folder's file list and the tile-bitmap acceptance rule.
class TestFileList : public QObject {
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void acceptanceRule_data();
    void acceptanceRule();
    void missingFolderListsNothing();
    void linksCountAsWhatTheyLeadTo();
};

void TestFileList::listing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("tiles");
    // "c.Bmp" is listed but is no tile: the ending must be all lower or all upper case. "xbmp"
    // passes because no dot is required.
    QTest::newRow("acceptance by exact case") << QStringList{"b.BMP", "a.bmp", "c.Bmp", "notes.txt", "xbmp"}
                                              << QStringList{"a.bmp", "b.BMP", "c.Bmp", "notes.txt", "xbmp"}
                                              << QStringList{"a.bmp", "b.BMP", "xbmp"};
    // '.' sorts before '0' and '1' before '9', so tile1.bmp, tile10.bmp, tile9.bmp; a numeric sort
    // would put 9 before 10.
    QTest::newRow("digits sort as characters") << QStringList{"tile9.bmp", "tile10.bmp", "tile1.bmp"}
                                               << QStringList{"tile1.bmp", "tile10.bmp", "tile9.bmp"}
                                               << QStringList{"tile1.bmp", "tile10.bmp", "tile9.bmp"};
    // "sub.bmp/" has an accepted ending, so only its being a folder keeps it out.
    QTest::newRow("hidden files and subfolders are not listed")
        << QStringList{".x.bmp", "sub.bmp/", "y.bmp", ".hidden/"} << QStringList{"y.bmp"} << QStringList{"y.bmp"};
    // Letters compare without case first, and upper case wins a tie; plain character order would
    // give A.bmp, B.BMP, a.bmp, b.bmp. The row needs a case-sensitive file system.
    QTest::newRow("names differing only in case keep one fixed order")
        << QStringList{"b.bmp", "a.bmp", "A.bmp", "B.BMP"} << QStringList{"A.bmp", "a.bmp", "B.BMP", "b.bmp"}
        << QStringList{"A.bmp", "a.bmp", "B.BMP", "b.bmp"};
    QTest::newRow("no tile bitmaps") << QStringList{"indiceliststart.txt", "indicelistend.txt"}
                                     << QStringList{"indicelistend.txt", "indiceliststart.txt"} << QStringList{};
    QTest::newRow("empty folder") << QStringList{} << QStringList{} << QStringList{};
}

void TestFileList::listing()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, tiles);
    QTemporaryDir dir;
    populate(dir.path(), entries);
    const QStringList files = file_list::files(dir.path());
    QCOMPARE(files, listed);
    QCOMPARE(accepted(dir.path(), files), tiles);
}

void TestFileList::acceptanceRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tile");
    QTest::newRow("a.bmp") << "C:\\x\\a.bmp" << true;
    QTest::newRow("A.BMP") << "C:\\x\\A.BMP" << true;
    QTest::newRow("a.Bmp") << "C:\\x\\a.Bmp" << false;
    QTest::newRow("a.bMp") << "C:\\x\\a.bMp" << false;
    QTest::newRow("xbmp, no dot") << "C:\\x\\xbmp" << true;
    QTest::newRow("a.bmpx") << "C:\\x\\a.bmpx" << false;
    // Only the end of the path counts, not a folder along the way.
    QTest::newRow("folder named bmp, text file") << "C:\\bmp\\a.txt" << false;
    QTest::newRow("too short") << "mp" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFileList::acceptanceRule()
{
    QFETCH(QString, path);
    QFETCH(bool, tile);
    QCOMPARE(file_list::isTileBitmap(path), tile);
}

void TestFileList::missingFolderListsNothing()
{
    QTemporaryDir dir;
    QVERIFY(file_list::files(dir.filePath("absent")).isEmpty());
}

// A link to a file is a file; a link to a folder, a dangling link and a pipe are not listed.
void TestFileList::linksCountAsWhatTheyLeadTo()
{
    QTemporaryDir dir;
    populate(dir.path(), {"a.bmp", "sub/"});
    QVERIFY(QFile::link(dir.filePath("a.bmp"), dir.filePath("to_file.bmp")));
    QVERIFY(QFile::link(dir.filePath("sub"), dir.filePath("to_folder.bmp")));
    // The link is created even though its target never existed.
    QVERIFY(QFile::link(dir.filePath("gone.bmp"), dir.filePath("dangling.bmp")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.bmp")).constData(), 0600), 0);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(file_list::files(dir.path()), (QStringList{"a.bmp", "to_file.bmp"}));
}

QTEST_GUILESS_MAIN(TestFileList)
#include "test_file_list.moc"
