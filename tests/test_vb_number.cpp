/*
 * Table-driven checks of the vb number functions: parsing text, converting to 16 bits, adding and
 * subtracting with overflow, and turning numbers back into text. Qt Test pairs each test slot with
 * the slot of the same name plus _data, which fills a table, and then runs the test once per row.
 * QFETCH finds a column by its name and type, so both must match between the two slots. In rows
 * where an overflow or a rejected text is expected, the numeric column is only a filler that is
 * not compared.
 */
#include "platform/vb_number.h"

#include <QtTest>
#include <cmath>

// Numeric value of a text, 16-bit conversion and arithmetic, number-to-text.
class TestVbNumber : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void valOfAHugeNumberIsAnOverflowNotZero();
    void strictNumber_data();
    void strictNumber();
    void cint_data();
    void cint();
    void checkedArithmetic_data();
    void checkedArithmetic();
    void text_data();
    void text();
};

void TestVbNumber::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("whole number") << "12" << 12.0;
    QTest::newRow("leading blanks") << "   7" << 7.0;
    QTest::newRow("leading tab") << "\t8" << 8.0;
    QTest::newRow("point as separator") << "2.75" << 2.75;
    // Only a point separates the fraction, so parsing stops at the comma and keeps 2 from "2,75".
    QTest::newRow("comma is no separator") << "2,75" << 2.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("number then letters") << "12abc" << 12.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+4" << 4.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("second point ends it") << "1.5.3" << 1.5;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    // An exponent letter with no digits after it ends the number like any other letter, so "12e"
    // gives 12 while "1e3" gives 1000.
    QTest::newRow("bare exponent letter") << "12e" << 12.0;
    QTest::newRow("sign without digits") << "-x" << 0.0;
    QTest::newRow("letters first") << "x12" << 0.0;
    // Digits outside ASCII count as letters, so the parser finds no number and gives 0.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92") << 0.0;
}

void TestVbNumber::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(vb::Val(text), value);
}

// A number too large for a double must come back as an infinity with its sign kept. CInt then
// throws Overflow for it, whereas a zero would convert quietly and hide the overflow. In the other
// direction, 1e-999 is too small for a double and becomes plain 0.
void TestVbNumber::valOfAHugeNumberIsAnOverflowNotZero()
{
    QVERIFY(std::isinf(vb::Val(u"1e999")) && vb::Val(u"1e999") > 0);
    QVERIFY(std::isinf(vb::Val(u"-1e999")) && vb::Val(u"-1e999") < 0);
    QVERIFY_THROWS_EXCEPTION(vb::Overflow, vb::CInt(vb::Val(u"1e999")));
    QCOMPARE(vb::Val(u"1e-999"), 0.0);
}

void TestVbNumber::strictNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("number") << "12" << true << 12.0;
    QTest::newRow("blanks around") << "  12  " << true << 12.0;
    QTest::newRow("negative fraction") << "-0.5" << true << -0.5;
    // Val takes the leading 12 from this text, but StrictNumber needs the whole text to be a
    // number, apart from blanks around it.
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
}

void TestVbNumber::strictNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto n = vb::StrictNumber(text);
    QCOMPARE(n.has_value(), isNumber);
    // An empty optional must not be dereferenced, so the value is compared only when there is one.
    if (n)
        QCOMPARE(*n, value);
}

void TestVbNumber::cint_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("result");
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and 101.5 gives 102.
    QTest::newRow("0.5") << 0.5 << false << 0;
    QTest::newRow("1.5") << 1.5 << false << 2;
    QTest::newRow("2.5") << 2.5 << false << 2;
    QTest::newRow("-0.5") << -0.5 << false << 0;
    QTest::newRow("-1.5") << -1.5 << false << -2;
    QTest::newRow("100.5") << 100.5 << false << 100;
    QTest::newRow("101.5") << 101.5 << false << 102;
    QTest::newRow("2.6") << 2.6 << false << 3;
    QTest::newRow("32767") << 32767.0 << false << 32767;
    QTest::newRow("-32768") << -32768.0 << false << -32768;
    // The range applies after rounding: -32768.5 rounds to -32768 and fits, while 32767.5 rounds
    // to 32768 and overflows.
    QTest::newRow("-32768.5 rounds to even") << -32768.5 << false << -32768;
    QTest::newRow("32767.5 rounds up out") << 32767.5 << true << 0;
    QTest::newRow("32768") << 32768.0 << true << 0;
    QTest::newRow("-32769") << -32769.0 << true << 0;
    QTest::newRow("infinity") << double(INFINITY) << true << 0;
    QTest::newRow("not a number") << double(NAN) << true << 0;
}

void TestVbNumber::cint()
{
    QFETCH(double, value);
    QFETCH(bool, overflows);
    QFETCH(int, result);
    if (overflows) {
        QVERIFY_THROWS_EXCEPTION(vb::Overflow, vb::CInt(value));
        // Both conversions share one table: where CInt throws, ToInt16 reports the same failure
        // through an empty result.
        QVERIFY(!vb::ToInt16(value));
    } else {
        QCOMPARE(int(vb::CInt(value)), result);
        QCOMPARE(int(*vb::ToInt16(value)), result);
    }
}

void TestVbNumber::checkedArithmetic_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("result");
    QTest::newRow("add to the top") << true << 32766 << 1 << false << 32767;
    QTest::newRow("add past the top") << true << 32767 << 1 << true << 0;
    QTest::newRow("add to the bottom") << true << -32767 << -1 << false << -32768;
    QTest::newRow("add past the bottom") << true << -32768 << -1 << true << 0;
    QTest::newRow("add opposite extremes") << true << 32767 << -32768 << false << -1;
    QTest::newRow("sub to the bottom") << false << -1 << 32767 << false << -32768;
    QTest::newRow("sub past the bottom") << false << -32768 << 1 << true << 0;
    // The lowest value has no positive counterpart in 16 bits: 0 - (-32768) is 32768, one too
    // many, while -1 - (-32768) is 32767 and fits.
    QTest::newRow("sub the bottom from zero") << false << 0 << -32768 << true << 0;
    QTest::newRow("sub the bottom from -1") << false << -1 << -32768 << false << 32767;
}

void TestVbNumber::checkedArithmetic()
{
    QFETCH(bool, add);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, overflows);
    QFETCH(int, result);
    // The operands in the table all fit in 16 bits, so the casts change nothing and an overflow
    // can come only from the operation itself.
    const auto op = [&] { return add ? vb::Add(int16_t(a), int16_t(b)) : vb::Sub(int16_t(a), int16_t(b)); };
    if (overflows)
        QVERIFY_THROWS_EXCEPTION(vb::Overflow, op());
    else
        QCOMPARE(int(op()), result);
}

void TestVbNumber::text_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("printed");
    // Str puts a blank where the minus sign would stand, so 12 prints as " 12" and -3 as "-3";
    // Text adds no blank.
    QTest::newRow("12") << 12.0 << "12" << " 12";
    QTest::newRow("-3") << -3.0 << "-3" << "-3";
    QTest::newRow("0") << 0.0 << "0" << " 0";
    // Negative zero must show no sign in either form.
    QTest::newRow("negative zero") << -0.0 << "0" << " 0";
    QTest::newRow("-32768") << -32768.0 << "-32768" << "-32768";
    QTest::newRow("fraction") << 100.5 << "100.5" << " 100.5";
}

void TestVbNumber::text()
{
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, printed);
    QCOMPARE(vb::Text(value), plain);
    QCOMPARE(vb::Str(value), printed);
}

// No application object is created, so tests added here cannot rely on one.
QTEST_APPLESS_MAIN(TestVbNumber)
#include "test_vb_number.moc"
