#pragma once

#include <cstdint>

// The setup window's thumbnail strip: six images from an offset, paged five at a time.
namespace thumbnail_paging {

constexpr int PageSize = 6;
constexpr int Step = 5;

// The offset after one press of "<" (forward false) or ">" (forward true). Never below 0; a step
// past the image count goes to the last six images.
int16_t nextOffset(int16_t offset, int16_t imageCount, bool forward);

// The image indices shown from an offset: first..last, none when first > last.
struct Shown {
    int first = 1;
    int last = 0;
    bool empty() const { return first > last; }
};
Shown shown(int16_t offset, int16_t imageCount);

}  // namespace thumbnail_paging
