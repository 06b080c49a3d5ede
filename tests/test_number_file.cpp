/*
 * Pins down how lists of 16-bit numbers are written to text files and read back, with real files
 * in a fresh temporary folder for each case. Reading is table driven: a row gives the bytes, how
 * many values are asked for, and the values and Status expected back. Status matters as much as
 * the values, because a reading that stops early still hands over what it had. The write tests
 * check that old contents are replaced entirely on success and left untouched on failure.
 */
#include "support/ordinary_user.h"

#include "platform/number_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <sys/stat.h>

using number_file::Status;

// Lets Status be a column type in the data tables; it has to stand before the first use there.
Q_DECLARE_METATYPE(number_file::Status)

namespace {

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed check in a helper returns only from the helper. The test is marked as failed, but
    // its remaining lines still run.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The data reaches the disk when f is destroyed at the end of the function, so the file is
    // complete when the caller reads it.
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readRaw(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened looks like an empty one here.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The number files: their written form, how they are read, and writes that fail.
class TestNumberFile : public QObject {
    Q_OBJECT
private slots:
    void writtenForm();
    void read_data();
    void read();
    void missingFile();
    void writeReplacesTheWholeFile();
    void failedWrite_data();
    void failedWrite();
};

void TestNumberFile::writtenForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pavdispo.txt");
    QVERIFY(number_file::write(path, {0, 12, -3, 100}).ok());
    QCOMPARE(readRaw(path), QByteArray("0\r\n12\r\n-3\r\n100\r\n"));
    QCOMPARE(number_file::format({-32768, 32767}), QByteArray("-32768\r\n32767\r\n"));
    // No values give no bytes at all, not a lone line end.
    QCOMPARE(number_file::format({}), QByteArray());
}

void TestNumberFile::read_data()
{
    QTest::addColumn<QByteArray>("contents");
    // The number of values asked for, which may be more or fewer than the file holds.
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int16_t>>("values");
    QTest::addColumn<Status>("status");

    QTest::newRow("written form") << QByteArray("0\r\n12\r\n-3\r\n100\r\n") << 4 << QList<int16_t>{0, 12, -3, 100}
                                  << Status::Complete;
    // Reading ends once the expected count is reached; the spare lines do not make the result less
    // than Complete.
    QTest::newRow("twelve lines give ten values")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n") << 10
        << QList<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << Status::Complete;
    QTest::newRow("a comma ends a value") << QByteArray("1,2\r\n3\r\n") << 3 << QList<int16_t>{1, 2, 3}
                                          << Status::Complete;
    // Compare with the blank lines further down: an empty field between two commas counts as a
    // value, while an empty line is skipped.
    QTest::newRow("an empty field between commas reads 0") << QByteArray("1,,2\r\n") << 3
                                                           << QList<int16_t>{1, 0, 2} << Status::Complete;
    QTest::newRow("blanks before a value") << QByteArray("   7\r\n\t8\r\n") << 2 << QList<int16_t>{7, 8}
                                           << Status::Complete;
    // Text that is no number still takes up a place, so the 7 after it stays the fourth value.
    QTest::newRow("a line of letters reads 0") << QByteArray("5\r\n6\r\nabc\r\n7\r\n") << 4
                                               << QList<int16_t>{5, 6, 0, 7} << Status::Complete;
    QTest::newRow("a number then letters") << QByteArray("12abc\r\n") << 1 << QList<int16_t>{12}
                                           << Status::Complete;
    QTest::newRow("negative numbers") << QByteArray("-1\r\n-200\r\n-32768\r\n") << 3
                                      << QList<int16_t>{-1, -200, -32768} << Status::Complete;
    QTest::newRow("the limits") << QByteArray("32767\r\n-32768\r\n") << 2 << QList<int16_t>{32767, -32768}
                                << Status::Complete;
    // Thirteen digits that are mostly zeros still make 13, so a range check must go by the value
    // and not by the number of digits.
    QTest::newRow("signs and leading zeros") << QByteArray("+5\r\n-0\r\n000000012\r\n0000000000013\r\n") << 4
                                             << QList<int16_t>{5, 0, 12, 13} << Status::Complete;
    QTest::newRow("nine digits out of range") << QByteArray("7\r\n123456789\r\n") << 2 << QList<int16_t>{7}
                                              << Status::OutOfRange;
    QTest::newRow("LF line ends") << QByteArray("1\n2\n3\n") << 3 << QList<int16_t>{1, 2, 3} << Status::Complete;
    QTest::newRow("CR line ends") << QByteArray("1\r2\r3\r") << 3 << QList<int16_t>{1, 2, 3} << Status::Complete;
    QTest::newRow("no line end after the last value") << QByteArray("1\r\n2") << 2 << QList<int16_t>{1, 2}
                                                      << Status::Complete;
    QTest::newRow("blank lines are passed over") << QByteArray("1\r\n\r\n  \r\n2\r\n") << 2
                                                 << QList<int16_t>{1, 2} << Status::Complete;
    // 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4. Rounding halves up would
    // give 3 for the first.
    QTest::newRow("a fraction rounds half to even") << QByteArray("2.5\r\n3.5\r\n") << 2 << QList<int16_t>{2, 4}
                                                    << Status::Complete;
    QTest::newRow("short file keeps what it has") << QByteArray("1\r\n2\r\n") << 3 << QList<int16_t>{1, 2}
                                                  << Status::Short;
    // An empty file exists, so it is Short and not Missing.
    QTest::newRow("empty file") << QByteArray() << 2 << QList<int16_t>{} << Status::Short;
    // 32768 is one above the largest 16-bit value. It is neither clipped nor skipped: the 4 after
    // it is not read, and the two values before it are kept.
    QTest::newRow("too large a value stops the reading")
        << QByteArray("1\r\n2\r\n32768\r\n4\r\n") << 4 << QList<int16_t>{1, 2} << Status::OutOfRange;
    QTest::newRow("too small a value stops the reading") << QByteArray("-32769\r\n4\r\n") << 2 << QList<int16_t>{}
                                                         << Status::OutOfRange;
    // The range applies after rounding: 32767.5 goes to the even 32768, which no longer fits.
    QTest::newRow("a half that rounds out of range") << QByteArray("5\r\n32767.5\r\n") << 2 << QList<int16_t>{5}
                                                     << Status::OutOfRange;
    // 1e999 is beyond even a double, so the conversion itself overflows; that must be reported
    // like other values out of range.
    QTest::newRow("a number too large for any type") << QByteArray("9\r\n1e999\r\n") << 2 << QList<int16_t>{9}
                                                     << Status::OutOfRange;
    // With two values asked for, 99999 is never reached and cannot spoil the result.
    QTest::newRow("a bad value after the expected ones is not read") << QByteArray("1\r\n2\r\n99999\r\n") << 2
                                                                     << QList<int16_t>{1, 2} << Status::Complete;
}

void TestNumberFile::read()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, expected);
    QFETCH(QList<int16_t>, values);
    QFETCH(Status, status);

    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.txt");
    writeRaw(path, contents);
    const number_file::ReadResult r = number_file::read(path, expected);
    // Both are compared, because the same values can come with different statuses: 1 and 2 appear
    // with Complete, Short and OutOfRange.
    QCOMPARE(r.values, values);
    QCOMPARE(r.status, status);
}

void TestNumberFile::missingFile()
{
    QTemporaryDir dir;
    const number_file::ReadResult absent = number_file::read(dir.filePath("absent.txt"), 10);
    QCOMPARE(absent.status, Status::Missing);
    QVERIFY(absent.values.isEmpty());
    // A folder where the file should be is no file.
    QVERIFY(QDir(dir.path()).mkdir("folder.txt"));
    const number_file::ReadResult folder = number_file::read(dir.filePath("folder.txt"), 10);
    QCOMPARE(folder.status, Status::Missing);
    QVERIFY(folder.values.isEmpty());
    // Nor is a pipe, which would otherwise hold the reader until someone writes to it.
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.txt"));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, so a reader that did not check the
    // file type first would hang the test here.
    QCOMPARE(number_file::read(dir.filePath("pipe.txt"), 10).status, Status::Missing);
}

void TestNumberFile::writeReplacesTheWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pavdispo.txt");
    // The old file is much longer than the new one, so a write that did not cut it off would leave
    // old lines behind.
    writeRaw(path, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
    QVERIFY(number_file::write(path, {-2, 7}).ok());
    QCOMPARE(readRaw(path), QByteArray("-2\r\n7\r\n"));
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    QCOMPARE(number_file::read(path, 2).values, (QList<int16_t>{-2, 7}));
}

void TestNumberFile::failedWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder does not exist") << "missing";
    QTest::newRow("parent is a regular file") << "file";
    QTest::newRow("read-only folder and file") << "readonly";
}

void TestNumberFile::failedWrite()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QByteArray old("5\r\n6\r\n");
    QString path;
    // The file whose contents must survive the failed write; it stays empty when the case has no
    // such file.
    QString existing;
    if (kind == "missing") {
        path = dir.filePath("nowhere/Pavdispo.txt");
    } else if (kind == "file") {
        existing = dir.filePath("data");
        writeRaw(existing, old);
        // A path that leads through a regular file cannot be opened by any user, so this case
        // needs no change of rights.
        path = existing + "/Pavdispo.txt";
    }
    // An optional lets the test take on the ordinary user's rights and give them up at chosen
    // points, and it also ends them if a check returns early.
    std::optional<OrdinaryUser> user;
    if (kind == "readonly") {
        // Root is stopped by no permission bit, so the write goes with an ordinary user's rights: the
        // folders are open to others for it.
        const QFile::Permissions reachable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        // QTemporaryDir opens its folder to the owner alone, so another user could not even pass
        // through it to the locked one.
        QFile::setPermissions(dir.path(), reachable | QFile::WriteOwner);
        const QString folder = dir.filePath("locked");
        QVERIFY(QDir().mkdir(folder));
        existing = folder + "/Pavdispo.txt";
        writeRaw(existing, old);
        // A writable file would be written in place; this one and its folder are both read-only.
        QFile::setPermissions(existing, QFile::ReadOwner | QFile::ReadOther);
        // The folder is locked only now, since the file inside had to be created first.
        QFile::setPermissions(folder, reachable);
        user.emplace();
        // Tries out whether the lock really holds for the current user; if it does not, the write
        // would succeed and the case would prove nothing.
        QFile probe(folder + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // The rights come back first, because the ordinary user may not change the permissions
            // of the folder. The folder is then made writable so that the temporary tree can be
            // deleted.
            user.reset();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into read-only folders");
        }
        path = existing;
    }

    // The result is stored and the rights are restored before anything is checked, so the checks
    // and the clean-up run as the original user.
    const bool written = number_file::write(path, {1, 2, 3}).ok();
    user.reset();
    QVERIFY(!written);
    if (!existing.isEmpty())
        QCOMPARE(readRaw(existing), old);
    // The write must not create the absent folder on its way to failing.
    if (kind == "missing")
        QVERIFY(!QFileInfo::exists(dir.filePath("nowhere")));
    if (kind == "readonly") {
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // be found.
        QCOMPARE(QDir(dir.filePath("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"Pavdispo.txt"});
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// These tests use no widgets, so the generated main needs no display.
QTEST_GUILESS_MAIN(TestNumberFile)
#include "test_number_file.moc"
