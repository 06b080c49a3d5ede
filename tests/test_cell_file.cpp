/*
 * Checks, on plain strings and without touching the disk, how a map picture's path becomes the
 * path of its cell file. Each ".bmp" in the file name turns into ".Txt", and a name with none gets
 * ".Txt" appended.
 */
#include "board_editor/cell_file.h"

#include <QtTest>

// The cell file that belongs to a map picture's path.
class TestCellFile : public QObject {
    Q_OBJECT
private slots:
    void pathFor_data();
    void pathFor();
};

void TestCellFile::pathFor_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("cells");
    QTest::newRow("campo.bmp") << "/maps/campo.bmp" << "/maps/campo.Txt";
    QTest::newRow("only the extension") << "/maps/.bmp" << "/maps/.Txt";
    QTest::newRow("twice") << "/maps/a.bmp.b.bmp" << "/maps/a.Txt.b.Txt";
    QTest::newRow("in the middle") << "/maps/a.bmpx" << "/maps/a.Txtx";
    // Only the part after the last separator is rewritten, so a folder called x.bmp keeps its
    // name.
    QTest::newRow("folder holds .bmp") << "/maps/x.bmp/campo.bmp" << "/maps/x.bmp/campo.Txt";
    QTest::newRow("folder holds .bmp, name none") << "/maps/x.bmp/campo" << "/maps/x.bmp/campo.Txt";
    QTest::newRow("backslash folder") << "C:\\maps\\x.bmp\\campo.bmp" << "C:\\maps\\x.bmp\\campo.Txt";
    // The match is case-sensitive: ".BMP" is not replaced, so the ending is appended.
    QTest::newRow("upper case") << "/maps/campo.BMP" << "/maps/campo.BMP.Txt";
    QTest::newRow("mixed case") << "/maps/campo.Bmp" << "/maps/campo.Bmp.Txt";
    QTest::newRow("no extension") << "/maps/campo" << "/maps/campo.Txt";
    QTest::newRow("other extension") << "/maps/campo.png" << "/maps/campo.png.Txt";
    QTest::newRow("bare name") << "campo.bmp" << "campo.Txt";
}

void TestCellFile::pathFor()
{
    QFETCH(QString, picture);
    QFETCH(QString, cells);
    QCOMPARE(cell_file::pathFor(picture), cells);
    // The two paths must differ, or writing the cells would overwrite the picture.
    QVERIFY(cell_file::pathFor(picture) != picture);
}

QTEST_GUILESS_MAIN(TestCellFile)
#include "test_cell_file.moc"
