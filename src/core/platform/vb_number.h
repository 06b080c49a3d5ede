#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Numbers as the editor reads, stores and shows them: 16-bit values that never wrap.
namespace vb {

// Raised when a 16-bit result would leave -32768..32767; event handlers stop the operation there.
struct Overflow : std::range_error {
    Overflow() : std::range_error("16-bit overflow") {}
};

// The leading decimal number of a text (blanks skipped, a point as decimal separator); 0 when none.
// A number beyond the range of a double gives an infinity, which CInt rejects as an overflow.
double Val(QStringView text);

// The same leading number, or nothing when the text does not begin with one (blanks skipped).
std::optional<double> LeadingNumber(QStringView text);

// The value of a text that is a number as a whole (blanks around it allowed), or nothing.
std::optional<double> StrictNumber(QStringView text);

// Nearest whole number, halfway values to the even one; throws Overflow outside the 16-bit range.
int16_t CInt(double value);

// The same, but nothing instead of an exception.
std::optional<int16_t> ToInt16(double value);

int16_t Add(int16_t a, int16_t b);
int16_t Sub(int16_t a, int16_t b);

// The text without its leading and trailing blanks; blanks inside stay (tabs are no blanks).
QString TrimBlanks(const QString& text);

// Plain decimal text: "12", "-3"; fractions kept as the shortest text that reads back ("100.5").
QString Text(double value);

// The form printed on the board: one leading blank for a non-negative number (" 12", "-3").
QString Str(double value);

}  // namespace vb
