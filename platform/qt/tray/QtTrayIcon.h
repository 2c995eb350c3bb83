// The tray icon backend on Qt. Where a StatusNotifierWatcher on the session bus takes
// the icon (most desktops today, every Wayland session), it is a StatusNotifierItem
// with a live tip, activation and an exported context menu; otherwise, on X11, our own
// XEmbed window in the system tray (it sees every mouse movement, any button's double
// click and the right click that opens the menu); with neither there is no
// notification area and the icon is not docked. Both are followed as they come and go.
#pragma once

#include "platform/TrayIcon.h"

namespace kelvane::qt {

// Makes every tray icon created from now on use this backend.
void InstallQtTrayIcon();

} // namespace kelvane::qt
