#pragma once

#include <functional>

namespace event_boundary {

// Runs an event handler: a 16-bit overflow or a bad image index stops the handler at that step
// and the program goes on. Every window's handlers run through it.
void Handle(const std::function<void()>& handler);

}  // namespace event_boundary
