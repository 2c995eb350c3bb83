// The program's own icon, compiled into the program from kelvane.ico beside this file.
#pragma once

#include "platform/Icon.h"

#include <cstdint>
#include <span>

namespace kelvane {

// The bytes of kelvane.ico as built in.
std::span<const std::uint8_t> ApplicationIconFile();

// The icon decoded: one 32 x 32 image of 16 colours with its mask. Used for the
// window, the tray icon and the About box.
const TIcon& ApplicationIcon();

} // namespace kelvane
