// Popup menus on Qt. A QMenu mirrors a TPopupMenu's items and stays in step with them;
// the popup-menu backend shows such a QMenu at a screen point, and other Qt code (the
// tray icon's context menu) can use the same mirror.
#pragma once

#include "platform/PopupMenu.h"

class QMenu;
class QWidget;

namespace kelvane::qt {

// Makes a QMenu that shows the items of menu and stays in step with them while both
// live: captions, "-" separators, submenus, enabled and checked state (AutoCheck items
// checkable). Choosing an action runs its item through menu.DispatchCommand, by the
// item's command number, so a choice for an item gone meanwhile does nothing. With
// firesOnPopup the menu's OnPopup runs whenever the QMenu is about to show (for a
// QMenu that something else opens, such as a tray host's context menu).
// The QMenu belongs to parent, or to the caller without one; when the popup menu goes
// first, the QMenu empties and stays valid.
QMenu* CreateQMenu(TPopupMenu& menu, QWidget* parent = nullptr, bool firesOnPopup = true);

// Makes every popup menu shown from now on appear through Qt.
void InstallQtPopupMenu();

} // namespace kelvane::qt
