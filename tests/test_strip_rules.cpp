/*
 * Checks the strip's arithmetic as plain functions, with no window or application object. The
 * columns hold int and each test narrows its values to int16_t for the call, so a row can name the
 * 16-bit extremes directly. The expected values show which results are clamped, which saturate and
 * which come back as an empty optional.
 */
#include "board_editor/strip_rules.h"

#include <QtTest>

using OptIndex = std::optional<int16_t>;
// Lets QtTest keep the optional in a data column. OptIndex(0) is a real answer, type 0, and
// differs from OptIndex(), which is no answer.
Q_DECLARE_METATYPE(OptIndex)

// The strip's scroll arithmetic, the type of a picked image and the sub-menu's indices.
class TestStripRules : public QObject {
    Q_OBJECT
private slots:
    void scrollTarget_data();
    void scrollTarget();
    void signedStep_data();
    void signedStep();
    void typeOfImage_data();
    void typeOfImage();
    void subMenuIndex_data();
    void subMenuIndex();
};

// The sum is clamped to 1..count with the upper bound winning: 25 + 12 = 37 becomes 30, 1 - 12 =
// -11 becomes 1, and a count of 0 gives 0, not 1. 120 + 32767 = 32887 does not fit in 16 bits, so
// the sum needs a wider type; wrapped to a negative number it would end at 1.
void TestStripRules::scrollTarget_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty strip forward") << 0 << 1 << 30 << 1;
    QTest::newRow("empty strip back") << 0 << -1 << 30 << 1;
    QTest::newRow("empty strip big forward") << 0 << 12 << 30 << 12;
    QTest::newRow("past the end") << 25 << 12 << 30 << 30;
    QTest::newRow("below the start") << 1 << -12 << 30 << 1;
    QTest::newRow("step 0 stays") << 7 << 0 << 30 << 7;
    QTest::newRow("sum above 16 bits") << 120 << 32767 << 120 << 120;
    QTest::newRow("sum below 16 bits") << 0 << -32768 << 120 << 1;
    QTest::newRow("largest archive, largest sum") << 32767 << 32767 << 32767 << 32767;
    QTest::newRow("empty archive forward") << 0 << 1 << 0 << 0;
    QTest::newRow("empty archive back") << 5 << -12 << 0 << 0;
}

void TestStripRules::scrollTarget()
{
    QFETCH(int, position);
    QFETCH(int, delta);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(int(strip_rules::scrollTarget(int16_t(position), int16_t(delta), int16_t(count))), expected);
}

void TestStripRules::signedStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("expected");
    QTest::newRow("forward") << 12 << true << 12;
    QTest::newRow("back") << 12 << false << -12;
    QTest::newRow("back by a negative step") << -5 << false << 5;
    // The negation of -32768 is 32768, one above the largest int16_t, so the result stops at
    // 32767.
    QTest::newRow("back by the lowest step saturates") << -32768 << false << 32767;
    QTest::newRow("forward by the lowest step") << -32768 << true << -32768;
}

void TestStripRules::signedStep()
{
    QFETCH(int, step);
    QFETCH(bool, forward);
    QFETCH(int, expected);
    QCOMPARE(int(strip_rules::signedStep(int16_t(step), forward)), expected);
}

void TestStripRules::typeOfImage_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<OptIndex>("expected");
    QTest::newRow("inside type 0") << 3 << OptIndex(0);
    QTest::newRow("only type 2 holds it") << 12 << OptIndex(2);
    QTest::newRow("overlap: lowest type wins") << 17 << OptIndex(2);
    QTest::newRow("END included") << 20 << OptIndex(2);
    QTest::newRow("only type 3 holds it") << 21 << OptIndex(3);
    QTest::newRow("END of type 3 included") << 25 << OptIndex(3);
    QTest::newRow("beyond every END") << 26 << OptIndex();
}

void TestStripRules::typeOfImage()
{
    QFETCH(int, image);
    QFETCH(OptIndex, expected);
    // Types 0 and 1 end below 10, type 2 is 10..20, type 3 is 15..25, the others have no pictures.
    TipoList tipo{};
    // Row t + 1 holds type t as {0, START, END}. The rows left at zero must not match any picture
    // tested here.
    tipo[1] = {0, 1, 4};
    tipo[2] = {0, 5, 9};
    tipo[3] = {0, 10, 20};
    tipo[4] = {0, 15, 25};
    QCOMPARE(strip_rules::typeOfImage(tipo, int16_t(image)), expected);
}

// Entry k offers start + k * step if that is at least 1 and below the count: 1 + 2 * 6 = 13 is
// offered, while 1 + 3 * 6 = 19 is refused with 19 pictures and offered with 20.
void TestStripRules::subMenuIndex_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("count");
    QTest::addColumn<OptIndex>("expected");
    QTest::newRow("first entry") << 1 << 0 << 6 << 19 << OptIndex(1);
    QTest::newRow("below the count") << 1 << 2 << 6 << 19 << OptIndex(13);
    QTest::newRow("the last image is never offered") << 1 << 3 << 6 << 19 << OptIndex();
    QTest::newRow("one below the count") << 1 << 3 << 6 << 20 << OptIndex(19);
    QTest::newRow("START 0") << 0 << 0 << 6 << 30 << OptIndex();
    QTest::newRow("START 0, next entry") << 0 << 1 << 6 << 30 << OptIndex(6);
    QTest::newRow("negative START") << -5 << 1 << 6 << 30 << OptIndex(1);
    QTest::newRow("sum leaves 16 bits") << 13 << 2 << 30000 << 120 << OptIndex();
    // 3 * 12000 = 36000 is already too large for 16 bits, so nothing is offered, though -32768 +
    // 36000 = 3232 would be in range. The product has to be tested by itself, before the start is
    // added.
    QTest::newRow("product leaves 16 bits, sum would not") << -32768 << 3 << 12000 << 32767 << OptIndex();
    QTest::newRow("empty list") << 1 << 0 << 6 << 0 << OptIndex();
}

void TestStripRules::subMenuIndex()
{
    QFETCH(int, start);
    QFETCH(int, k);
    QFETCH(int, step);
    QFETCH(int, count);
    QFETCH(OptIndex, expected);
    QCOMPARE(strip_rules::subMenuIndex(int16_t(start), k, int16_t(step), int16_t(count)), expected);
}

QTEST_APPLESS_MAIN(TestStripRules)
#include "test_strip_rules.moc"
