/*
 * Works out where cells lie on the board, which cell is under a point, what shape a cell has and
 * where the text preview goes. The hit test relies on usableCentre to drop cells whose derived
 * bounds would not fit 16 bits, so its own checked arithmetic cannot overflow.
 */
#include "board_editor/board_geometry.h"

#include "platform/vb_number.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

namespace board_geometry {

Centre cellCentre(const Module1& m, int n)
{
    return {vb::Add(m.CellX[n], m.BoardOffsetX), vb::Add(m.CellY[n], m.BoardOffsetY)};
}

std::optional<Centre> usableCentre(const Module1& m, int n)
{
    // Summed as int, so an out-of-range centre can be tested instead of throwing as in cellCentre.
    const int x = int(m.CellX[n]) + m.BoardOffsetX;
    const int y = int(m.CellY[n]) + m.BoardOffsetY;
    // The zoom area reaches furthest up and left, the hit square furthest down and right.
    static_assert(ZoomDX >= Module1::HitHalfSide && ZoomDX >= HoverDX && ZoomDY >= Module1::HitHalfSide
                  && ZoomDY >= HoverDY);
    // Leaves x from -32188 to 32547 and y from -32288 to 32547.
    const bool fits = x - ZoomDX >= INT16_MIN && y - ZoomDY >= INT16_MIN && x + Module1::HitHalfSide <= INT16_MAX
                   && y + Module1::HitHalfSide <= INT16_MAX;
    if (!fits)
        return std::nullopt;
    return Centre{int16_t(x), int16_t(y)};
}

CellHit hitTest(const Module1& m, double x, double y)
{
    CellHit hit;
    for (int16_t i = 1; i <= Module1::CellCount; ++i) {
        const std::optional<Centre> c = usableCentre(m, i);
        if (!c)
            continue;
        const int16_t left = vb::Sub(c->x, Module1::HitHalfSide);
        const int16_t right = vb::Add(c->x, Module1::HitHalfSide);
        const int16_t top = vb::Sub(c->y, Module1::HitHalfSide);
        const int16_t bottom = vb::Add(c->y, Module1::HitHalfSide);
        // No break here: where squares overlap, the later cell replaces the earlier one.
        if (left <= x && x <= right && top <= y && y <= bottom)
            hit = CellHit{i, c->x, c->y};
    }
    return hit;
}

QString cellShape(int cell)
{
    // Matches 10, 30, up to 170; the next test matches 11, 31, up to 151.
    if (cell >= 10 && cell <= 170 && cell % 20 == 10)
        return QStringLiteral("1/2 Basso");
    if (cell >= 11 && cell <= 151 && cell % 20 == 11)
        return QStringLiteral("1/2 Alto");
    return QStringLiteral("INTER0");
}

namespace {

int16_t held(double v)
{
    // NaN passes through std::clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(v))
        return 0;
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

}  // namespace

Place textPreviewPlace(double x, double y)
{
    // Rounded half to even, as every conversion to a 16-bit value is.
    const double xi = std::nearbyint(std::clamp(x, -32768.0, 32767.0));
    const double yi = std::nearbyint(std::clamp(y, -32768.0, 32767.0));
    double left = xi + 300;
    double top = yi - 550;
    // The edge tests use the unrounded point. For (9000, 400) the preview flips to the left and
    // below, at (8200, 850).
    if (x > 8440)
        left = xi - 800;
    if (y < 800)
        top = yi + 450;
    if (y > 5100)
        top = yi - 450;
    return Place{held(left), held(top)};
}

}  // namespace board_geometry
