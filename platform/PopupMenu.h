// TPopupMenu: a menu of items shown at a point of the screen, on a control's right
// click or from the tray icon. Its items are the same TMenuItem tree as the main menu's.
//
// The component holds the items and decides what a choice does; a backend
// (IPopupMenuBackend) shows it on the screen. The program installs the real backend's
// factory before creating its window; without one Popup shows nothing (tests install
// fakes).
#pragma once

#include "platform/Menu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class TPopupMenu;

// Told when a popup menu's items change or the menu goes away: whatever shows the items
// (an open menu, a tray's context menu) keeps in step through it.
class IPopupMenuListener {
public:
    virtual ~IPopupMenuListener() = default;
    virtual void PopupMenuChanged(TPopupMenu& menu) = 0;
    virtual void PopupMenuDestroyed(TPopupMenu& menu) = 0;
};

// The screen side of one popup menu. What an implementation must do:
// - Popup(x, y): show the menu's items (captions, enabled and checked state, AutoCheck
//   items as checkable, sub-items as submenus, "-" as a separator) with the top-left
//   corner at screen point (x, y), moved as needed to stay on the screen, and return
//   without waiting for the user. A Popup while shown moves the menu there.
// - While shown, follow every change of the items (AddListener).
// - Report the user's choice with menu.DispatchCommand(item.Command()): by number,
//   never through a kept item pointer, so a choice that arrives after the item went
//   away, or after it was disabled, does nothing.
// - Destroying the backend closes the menu; the popup menu destroys it when it goes.
class IPopupMenuBackend {
public:
    virtual ~IPopupMenuBackend() = default;
    virtual void Popup(int x, int y) = 0;
};

using TPopupMenuBackendFactory = std::function<std::unique_ptr<IPopupMenuBackend>(TPopupMenu& menu)>;

// Installs the factory that popup menus use from now on; null means no screen to show on.
void SetPopupMenuBackendFactory(TPopupMenuBackendFactory factory);

class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }

    // Shows the menu at screen point (x, y). OnPopup runs first, so it can set up the
    // items (checks, enabled state) as they should show.
    virtual void Popup(int x, int y);
    // The component whose click showed the menu last (a control sets itself before
    // Popup); null when the menu was shown otherwise or that component went away.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component);

    // Fires OnPopup. Popup calls it; so does a screen that opens the items by itself
    // (a tray host showing its context menu).
    void DoPopup();
    // Runs the item with that command when it is still one of this menu's items and
    // enabled; returns whether it ran. Backends report the user's choice here. An
    // exception from the item's handler goes to the application object.
    bool DispatchCommand(std::uint32_t command);

    void AddListener(IPopupMenuListener* listener);
    void RemoveListener(IPopupMenuListener* listener);

    TNotifyEvent OnPopup;

protected:
    void ItemsChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<IPopupMenuBackend> backend_; // made on the first Popup
    std::vector<IPopupMenuListener*> listeners_;
    TComponent* popupComponent_ = nullptr;
};

} // namespace kelvane
