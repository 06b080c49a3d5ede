#include "support/editor_fixture.h"

#include "tile_art/tile_art.h"
#include "platform/image_box.h"
#include "platform/picture_box.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString archiveA(const QString& folder)
{
    return folder + QStringLiteral("/BMP/archivio_A1/");
}

QString archiveB(const QString& folder)
{
    return folder + QStringLiteral("/BMP/archivio_B1/");
}

QByteArray lines(const QList<int>& values)
{
    QByteArray out;
    for (int v : values)
        out += QByteArray::number(v) + "\r\n";
    return out;
}

QList<int> firstValues(const QString& path, int count)
{
    QList<int> values;
    for (const QByteArray& line : readBytes(path).split('\n').mid(0, count))
        values << line.trimmed().toInt();
    return values;
}

void saveBitmap(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

// The program folder with each fault; the shipped data otherwise.
void applyFault(const QString& fault, const QString& folder)
{
    const QString data = folder + QStringLiteral("/data/");
    if (fault == QLatin1String("no data folder"))
        QDir(data).removeRecursively();
    else if (fault == QLatin1String("no pavimox"))
        QFile::remove(data + QStringLiteral("pavimox.txt"));
    else if (fault == QLatin1String("short pavimoy"))
        writeText(data + QStringLiteral("pavimoy.txt"), lines(firstValues(data + QStringLiteral("pavimoy.txt"), 100)));
    else if (fault == QLatin1String("no Pavdispo"))
        QFile::remove(data + QStringLiteral("Pavdispo.txt"));
    else if (fault == QLatin1String("short Pavdispo"))
        writeText(data + QStringLiteral("Pavdispo.txt"), "5\r\n6\r\n7\r\n8");
    else if (fault == QLatin1String("letters in a line"))
        writeText(data + QStringLiteral("Pavdispo.txt"), "1\r\n2\r\ntre\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    else if (fault == QLatin1String("range limits"))
        writeText(data + QStringLiteral("Pavdispo.txt"), "-32768\r\n32767\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    else if (fault == QLatin1String("value above range")) {
        QList<int> xs = firstValues(data + QStringLiteral("pavimox.txt"), 170);
        xs[9] = 40000;
        writeText(data + QStringLiteral("pavimox.txt"), lines(xs));
    } else if (fault == QLatin1String("value below range"))
        writeText(data + QStringLiteral("Pavdispo.txt"), "1\r\n2\r\n3\r\n4\r\n-32769\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    else if (fault == QLatin1String("no archive A folder"))
        QDir(archiveA(folder)).removeRecursively();
    else if (fault == QLatin1String("no archive B start index"))
        QFile::remove(archiveB(folder) + QStringLiteral("indiceliststarttrs.txt"));
    else if (fault == QLatin1String("no archive A end index"))
        QFile::remove(archiveA(folder) + QStringLiteral("indicelistend.txt"));
    else if (fault == QLatin1String("not a picture"))
        writeText(archiveA(folder) + QStringLiteral("a003.bmp"), "questo non e' un bitmap\r\n");
    else if (fault == QLatin1String("damaged header"))
        writeText(archiveA(folder) + QStringLiteral("a003.bmp"), bitmapFile(30000, 30000, 16));
    else if (fault == QLatin1String("short bitmap")) {
        // 70 bytes whose header declares 8000 x 8000 pixels: within the decoder's memory bound.
        writeText(archiveA(folder) + QStringLiteral("a003.bmp"), bitmapFile(8000, 8000, 16));
    } else if (fault == QLatin1String("Pavdispo is a folder")) {
        QFile::remove(data + QStringLiteral("Pavdispo.txt"));
        QDir().mkpath(data + QStringLiteral("Pavdispo.txt"));
    } else if (fault == QLatin1String("pavimox is a pipe")) {
        QFile::remove(data + QStringLiteral("pavimox.txt"));
        QCOMPARE(::mkfifo(QFile::encodeName(data + QStringLiteral("pavimox.txt")).constData(), 0600), 0);
    } else if (fault == QLatin1String("index file is a link loop")) {
        const QByteArray index = QFile::encodeName(archiveA(folder) + QStringLiteral("indiceliststart.txt"));
        QFile::remove(QString::fromLocal8Bit(index));
        QCOMPARE(::symlink(index.constData(), index.constData()), 0);
    } else if (fault == QLatin1String("archive folder is a file")) {
        QDir(archiveB(folder)).removeRecursively();
        writeText(folder + QStringLiteral("/BMP/archivio_B1"), "");
    } else if (fault == QLatin1String("UTF-16 pavimox")) {
        const QString text = QString::fromLatin1(readBytes(data + QStringLiteral("pavimox.txt")));
        QByteArray utf16("ÿþ");
        utf16 += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        writeText(data + QStringLiteral("pavimox.txt"), utf16);
    } else if (fault == QLatin1String("binary index file"))
        writeText(archiveB(folder) + QStringLiteral("indicelistendtrs.txt"), QByteArray(40, ''));
    else if (fault == QLatin1String("first of its archive not a picture")) {
        for (const QString& name : QDir(archiveB(folder)).entryList({QStringLiteral("*.bmp")}, QDir::Files))
            QFile::remove(archiveB(folder) + name);
        writeText(archiveB(folder) + QStringLiteral("a.bmp"), "");
        saveBitmap(archiveB(folder) + QStringLiteral("b.bmp"), QSize(30, 20), Qt::blue);
        saveBitmap(archiveB(folder) + QStringLiteral("c.bmp"), QSize(30, 20), Qt::green);
    } else if (fault == QLatin1String("pictures of different sizes"))
        saveBitmap(archiveA(folder) + QStringLiteral("a002.bmp"), QSize(60, 50), Qt::red);
    else if (fault == QLatin1String("empty archive B")) {
        for (const QString& name : QDir(archiveB(folder)).entryList({QStringLiteral("*.bmp")}, QDir::Files))
            QFile::remove(archiveB(folder) + name);
    } else if (fault == QLatin1String("cell centre off the board")) {
        QList<int> xs = firstValues(data + QStringLiteral("pavimox.txt"), 170);
        xs[2] = 32000;
        writeText(data + QStringLiteral("pavimox.txt"), lines(xs));
    } else if (fault == QLatin1String("START names no image"))
        writeText(archiveA(folder) + QStringLiteral("indiceliststart.txt"), lines({1, 13, 500, 37, -4, 61, 73, 85, 97, 109}));
    else
        QFAIL(qPrintable(QStringLiteral("unknown fault ") + fault));
}

// The values that could be read are there; what could not is 0 or as settled.
void checkValues(const QString& fault, const EditorFixture& fx, Form1& f)
{
    const Module1& m = fx.module;
    // Read only where a case needs them: a pipe in their place would hold the test.
    auto xs = [&fx](int i) { return firstValues(fx.path(QStringLiteral("data/pavimox.txt")), 170)[i]; };
    auto ys = [&fx](int i) { return firstValues(fx.path(QStringLiteral("data/pavimoy.txt")), 170)[i]; };
    if (fault == QLatin1String("no data folder")) {
        for (int n = 1; n <= 170; ++n) {
            QCOMPARE(m.CellX[n], int16_t(0));
            QCOMPARE(m.CellY[n], int16_t(0));
        }
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(m.AvailableCount[k], int16_t(0));
        QCOMPARE(f.ImageList1.Count(), int16_t(120));
    } else if (fault == QLatin1String("no pavimox")) {
        QCOMPARE(m.CellX[1], int16_t(0));
        QCOMPARE(m.CellX[170], int16_t(0));
        QCOMPARE(m.CellY[2], int16_t(900));
        QCOMPARE(m.CellY[170], int16_t(5700));
    } else if (fault == QLatin1String("short pavimoy")) {
        QCOMPARE(m.CellY[100], int16_t(ys(99)));
        QCOMPARE(m.CellY[99], int16_t(4800));
        QCOMPARE(m.CellY[101], int16_t(0));
        QCOMPARE(m.CellY[170], int16_t(0));
        QCOMPARE(m.CellX[170], int16_t(9000));
    } else if (fault == QLatin1String("no Pavdispo")) {
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(f.Label17[k - 1]->text(), QStringLiteral("0"));
    } else if (fault == QLatin1String("short Pavdispo")) {
        QCOMPARE(m.AvailableCount[1], int16_t(5));
        QCOMPARE(m.AvailableCount[4], int16_t(8));
        QCOMPARE(m.AvailableCount[5], int16_t(0));
        QCOMPARE(f.Label17[3]->text(), QStringLiteral("8"));
    } else if (fault == QLatin1String("letters in a line")) {
        QCOMPARE(m.AvailableCount[2], int16_t(2));
        QCOMPARE(m.AvailableCount[3], int16_t(0));
        QCOMPARE(m.AvailableCount[10], int16_t(10));
    } else if (fault == QLatin1String("range limits")) {
        QCOMPARE(m.AvailableCount[1], int16_t(-32768));
        QCOMPARE(m.AvailableCount[2], int16_t(32767));
        QCOMPARE(f.Label17[0]->text(), QStringLiteral("-32768"));
        QCOMPARE(f.Label16[0]->text(), QStringLiteral("-1"));
    } else if (fault == QLatin1String("value above range")) {
        QCOMPARE(m.CellX[9], int16_t(xs(8)));
        QCOMPARE(m.CellX[10], int16_t(0));
        QCOMPARE(m.CellX[11], int16_t(0));
        QCOMPARE(m.CellY[10], int16_t(ys(9)));
    } else if (fault == QLatin1String("value below range")) {
        QCOMPARE(m.AvailableCount[4], int16_t(4));
        QCOMPARE(m.AvailableCount[5], int16_t(0));
        QCOMPARE(m.AvailableCount[6], int16_t(0));
    } else if (fault == QLatin1String("no archive A folder")) {
        QCOMPARE(f.ImageList1.Count(), int16_t(0));
        QCOMPARE(f.ImageList2.Count(), int16_t(120));
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(m.TipoListA[k][1], int16_t(0));
            QCOMPARE(m.TipoListA[k][2], int16_t(0));
        }
        for (int t = 0; t < 8; ++t)
            QCOMPARE(f.Image4[t]->picture(), tile_art::designTypeIcon(t).convertToFormat(f.Image4[t]->picture().format()));
    } else if (fault == QLatin1String("no archive B start index")) {
        QCOMPARE(m.TipoListB[1][1], int16_t(0));
        QCOMPARE(m.TipoListB[1][2], int16_t(12));
        QCOMPARE(m.TipoListA[2][1], int16_t(13));
    } else if (fault == QLatin1String("no archive A end index")) {
        QCOMPARE(m.TipoListA[1][1], int16_t(1));
        QCOMPARE(m.TipoListA[10][2], int16_t(0));
    } else if (fault == QLatin1String("not a picture") || fault == QLatin1String("damaged header")
               || fault == QLatin1String("short bitmap")) {
        QCOMPARE(f.ImageList1.Count(), int16_t(120));
        const QImage& stand_in = f.ImageList1.Picture(3);
        QCOMPARE(stand_in.size(), QSize(49, 41));
        QCOMPARE(stand_in.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(stand_in.pixel(24, 0), qRgb(255, 255, 255));
        QCOMPARE(f.ImageList1.Picture(4), tile_art::archiveA().images[3].convertToFormat(QImage::Format_RGB32));
    } else if (fault == QLatin1String("first of its archive not a picture")) {
        QCOMPARE(f.ImageList2.Count(), int16_t(3));
        QCOMPARE(f.ImageList2.Picture(1).size(), QSize(30, 20));
        QCOMPARE(f.ImageList2.Picture(1).pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(f.ImageList2.Picture(2).pixel(0, 0), qRgb(0, 0, 255));
    } else if (fault == QLatin1String("UTF-16 pavimox")) {
        QCOMPARE(m.CellX[1], int16_t(0));
        QCOMPARE(m.CellX[170], int16_t(0));
    } else if (fault == QLatin1String("binary index file")) {
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(m.TipoListB[k][2], int16_t(0));
    } else if (fault == QLatin1String("pictures of different sizes")) {
        QCOMPARE(f.ImageList1.Count(), int16_t(120));
        QCOMPARE(f.ImageList1.Picture(1).size(), QSize(49, 41));
        QCOMPARE(f.ImageList1.Picture(2).size(), QSize(60, 50));
        QCOMPARE(f.ImageList1.Picture(3).size(), QSize(49, 41));
    } else if (fault == QLatin1String("empty archive B")) {
        QCOMPARE(f.ImageList2.Count(), int16_t(0));
        QCOMPARE(m.TipoListB[10][2], int16_t(120));
    } else if (fault == QLatin1String("cell centre off the board")) {
        QCOMPARE(m.CellX[3], int16_t(32000));
        QCOMPARE(m.CellX[4], int16_t(xs(3)));
    } else if (fault == QLatin1String("START names no image")) {
        QCOMPARE(m.TipoListA[3][1], int16_t(500));
        const auto format = f.Image4[2]->picture().format();
        // Types 2 and 4 keep their design pictures; the icons after them are still set.
        QCOMPARE(f.Image4[2]->picture(), tile_art::designTypeIcon(2).convertToFormat(format));
        QCOMPARE(f.Image4[4]->picture(), tile_art::designTypeIcon(4).convertToFormat(format));
        QCOMPARE(f.Image4[3]->picture(), f.ImageList1.Picture(37).convertToFormat(format));
        QCOMPARE(f.Image4[9]->picture(), f.ImageList1.Picture(109).convertToFormat(format));
    }
}

}  // namespace

// Start-up on a program folder that misses data or holds bad data: the window comes up all the same.
class TestStartupFaults : public QObject {
    Q_OBJECT
private slots:
    void windowComesUp_data();
    void windowComesUp();
};

void TestStartupFaults::windowComesUp_data()
{
    QTest::addColumn<QString>("fault");
    // Fragments that the report must hold; none means that nothing is reported.
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("no data folder") << QStringLiteral("no data folder")
                                    << QStringList{QStringLiteral("pavimox.txt"), QStringLiteral("pavimoy.txt"), QStringLiteral("Pavdispo.txt")};
    QTest::newRow("no pavimox") << QStringLiteral("no pavimox") << QStringList{QStringLiteral("manca il file"), QStringLiteral("pavimox.txt")};
    QTest::newRow("short pavimoy") << QStringLiteral("short pavimoy") << QStringList{QStringLiteral("pavimoy.txt"), QStringLiteral("100 valori su 170")};
    QTest::newRow("no Pavdispo") << QStringLiteral("no Pavdispo") << QStringList{QStringLiteral("manca il file"), QStringLiteral("Pavdispo.txt")};
    QTest::newRow("short Pavdispo") << QStringLiteral("short Pavdispo") << QStringList{QStringLiteral("Pavdispo.txt"), QStringLiteral("4 valori su 10")};
    QTest::newRow("letters in a line") << QStringLiteral("letters in a line")
                                       << QStringList{QStringLiteral("Pavdispo.txt"), QStringLiteral("un valore che non è un numero, letto come 0")};
    QTest::newRow("UTF-16 pavimox") << QStringLiteral("UTF-16 pavimox")
                                    << QStringList{QStringLiteral("pavimox.txt"), QStringLiteral("valori che non sono numeri, letti come 0")};
    QTest::newRow("binary index file") << QStringLiteral("binary index file")
                                       << QStringList{QStringLiteral("indicelistendtrs.txt"), QStringLiteral("non è un numero")};
    QTest::newRow("Pavdispo is a folder") << QStringLiteral("Pavdispo is a folder")
                                          << QStringList{QStringLiteral("non si può leggere il file"), QStringLiteral("Pavdispo.txt: al posto del file c'è una cartella")};
    QTest::newRow("pavimox is a pipe") << QStringLiteral("pavimox is a pipe")
                                       << QStringList{QStringLiteral("pavimox.txt: non è un file normale")};
    QTest::newRow("index file is a link loop") << QStringLiteral("index file is a link loop")
                                               << QStringList{QStringLiteral("indiceliststart.txt: è un collegamento simbolico che rimanda a se stesso")};
    QTest::newRow("archive folder is a file") << QStringLiteral("archive folder is a file")
                                              << QStringList{QStringLiteral("non si può leggere la cartella"), QStringLiteral("archivio_B1"), QStringLiteral(": non è una cartella")};
    QTest::newRow("range limits") << QStringLiteral("range limits") << QStringList{};
    QTest::newRow("value above range") << QStringLiteral("value above range")
                                       << QStringList{QStringLiteral("pavimox.txt"), QStringLiteral("riga 10"), QStringLiteral("fuori")};
    QTest::newRow("value below range") << QStringLiteral("value below range")
                                       << QStringList{QStringLiteral("Pavdispo.txt"), QStringLiteral("riga 5")};
    QTest::newRow("no archive A folder") << QStringLiteral("no archive A folder")
                                         << QStringList{QStringLiteral("manca la cartella"), QStringLiteral("archivio_"),
                                                        QStringLiteral("indiceliststart.txt"), QStringLiteral("indicelistend.txt")};
    QTest::newRow("no archive B start index") << QStringLiteral("no archive B start index") << QStringList{QStringLiteral("indiceliststarttrs.txt")};
    QTest::newRow("no archive A end index") << QStringLiteral("no archive A end index") << QStringList{QStringLiteral("indicelistend.txt")};
    QTest::newRow("not a picture") << QStringLiteral("not a picture") << QStringList{QStringLiteral("a003.bmp"), QStringLiteral("immagine leggibile")};
    QTest::newRow("damaged header") << QStringLiteral("damaged header") << QStringList{QStringLiteral("a003.bmp")};
    QTest::newRow("short bitmap") << QStringLiteral("short bitmap")
                                  << QStringList{QStringLiteral("immagine leggibile"),
                                                 QStringLiteral("a003.bmp (il file è più corto dei dati dell'immagine che dichiara)")};
    QTest::newRow("first of its archive not a picture") << QStringLiteral("first of its archive not a picture")
                                                        << QStringList{QStringLiteral("a.bmp"), QStringLiteral("archivio_B1")};
    QTest::newRow("pictures of different sizes") << QStringLiteral("pictures of different sizes") << QStringList{};
    // Index files are taken as they are: nothing compares them with the image count.
    QTest::newRow("START names no image") << QStringLiteral("START names no image") << QStringList{};
    QTest::newRow("empty archive B") << QStringLiteral("empty archive B") << QStringList{};
    QTest::newRow("cell centre off the board") << QStringLiteral("cell centre off the board")
                                               << QStringList{QStringLiteral("cella 3 "), QStringLiteral("(32000, 1500)"),
                                                              QStringLiteral("fuori dal tavolo")};
}

void TestStartupFaults::windowComesUp()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, reported);

    EditorFixture fx([&](const QString& folder) { applyFault(fault, folder); });
    Form1& f = *fx.form;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("PAVIMO_pro"));
    QCOMPARE(fx.module.SelectedType, int16_t(100));
    QCOMPARE(fx.module.BigStep, int16_t(12));
    QCOMPARE(f.Command4->toolTip(), QStringLiteral("12  >>"));

    checkValues(fault, fx, f);
    if (QTest::currentTestFailed())
        return;

    const QStringList problems = startupReport(fx);
    if (reported.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QVERIFY(fx.dialogs.messages.isEmpty());
        return;
    }
    // One message box, in Italian, listing every problem on a line of its own.
    QCOMPARE(fx.dialogs.messages.size(), 1);
    const QString text = fx.dialogs.messages.first().text;
    QVERIFY(text.startsWith(QStringLiteral("Alcuni dati non sono stati letti all'avvio")));
    for (const QString& fragment : reported)
        QVERIFY2(text.contains(fragment), qPrintable(fragment + QStringLiteral(" not in:\n") + text));
    for (const QString& line : problems)
        QVERIFY2(line.startsWith(QStringLiteral("- ")), qPrintable(line));
}

QTEST_MAIN(TestStartupFaults)
#include "test_startup_faults.moc"
