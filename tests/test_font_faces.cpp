#include "platform/font_faces.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>
#include <QtEndian>

namespace {

// The font file at `path` with its family (and full) name made `family`. The names are written over
// the old ones, which must be at least as long.
QByteArray renamedFont(const QString& path, const QString& family)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray font = file.readAll();
    auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    for (int t = 0; t < u16(4); ++t) {
        const qsizetype entry = 12 + 16 * t;
        if (font.mid(entry, 4) != "name")
            continue;
        const qsizetype table = u32(entry + 8);
        const qsizetype strings = table + u16(table + 4);
        for (int r = 0; r < u16(table + 2); ++r) {
            const qsizetype record = table + 6 + 12 * r;
            const quint16 platform = u16(record), nameId = u16(record + 6);
            if (nameId != 1 && nameId != 4 && nameId != 16)
                continue;
            QByteArray name = family.toLatin1();
            if (platform != 1) {  // all but the old Macintosh names are UTF-16
                name.clear();
                for (QChar c : family)
                    name.append('\0').append(char(c.unicode()));
            }
            if (name.size() > u16(record + 8))
                return {};
            font.replace(strings + u16(record + 10), name.size(), name);
            qToBigEndian<quint16>(quint16(name.size()), font.data() + record + 8);
        }
        return font;
    }
    return {};
}

}  // namespace

// The design faces of the windows are not installed here: each is drawn by the first installed face
// of its stand-ins, found under the design face's own name.
class TestFontFaces : public QObject {
    Q_OBJECT

private slots:
    void installedDesignFaceIsDrawnItself();  // first: the faces' other names last while the fonts do
    void designFaceIsDrawnByItsStandIn_data();
    void designFaceIsDrawnByItsStandIn();
};

void TestFontFaces::designFaceIsDrawnByItsStandIn_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("standIn");

    QTest::newRow("caption") << "MS Sans Serif" << 8.25 << false << "Liberation Sans";
    QTest::newRow("bold caption") << "MS Sans Serif" << 9.75 << true << "Liberation Sans";
    QTest::newRow("serif caption") << "MS Serif" << 9.75 << false << "Liberation Serif";
    QTest::newRow("board text") << "MS Serif" << 8.25 << true << "Liberation Serif";
    QTest::newRow("help text") << "Arial" << 10.0 << false << "Liberation Sans";
    QTest::newRow("lower case name") << "ms sans serif" << 8.25 << false << "Liberation Sans";
}

void TestFontFaces::designFaceIsDrawnByItsStandIn()
{
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QString, standIn);

    font_faces::install();
    if (!QFontDatabase::families().contains(standIn))
        QSKIP("the stand-in face is not installed");
    const QFont font = font_faces::designFont(face, points, bold);
    // The font keeps the name it was designed with; what draws it is the stand-in, in the asked weight.
    QCOMPARE(font.family(), face);
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), standIn);
    QCOMPARE(drawn.bold(), bold);
    // The substitution stays for a font database that Qt builds anew.
    QVERIFY(QFont::substitutes(face).contains(standIn, Qt::CaseInsensitive));
}

// Where the design face itself is installed, it draws its own name, as it does without stand-ins.
void TestFontFaces::installedDesignFaceIsDrawnItself()
{
    const QByteArray font = renamedFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
                                        QStringLiteral("MS Serif"));
    if (font.isEmpty())
        QSKIP("no font to install under the design face's name");
    const int id = QFontDatabase::addApplicationFontFromData(font);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("MS Serif")});
    font_faces::install();
    const QString drawn = QFontInfo(font_faces::designFont(QStringLiteral("MS Serif"), 9.75, false)).family();
    QFontDatabase::removeApplicationFont(id);
    QCOMPARE(drawn, QStringLiteral("MS Serif"));
}

QTEST_MAIN(TestFontFaces)
#include "test_font_faces.moc"
