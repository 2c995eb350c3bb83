// The popup-menu backend on Windows: the menu's items built into a system popup menu
// (captions, separators, submenus, grey and checked items) and tracked at the point.
// The system's menu loop runs until the user chooses, so the menu opens from a posted
// message and Popup returns at once; a change of the items shows the next time it opens.
#pragma once

#include "platform/PopupMenu.h"

namespace kelvane::win32 {

// Makes every popup menu shown from now on appear through the system's menus.
void InstallWinPopupMenu();

} // namespace kelvane::win32
