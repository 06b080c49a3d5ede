#include "support/editor_fixture.h"

#include "board_editor/archive_prefetch.h"
#include "platform/file_list.h"
#include "platform/program_paths.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

QString archiveA(const QString& folder)
{
    return folder + QStringLiteral("/BMP/archivio_A1/");
}

// A main window on `folder`, started with the default archives read beforehand by `prefetch`, or
// read by start-up itself when there is none.
struct Started {
    Module1 module;
    ScriptedDialog dialogs;
    std::unique_ptr<Form1> form;

    Started(const QString& folder, ArchivePrefetch* prefetch)
    {
        form = std::make_unique<Form1>(module, folder, dialogs);
        form->UseArchivePrefetch(prefetch);
        form->StartUp();
    }
};

void compareLists(const ImageList& got, const ImageList& expected)
{
    QCOMPARE(got.Count(), expected.Count());
    for (int i = 1; i <= expected.Count(); ++i)
        QCOMPARE(got.Picture(i), expected.Picture(i));
}

}  // namespace

// Tiles read on a thread of their own before start-up: start-up ends as it ends reading them itself.
class TestArchivePrefetch : public QObject {
    Q_OBJECT
private slots:
    void startUpEndsAlike_data();
    void startUpEndsAlike();
};

void TestArchivePrefetch::startUpEndsAlike_data()
{
    QTest::addColumn<QString>("before");  // what happens to the folder before the prefetch reads it
    QTest::addColumn<QString>("after");   // and what happens between its reading and start-up
    QTest::newRow("shipped data") << "" << "";
    QTest::newRow("a tile that holds no picture") << "garbage" << "";
    QTest::newRow("no archive A folder") << "no folder" << "";
    QTest::newRow("a tile removed after the reading") << "" << "remove";
    QTest::newRow("a tile added after the reading") << "" << "add";
    QTest::newRow("the folder removed after the reading") << "" << "no folder";
}

void TestArchivePrefetch::startUpEndsAlike()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    EditorFixture fx({}, false);
    const QString a = archiveA(fx.folder());
    auto change = [&a](const QString& what) {
        if (what == QLatin1String("garbage"))
            writeText(a + QStringLiteral("a005.bmp"), "no picture here");
        else if (what == QLatin1String("no folder"))
            QVERIFY(QDir(a).removeRecursively());
        else if (what == QLatin1String("remove"))
            QVERIFY(QFile::remove(a + QStringLiteral("a007.bmp")));
        else if (what == QLatin1String("add"))
            QVERIFY(QFile::copy(a + QStringLiteral("a007.bmp"), a + QStringLiteral("a007b.bmp")));
    };
    change(before);
    ArchivePrefetch prefetch(Form1::DefaultArchiveFolders(fx.folder()));
    prefetch.wait();
    change(after);

    Started read(fx.folder(), &prefetch);
    Started plain(fx.folder(), nullptr);
    compareLists(read.form->ImageList1, plain.form->ImageList1);
    compareLists(read.form->ImageList2, plain.form->ImageList2);
    QCOMPARE(startupReport(*read.form, read.dialogs), startupReport(*plain.form, plain.dialogs));
    QCOMPARE(read.module.TipoListA, plain.module.TipoListA);

    // Start-up took what was read of each folder there, where it still lists the same files: nothing is left.
    for (const QString& written : Form1::DefaultArchiveFolders(fx.folder())) {
        const QString folder = program_paths::resolve(written);
        if (QDir(folder).exists())
            QVERIFY(!prefetch.take(folder, tileFiles(folder, file_list::files(folder)).paths));
    }
}

QTEST_MAIN(TestArchivePrefetch)
#include "test_archive_prefetch.moc"
