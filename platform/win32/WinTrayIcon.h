// The tray icon backend on Windows: Shell_NotifyIcon from a hidden window that receives
// the icon's mouse messages (movement and double clicks of every button) and the
// taskbar's "TaskbarCreated" broadcast, on which the icon is added again.
#pragma once

#include "platform/TrayIcon.h"

namespace kelvane::win32 {

// Makes every tray icon created from now on use this backend.
void InstallWinTrayIcon();

} // namespace kelvane::win32
