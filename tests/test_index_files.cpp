/*
 * Checks how the START and END index files of a folder are named, read into a `TipoList` and
 * written back. Each test works in a fresh temporary folder, asks `inFolder` for the two paths and
 * prepares the files through them. Rows 1 to 10 of the list carry the values, with START in column
 * 1 and END in column 2. The tests also fix what remains after a failure: zeros where reading gave
 * nothing, and files left as they were once writing has stopped.
 */
#include "tile_library_setup/index_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Replaces whatever the file held; the folder must already exist.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives an empty array for a file that cannot be opened, so an empty result does not tell a
// missing file from an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts at row 1, since row 0 carries no value from the files.
QList<int16_t> columnOf(const TipoList& tipo, int column)
{
    QList<int16_t> values;
    for (int i = 1; i <= 10; ++i)
        values << tipo[i][column];
    return values;
}

// Row i gets `start + i` and `end + i`: `filled(0, 20)` gives 1 to 10 and 21 to 30.
TipoList filled(int16_t start, int16_t end)
{
    TipoList tipo{};
    for (int i = 1; i <= 10; ++i)
        tipo[i] = {0, int16_t(start + i), int16_t(end + i)};
    return tipo;
}

}  // namespace

// The START and END index files of an archive folder, without a window.
class TestIndexFiles : public QObject {
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void read_data();
    void read();
    void writeStopsAtTheFirstFailure_data();
    void writeStopsAtTheFirstFailure();
};

void TestIndexFiles::names_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("onDisk");  // names already in the folder
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("A, none there") << 0 << QStringList{} << "indiceliststart.txt" << "indicelistend.txt";
    QTest::newRow("B, none there") << 1 << QStringList{} << "indiceliststarttrs.txt" << "indicelistendtrs.txt";
    QTest::newRow("A, other case") << 0 << QStringList{"IndiceListStart.TXT", "INDICELISTEND.txt"}
                                   << "IndiceListStart.TXT" << "INDICELISTEND.txt";
    // Kind B has its own names, so A's files in the same folder must not be taken for it.
    QTest::newRow("B does not take A's files") << 1 << QStringList{"indiceliststart.txt", "indicelistend.txt"}
                                               << "indiceliststarttrs.txt" << "indicelistendtrs.txt";
}

void TestIndexFiles::names()
{
    QFETCH(int, kind);
    QFETCH(QStringList, onDisk);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QTemporaryDir dir;
    for (const QString& name : onDisk)
        put(dir.filePath(name), "1\r\n");
    // A name already on disk is returned in its own spelling; otherwise the default lower-case
    // name is given and no file is needed.
    const index_files::Paths paths = index_files::inFolder(dir.path(), int16_t(kind));
    QCOMPARE(paths.start, dir.filePath(start));
    QCOMPARE(paths.end, dir.filePath(end));
}

void TestIndexFiles::read_data()
{
    // "-" and "" are different cases: no file gives Missing, while an empty file is opened and
    // gives Short.
    QTest::addColumn<QByteArray>("startFile");  // "-" for no file
    QTest::addColumn<QByteArray>("endFile");
    QTest::addColumn<QList<int16_t>>("starts");
    QTest::addColumn<QList<int16_t>>("ends");
    QTest::addColumn<int>("startStatus");
    QTest::addColumn<int>("endStatus");
    const QList<int16_t> zeros(10, 0);
    QTest::newRow("both whole") << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n")
                                << QByteArray("11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n18\r\n19\r\n20\r\n")
                                << QList<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                << QList<int16_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}
                                << int(number_file::Status::Complete) << int(number_file::Status::Complete);
    QTest::newRow("short START, no END") << QByteArray("3\r\n9\r\n") << QByteArray("-")
                                         << QList<int16_t>{3, 9, 0, 0, 0, 0, 0, 0, 0, 0} << zeros
                                         << int(number_file::Status::Short) << int(number_file::Status::Missing);
    // 5 is stored, 40000 is above the int16_t limit of 32767 and stops the reading, and the 7
    // after it is never used, so row 3 is 0 as well.
    QTest::newRow("a value out of range ends the reading")
        << QByteArray("5\r\n40000\r\n7\r\n") << QByteArray("")
        << QList<int16_t>{5, 0, 0, 0, 0, 0, 0, 0, 0, 0} << zeros
        << int(number_file::Status::OutOfRange) << int(number_file::Status::Short);
}

void TestIndexFiles::read()
{
    QFETCH(QByteArray, startFile);
    QFETCH(QByteArray, endFile);
    QFETCH(QList<int16_t>, starts);
    QFETCH(QList<int16_t>, ends);
    QFETCH(int, startStatus);
    QFETCH(int, endStatus);
    QTemporaryDir dir;
    // The folder is still empty, so these are the default names, and the files are created under
    // them below.
    const index_files::Paths paths = index_files::inFolder(dir.path(), 0);
    if (startFile != "-")
        put(paths.start, startFile);
    if (endFile != "-")
        put(paths.end, endFile);

    // What the files do not give becomes 0, whatever the list held before.
    TipoList tipo = filled(100, 200);
    // The list comes in holding 101 to 110 and 201 to 210, so a value that reading failed to reset
    // would stand out.
    const index_files::ReadResults r = index_files::read(paths, tipo);
    QCOMPARE(columnOf(tipo, 1), starts);
    QCOMPARE(columnOf(tipo, 2), ends);
    // Each file has its own status, so a fault in START does not hide what happened to END.
    QCOMPARE(int(r.start.status), startStatus);
    QCOMPARE(int(r.end.status), endStatus);
}

void TestIndexFiles::writeStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("blocked");  // the file that a folder stands in place of, or ""
    QTest::addColumn<int>("written");
    QTest::newRow("both written") << "" << int(index_files::Written::Both);
    QTest::newRow("START cannot be written") << "start" << int(index_files::Written::Neither);
    QTest::newRow("END cannot be written") << "end" << int(index_files::Written::StartOnly);
}

void TestIndexFiles::writeStopsAtTheFirstFailure()
{
    QFETCH(QString, blocked);
    QFETCH(int, written);
    QTemporaryDir dir;
    const index_files::Paths paths = index_files::inFolder(dir.path(), 1);
    const QByteArray old = "9\r\n";
    for (const QString& path : {paths.start, paths.end}) {
        // A folder under the file's name makes opening it for writing fail on any platform,
        // without relying on access rights.
        if ((blocked == u"start" && path == paths.start) || (blocked == u"end" && path == paths.end))
            QVERIFY(QDir().mkpath(path));
        else
            put(path, old);
    }

    // START is written before END, and the first failure ends the work. If END fails, the new
    // START stays in place and `StartOnly` reports it.
    const index_files::WriteResult r = index_files::write(paths, filled(0, 20));
    QCOMPARE(int(r.written), written);
    // `result` must be good exactly when both files were written, so the two parts of the answer
    // cannot contradict each other.
    QCOMPARE(r.result.ok(), r.written == index_files::Written::Both);
    const QByteArray starts = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
    const QByteArray ends = "21\r\n22\r\n23\r\n24\r\n25\r\n26\r\n27\r\n28\r\n29\r\n30\r\n";
    // With START blocked a folder stands at that path, so there are no contents to compare.
    if (blocked != u"start")
        QCOMPARE(bytesOf(paths.start), starts);
    if (blocked.isEmpty())
        QCOMPARE(bytesOf(paths.end), ends);
    // The old bytes prove that END was not even emptied.
    if (blocked == u"start")
        QCOMPARE(bytesOf(paths.end), old);  // the END file is not reached
}

QTEST_GUILESS_MAIN(TestIndexFiles)
#include "test_index_files.moc"
