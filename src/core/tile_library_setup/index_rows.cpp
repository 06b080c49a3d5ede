/*
 * Turns the START and END texts of the index rows into numbers and back, holding them to the image
 * count where a rule asks for it.
 */
#include "tile_library_setup/index_rows.h"

#include "platform/vb_number.h"

namespace index_rows {

bool keyPasses(int code)
{
    return (code >= 0 && code <= 9) || (code >= '0' && code <= '9');
}

std::optional<QString> clampedStart(QStringView start, int16_t imageCount)
{
    if (vb::Val(start) > imageCount)
        return vb::Text(imageCount);
    return std::nullopt;
}

QString endAbove(QStringView start)
{
    return vb::Text(vb::Val(start) - 1);
}

bool endBelowOne(QStringView end)
{
    return vb::Val(end) <= 0;
}

std::optional<int16_t> storedValue(QStringView text, int16_t imageCount)
{
    const std::optional<int16_t> value = vb::ToInt16(vb::Val(text));
    if (!value)
        return std::nullopt;
    // "0.5" rounds to the even 0 and stores the image count; "1.5" stores 2.
    return *value < 1 ? imageCount : *value;
}

}  // namespace index_rows
