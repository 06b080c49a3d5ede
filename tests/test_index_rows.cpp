/*
 * Checks the text rules behind the index rows: which keys pass, how a start value is limited to
 * the image count, which end value follows from a start, and what number is stored. Each rule is a
 * free function on text and numbers, so no window or shared state is needed and the tables can be
 * read as its specification.
 */
#include "tile_library_setup/index_rows.h"

#include <QtTest>

// The rules of the setup window's index rows, without the window.
class TestIndexRows : public QObject {
    Q_OBJECT
private slots:
    void keyFilter_data();
    void keyFilter();
    void clamp_data();
    void clamp();
    void endAbove_data();
    void endAbove();
    void stored_data();
    void stored();
};

// Besides the digits only the codes 0, 8 and 9 pass. The slash (47) and the colon (58) sit right
// beside the digits 48 to 57 and catch a limit that is off by one.
void TestIndexRows::keyFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("tab") << 9 << true;
    QTest::newRow("nul") << 0 << true;
    QTest::newRow("enter") << 13 << false;
    QTest::newRow("escape") << 27 << false;
    QTest::newRow("blank") << int(' ') << false;
    QTest::newRow("minus") << int('-') << false;
    QTest::newRow("point") << int('.') << false;
    QTest::newRow("slash, below 0") << int('/') << false;
    QTest::newRow("0") << int('0') << true;
    QTest::newRow("9") << int('9') << true;
    QTest::newRow("colon, above 9") << int(':') << false;
    QTest::newRow("letter") << int('a') << false;
    QTest::newRow("accented") << 0xE8 << false;
}

void TestIndexRows::keyFilter()
{
    QFETCH(int, code);
    QFETCH(bool, passes);
    QCOMPARE(index_rows::keyPasses(code), passes);
}

// Only a number above the count is replaced. The leading number decides, so "130abc" counts as
// 130, and the fraction matters: 120.5 is above 120 and becomes "120".
void TestIndexRows::clamp_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<QString>("result");  // "=" when the field keeps its text
    QTest::newRow("below") << "15" << 120 << "=";
    QTest::newRow("equal") << "120" << 120 << "=";
    QTest::newRow("above") << "150" << 120 << "120";
    QTest::newRow("leading number of a paste") << "130abc" << 120 << "120";
    QTest::newRow("fraction just above") << "120.5" << 120 << "120";
    QTest::newRow("empty") << "" << 120 << "=";
    QTest::newRow("negative paste stays") << "-7" << 120 << "=";
    QTest::newRow("no number") << "abc" << 3 << "=";
}

void TestIndexRows::clamp()
{
    QFETCH(QString, start);
    QFETCH(int, imageCount);
    QFETCH(QString, result);
    const auto clamped = index_rows::clampedStart(start, int16_t(imageCount));
    // No value means that the field keeps its text; "=" stands for that in the table, as no
    // replacement text looks like it.
    QCOMPARE(clamped.value_or(QStringLiteral("=")), result);
}

// The end is the start less one, with an empty start taken as 0, hence "-1". Fractions are kept,
// so "1.5" gives "0.5", and that one is not expected to raise the flag that 0 and -1 raise.
void TestIndexRows::endAbove_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("endBelowOne");
    QTest::newRow("empty") << "" << "-1" << true;
    QTest::newRow("1") << "1" << "0" << true;
    QTest::newRow("2") << "2" << "1" << false;
    QTest::newRow("150") << "150" << "149" << false;
    QTest::newRow("fraction") << "1.5" << "0.5" << false;
    QTest::newRow("blanks before") << "  12" << "11" << false;
}

void TestIndexRows::endAbove()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, endBelowOne);
    QCOMPARE(index_rows::endAbove(start), end);
    // Gets the expected end from the table and not the result above, so each function is checked
    // by itself.
    QCOMPARE(index_rows::endBelowOne(end), endBelowOne);
}

// Rounding comes first and the count takes over afterwards: "0.5" rounds to the even 0, and 0 is
// replaced by 120. "2.5" becomes 2 and "3.5" becomes 4.
void TestIndexRows::stored_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("imageCount");
    QTest::addColumn<int>("stored");  // -99999: out of range, nothing stored
    QTest::newRow("plain") << "13" << 120 << 13;
    QTest::newRow("empty takes the count") << "" << 120 << 120;
    QTest::newRow("-1 takes the count") << "-1" << 120 << 120;
    QTest::newRow("0 takes the count") << "0" << 23 << 23;
    QTest::newRow("half rounds to even, down") << "2.5" << 120 << 2;
    QTest::newRow("half rounds to even, up") << "3.5" << 120 << 4;
    QTest::newRow("half to 0 takes the count") << "0.5" << 120 << 120;
    // The last value that fits an int16_t; one more, or one below -32768, gives no value at all
    // instead of wrapping round.
    QTest::newRow("largest") << "32767" << 120 << 32767;
    QTest::newRow("too large") << "32768" << 120 << -99999;
    QTest::newRow("too small") << "-32769" << 120 << -99999;
}

void TestIndexRows::stored()
{
    QFETCH(QString, text);
    QFETCH(int, imageCount);
    QFETCH(int, stored);
    const auto value = index_rows::storedValue(text, int16_t(imageCount));
    // -99999 lies outside the int16_t range, so it cannot be mistaken for a stored number.
    QCOMPARE(value ? int(*value) : -99999, stored);
}

QTEST_GUILESS_MAIN(TestIndexRows)
#include "test_index_rows.moc"
