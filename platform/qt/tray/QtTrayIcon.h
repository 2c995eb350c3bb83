// The tray icon backend on Qt. Where an X11 tray host runs, the icon is our own XEmbed
// window (it sees every mouse movement and any button's double click); elsewhere it is
// Qt's QSystemTrayIcon (a StatusNotifierItem on D-Bus), whose activation counts as the
// double click; with neither there is no notification area and the icon is not docked.
// An X11 host that starts later takes the icon over.
#pragma once

#include "platform/TrayIcon.h"

namespace kelvane::qt {

// Makes every tray icon created from now on use this backend.
void InstallQtTrayIcon();

} // namespace kelvane::qt
