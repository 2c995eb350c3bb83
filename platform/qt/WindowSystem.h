// Which window system the program runs on, where behaviour must differ.
#pragma once

namespace kelvane::qt {

// True under a Wayland compositor. There a program can neither place its windows nor
// read where they are, and the compositor may impose a window size (maximised) that
// the window has to take.
bool OnWayland();

} // namespace kelvane::qt
