#pragma once

#include <QColor>
#include <QRandomGenerator>
#include <cstdint>
#include <optional>

// The die that colours the empty-cell circles, and the colours of its faces.
namespace drawing_aids {

// Colour of die face 1..6 (red, green, blue, magenta, yellow, cyan); nothing for another value.
std::optional<QColor> dieColour(int face);

// Uniform in [0, 1), single precision: never rounds up to 1.
float nextUnit(QRandomGenerator& generator);

// floor(sides * r) + 1 in single precision; throws vb::Overflow when that leaves the 16-bit range.
int16_t dieFace(int16_t sides, float r);

// Seeds the generator from a time of day in seconds (single precision), as every throw does.
void reseed(QRandomGenerator& generator, float secondsOfDay);

// The time of day in seconds, single precision.
float secondsOfDay();

}  // namespace drawing_aids
