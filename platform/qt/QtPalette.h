// The desktop's colours as the platform's system colours: Qt's palette (the user's
// theme) read into a TDesktopPalette, whose roles SystemColorsFromPalette maps onto the
// 25 system-colour slots; refreshed when the theme changes.
#pragma once

#include "platform/canvas/ColorResolver.h"

#include <QPalette>

namespace kelvane::qt {

// The system colours taken from a palette.
TPaletteColorResolver ResolverFromPalette(const QPalette& palette);

} // namespace kelvane::qt
