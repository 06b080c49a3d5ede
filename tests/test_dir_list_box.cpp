/*
 * Checks the list a folder box builds for a path: the ancestors from the root down, then the
 * current folder as the selected row, then its subfolders. It also checks that the change signal
 * follows the folder itself and not the spelling of its path.
 */
#include "support/gui_driver.h"

#include "platform/dir_list_box.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The directory list box: the folder tree around the current folder, and when it reports a change.
class TestDirListBox : public QObject {
    Q_OBJECT
private slots:
    void treeOfTheCurrentFolder();
    void changeOnlyWhenTheFolderChanges();
    void missingFolder();
};

namespace {

QStringList captions(const DirListBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.item(i)->text();
    return out;
}

}  // namespace

void TestDirListBox::treeOfTheCurrentFolder()
{
    QTemporaryDir root;
    const QString here = root.filePath(QStringLiteral("Bmp"));
    // "Alfa" and "alfa" are two folders only on a case-sensitive file system. The dotted one must
    // not be listed.
    for (const char* sub : {"zeta", "Alfa", "beta", ".nascosta", "alfa"})
        QVERIFY(QDir().mkpath(here + u'/' + QLatin1String(sub)));
    QFile file(here + QStringLiteral("/not_a_folder.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));

    DirListBox box;
    box.setPath(here);
    // The current folder is the entry that stands highlighted, its ancestors above it.
    const int row = box.currentRow();
    QCOMPARE(folderOfEntry(box, row), here);
    QCOMPARE(box.item(row)->text(), QStringLiteral("Bmp"));
    QCOMPARE(folderOfEntry(box, row - 1), root.path());
    QCOMPARE(folderOfEntry(box, 0), QStringLiteral("/"));
    QCOMPARE(captions(box).mid(row + 1), (QStringList{"Alfa", "alfa", "beta", "zeta"}));
    // Subfolders start right below the current row: Alfa at +1, alfa at +2, beta at +3.
    QCOMPARE(folderOfEntry(box, row + 3), here + QStringLiteral("/beta"));
}

void TestDirListBox::changeOnlyWhenTheFolderChanges()
{
    QTemporaryDir root;
    DirListBox box;
    QSignalSpy changed(&box, &DirListBox::changed);
    box.setPath(root.path());
    QCOMPARE(changed.count(), 1);
    // A trailing slash or "/./" names the same folder, so neither call may emit the signal, and
    // path() keeps the plain form.
    box.setPath(root.path() + u'/');
    box.setPath(root.path() + QStringLiteral("/./"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.path(), root.path());
    box.setPath(QStringLiteral("/"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(box.path(), QStringLiteral("/"));
    QCOMPARE(box.currentRow(), 0);
}

void TestDirListBox::missingFolder()
{
    QTemporaryDir root;
    DirListBox box;
    const QString gone = root.filePath(QStringLiteral("gone/archivio_A1"));
    box.setPath(gone);
    QCOMPARE(box.path(), gone);
    // A missing folder is still listed and selected, with nothing below it: if its row is 4, the
    // count must be 5.
    QCOMPARE(box.count(), box.currentRow() + 1);
}

QTEST_MAIN(TestDirListBox)
#include "test_dir_list_box.moc"
