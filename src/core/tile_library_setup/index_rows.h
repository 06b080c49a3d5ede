#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// The rules of the setup window's index rows: START fields typed by the user, END labels that follow.
namespace index_rows {

// Whether a key reaches a START field: control codes 0..9 (Backspace, Tab) and the digits pass.
bool keyPasses(int code);

// The text a START field takes when its value lies above the image count; nothing when it stays.
std::optional<QString> clampedStart(QStringView start, int16_t imageCount);

// The END label of the row above a START field: the START's value minus one ("-1" when empty).
QString endAbove(QStringView start);

// END label 0 is raised to "1" whenever its value is 0 or less.
bool endBelowOne(QStringView end);

// The value a save stores for a START field or an END label: the text's value rounded half to
// even, the image count when that is below 1; nothing when it lies outside the 16-bit range.
std::optional<int16_t> storedValue(QStringView text, int16_t imageCount);

}  // namespace index_rows
