#include "tile_library_setup/thumbnail_paging.h"

#include <algorithm>

namespace thumbnail_paging {

int16_t nextOffset(int16_t offset, int16_t imageCount, bool forward)
{
    // Summed in full width: an offset that stands on a count near the 16-bit limit must not wrap.
    const int next = int(offset) + (forward ? Step : -Step);
    if (next < 0)
        return 0;
    if (next > imageCount)
        return int16_t(std::max(0, imageCount - PageSize));
    return int16_t(next);
}

Shown shown(int16_t offset, int16_t imageCount)
{
    return {offset + 1, std::min<int>(offset + PageSize, imageCount)};
}

}  // namespace thumbnail_paging
