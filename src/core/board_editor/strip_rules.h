#pragma once

#include "board_editor/module1.h"

#include <cstdint>
#include <optional>

// The arithmetic of the tile strip and the sub-menu, apart from the widgets that show it.
namespace strip_rules {

// The signed step of a scroll button; the one step whose negation leaves 16 bits saturates, which
// scrolls exactly as far once the target is brought into the archive.
int16_t signedStep(int16_t step, bool forward);

// The first image index of a scroll from strip position `position` (0 for an empty strip) by `delta`:
// brought into 1..count, so 0 only when the archive is empty. A sum beyond the 16-bit range lies
// beyond the archive's ends and is brought in the same way.
int16_t scrollTarget(int16_t position, int16_t delta, int16_t count);

// The lowest tile type whose START..END (both included) holds `image`.
std::optional<int16_t> typeOfImage(const TipoList& tipo, int16_t image);

// The image index that sub-menu entry k offers: start + k * step when it is at least 1 and below
// count. An index whose computation leaves 16 bits is not below the count.
std::optional<int16_t> subMenuIndex(int16_t start, int k, int16_t step, int16_t count);

}  // namespace strip_rules
