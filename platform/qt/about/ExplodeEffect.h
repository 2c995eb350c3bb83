// The explode effect: dotted outlines drawn on the screen, growing from the pointer to
// where the box will stand, then erased in the same order. They are drawn on the X11
// root window over every window with an inverting pen, so drawing an outline a second
// time erases it exactly. Without X11 (Wayland) the box simply appears.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace kelvane::qt {

// Draws and erases the outlines; takes about 0.3 s in all.
void PlayExplodeEffect(const std::vector<TRect>& outlines);

} // namespace kelvane::qt
