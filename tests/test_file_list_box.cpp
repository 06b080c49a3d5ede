#include "support/editor_fixture.h"

#include "platform/file_list.h"
#include "platform/file_list_box.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The file list box: the archive folder's file list, on screen or not.
class TestFileListBox : public QObject {
    Q_OBJECT
private slots:
    void listBoxShowsTheSameList();
    void missingFolderListsNothing();
    void hiddenListBoxShowsItsRowsOnceShown();
};

void TestFileListBox::listBoxShowsTheSameList()
{
    QTemporaryDir dir;
    for (const char* name : {"b.BMP", "a.bmp", "c.Bmp", "notes.txt", "xbmp", ".x.bmp"})
        writeText(dir.filePath(QLatin1String(name)), {});
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    FileListBox box;
    box.setPath(dir.path() + "/");
    QCOMPARE(box.path(), dir.path());
    const QStringList expected = file_list::files(dir.path());
    QCOMPARE(box.listCount(), expected.size());
    for (int i = 0; i < box.listCount(); ++i)
        QCOMPARE(box.list(i), expected[i]);
    QCOMPARE(box.list(-1), QString());
    QCOMPARE(box.list(box.listCount()), QString());

    // Pointed elsewhere, it lists afresh.
    QTemporaryDir other;
    writeText(other.filePath(QStringLiteral("z.bmp")), {});
    box.setPath(other.path());
    QCOMPARE(box.listCount(), 1);
    QCOMPARE(box.list(0), QStringLiteral("z.bmp"));
}

void TestFileListBox::missingFolderListsNothing()
{
    QTemporaryDir dir;
    FileListBox box;
    box.setPath(dir.filePath("absent"));
    QCOMPARE(box.listCount(), 0);
}

// A hidden box answers from the folder's listing at once and shows the same rows when it is shown.
void TestFileListBox::hiddenListBoxShowsItsRowsOnceShown()
{
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("b.bmp")), {});
    writeText(dir.filePath(QStringLiteral("a.bmp")), {});
    QWidget window;
    auto* box = new FileListBox(&window);
    box->hide();
    box->setPath(dir.path());
    QCOMPARE(box->listCount(), 2);
    QCOMPARE(box->list(0), QStringLiteral("a.bmp"));
    QCOMPARE(box->list(1), QStringLiteral("b.bmp"));

    window.show();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->item(0)->text(), QStringLiteral("a.bmp"));
    QCOMPARE(box->item(1)->text(), QStringLiteral("b.bmp"));

    // Pointed elsewhere while on screen, its rows follow at once.
    QTemporaryDir other;
    writeText(other.filePath(QStringLiteral("z.bmp")), {});
    box->setPath(other.path());
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->item(0)->text(), QStringLiteral("z.bmp"));
}

QTEST_MAIN(TestFileListBox)
#include "test_file_list_box.moc"
