/*
 * Turns the time of day into a generator seed, generator output into a fraction, a fraction into a
 * die face and a face into a colour.
 */
#include "board_editor/drawing_aids.h"

#include "platform/vb_number.h"

#include <QTime>
#include <bit>
#include <cmath>

namespace drawing_aids {

std::optional<QColor> dieColour(int face)
{
    switch (face) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 255, 0);
    case 3: return QColor(0, 0, 255);
    case 4: return QColor(255, 0, 255);
    case 5: return QColor(255, 255, 0);
    case 6: return QColor(0, 255, 255);
    default: return std::nullopt;
    }
}

float nextUnit(QRandomGenerator& generator)
{
    // 24 random bits fill a float's mantissa exactly, so the value stays below 1.
    return static_cast<float>(generator.generate() >> 8) * (1.0f / 16777216.0f);
}

int16_t dieFace(int16_t sides, float r)
{
    // With r in [0, 1) six sides give faces 1 to 6; r = 0.5 gives 4.
    const float product = static_cast<float>(sides) * r;
    return vb::CInt(static_cast<double>(std::floor(product)) + 1.0);
}

void reseed(QRandomGenerator& generator, float secondsOfDay)
{
    // Seeds from the float's bit pattern, so fractions of a second count and equal times repeat
    // the same sequence.
    generator.seed(std::bit_cast<quint32>(secondsOfDay));
}

float secondsOfDay()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

}  // namespace drawing_aids
