// The system colours from the desktop's own: GetSysColor for each of the 25 slots,
// which are numbered as the system numbers them.
#pragma once

#include "platform/canvas/ColorResolver.h"

namespace kelvane::win32 {

TPaletteColorResolver SystemColors();

} // namespace kelvane::win32
