/*
 * Works in 16-bit board coordinates, finding the cell under a point, a cell's shape name and a
 * place for a text preview. Hit testing takes its centres from the offset calculation, so it
 * follows the board as it shifts.
 */
#include "board_editor/board_geometry.h"

#include "platform/vb_number.h"

#include <algorithm>
#include <cmath>

namespace board_geometry {

Centre cellCentre(const Module1& m, int n)
{
    return {vb::Add(m.CellX[n], m.BoardOffsetX), vb::Add(m.CellY[n], m.BoardOffsetY)};
}

// The scan runs on after a match, so where squares overlap the highest-numbered cell wins; edges
// count as inside.
CellHit hitTest(const Module1& m, double x, double y)
{
    CellHit hit;
    for (int16_t i = 1; i <= Module1::CellCount; ++i) {
        try {
            const auto [a, c] = cellCentre(m, i);
            const int16_t left = vb::Sub(a, Module1::HitHalfSide);
            const int16_t right = vb::Add(a, Module1::HitHalfSide);
            const int16_t top = vb::Sub(c, Module1::HitHalfSide);
            const int16_t bottom = vb::Add(c, Module1::HitHalfSide);
            if (left <= x && x <= right && top <= y && y <= bottom)
                hit = CellHit{i, a, c, 0};
        } catch (const vb::Overflow&) {
            // A match from a lower-numbered cell stays in the result beside this mark.
            hit.overflowCell = i;
            return hit;
        }
    }
    return hit;
}

QString cellShape(int cell)
{
    // Matches 10, 30 and so on to 170; the next test takes 11, 31 up to 151.
    if (cell >= 10 && cell <= 170 && cell % 20 == 10)
        return QStringLiteral("1/2 Basso");
    if (cell >= 11 && cell <= 151 && cell % 20 == 11)
        return QStringLiteral("1/2 Alto");
    return QStringLiteral("INTER0");
}

namespace {

int16_t held(double v)
{
    // std::clamp lets NaN through, and converting NaN to an integer is undefined.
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
    // For example, the point (8500, 700) gives left 7700 and top 1150.
    if (x > 8440)
        left = xi - 800;
    if (y < 800)
        top = yi + 450;
    if (y > 5100)
        top = yi - 450;
    return Place{held(left), held(top)};
}

}  // namespace board_geometry
