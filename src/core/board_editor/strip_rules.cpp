/*
 * Computes strip and sub-menu positions in int or long long and narrows them to 16 bits only after
 * a clamp or range check, so no intermediate result wraps.
 */
#include "board_editor/strip_rules.h"

#include <algorithm>
#include <limits>

namespace strip_rules {

namespace {

constexpr int Min16 = std::numeric_limits<int16_t>::min();
constexpr int Max16 = std::numeric_limits<int16_t>::max();

bool fits16(long long v)
{
    return v >= Min16 && v <= Max16;
}

}  // namespace

int16_t signedStep(int16_t step, bool forward)
{
    // Negating -32768 gives 32768, which the clamp brings to 32767.
    const int value = forward ? step : -int(step);
    return static_cast<int16_t>(std::clamp(value, Min16, Max16));
}

int16_t scrollTarget(int16_t position, int16_t delta, int16_t count)
{
    int n = int(position) + int(delta);
    if (n <= 0)
        n = 1;
    // Must follow the lower bound: with count 0, the 1 just set drops back to 0.
    if (n > count)
        n = count;
    return static_cast<int16_t>(std::max(n, 0));
}

std::optional<int16_t> typeOfImage(const TipoList& tipo, int16_t image)
{
    // Type t has its bounds in row t + 1, columns 1 and 2.
    for (int16_t t = 0; t <= 9; ++t) {
        if (tipo[t + 1][1] <= image && image <= tipo[t + 1][2])
            return t;
    }
    return std::nullopt;
}

std::optional<int16_t> subMenuIndex(int16_t start, int k, int16_t step, int16_t count)
{
    const long long offset = static_cast<long long>(k) * step;
    if (!fits16(offset))
        return std::nullopt;
    const long long idx = start + offset;
    if (!fits16(idx) || idx < 1 || idx >= count)
        return std::nullopt;
    return static_cast<int16_t>(idx);
}

}  // namespace strip_rules
