#include "platform/font_faces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// The design faces of the windows are not installed here: each is drawn by the first installed face
// of its stand-ins, found under the design face's own name.
class TestFontFaces : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void designFaceIsDrawnByItsStandIn_data();
    void designFaceIsDrawnByItsStandIn();
};

void TestFontFaces::initTestCase()
{
    font_faces::install();
}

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

QTEST_MAIN(TestFontFaces)
#include "test_font_faces.moc"
