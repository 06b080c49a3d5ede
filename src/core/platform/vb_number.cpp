/*
 * Reads numbers out of text, narrows them to 16 bits and formats them as text again. The three
 * readers share one prefix scanner and differ in how they treat a missing number or text left over
 * after it. A value out of range comes back as an empty optional from ToInt16 and as a thrown
 * Overflow from CInt, Add and Sub.
 */
#include "platform/vb_number.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

// Length of the longest numeric prefix starting at pos (sign, digits, point, exponent).
qsizetype numericPrefix(QStringView s, qsizetype pos, bool& hasDigits)
{
    qsizetype i = pos;
    hasDigits = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        hasDigits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            hasDigits = true;
        }
    }
    // An exponent counts only when a digit follows it: "1e+" gives length 1, "1e+5" gives 4.
    if (hasDigits && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            ++j;
        qsizetype k = j;
        while (k < s.size() && s[k].isDigit() && s[k].unicode() < 128)
            ++k;
        if (k > j)
            i = k;
    }
    return i - pos;
}

// The prefix is known to be a well-formed number, so a failed conversion is an overflow (infinity,
// which no 16-bit conversion accepts) or an underflow (0).
double parsePrefix(QStringView number)
{
    return number.toString().toDouble();
}

qsizetype skipBlanks(QStringView s, qsizetype i)
{
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    return i;
}

}  // namespace

double Val(QStringView text)
{
    return LeadingNumber(text).value_or(0.0);
}

std::optional<double> LeadingNumber(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    bool hasDigits = false;
    const qsizetype len = numericPrefix(text, start, hasDigits);
    if (!hasDigits)
        return std::nullopt;
    return parsePrefix(text.mid(start, len));
}

std::optional<double> StrictNumber(QStringView text)
{
    const qsizetype start = skipBlanks(text, 0);
    bool hasDigits = false;
    const qsizetype len = numericPrefix(text, start, hasDigits);
    // Blanks may follow the number but nothing else: "12 " is read, "12x" is not.
    if (!hasDigits || skipBlanks(text, start + len) != text.size())
        return std::nullopt;
    return parsePrefix(text.mid(start, len));
}

std::optional<int16_t> ToInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
    // is refused.
    const double r = std::nearbyint(value);  // default rounding mode: half to even
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(r);
}

int16_t CInt(double value)
{
    const auto v = ToInt16(value);
    if (!v)
        throw Overflow();
    return *v;
}

int16_t Add(int16_t a, int16_t b)
{
    // The sum is formed in int, so 32767 + 1 is seen as 32768 before any narrowing.
    const int r = int(a) + int(b);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw Overflow();
    return static_cast<int16_t>(r);
}

int16_t Sub(int16_t a, int16_t b)
{
    const int r = int(a) - int(b);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        throw Overflow();
    return static_cast<int16_t>(r);
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    // With spaces only, first has already reached last, so the result is empty.
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString Text(double value)
{
    // The 1e15 limit keeps the cast in range and leaves infinity to the general format below.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

QString Str(double value)
{
    const QString t = Text(value);
    // A space stands where the minus would: 5 gives " 5", -5 gives "-5".
    return value >= 0 ? u' ' + t : t;
}

}  // namespace vb
