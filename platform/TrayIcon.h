// TTrayIcon: the program's icon in the desktop's notification area, with its tip,
// its mouse events and the minimise-to-tray behaviour of the main window.
//
// The component holds the properties and decides when the icon is live; a backend
// (ITrayIconBackend) puts it on the screen. The program installs the real backend's
// factory before creating its window; without one the component still works, as on
// a desktop with no notification area (tests install fakes).
#pragma once

#include "platform/Component.h"
#include "platform/Icon.h"
#include "platform/Timer.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

class TPopupMenu;

// What a backend reports to its component, always on the user-interface thread.
class ITrayIconEvents {
public:
    virtual ~ITrayIconEvents() = default;
    // The pointer moved over the icon; x, y in screen coordinates.
    virtual void TrayMouseMove(TShiftState shift, int x, int y) = 0;
    // A double click on the icon with any button, or the host's activation of it.
    virtual void TrayDblClick() = 0;
    // The icon asks for its context menu at screen point x, y (a right click, or a
    // host that shows no exported menu). The point may be anywhere, even off screen.
    virtual void TrayContextMenu(int x, int y) = 0;
    // The icon entered the notification area (docked) or lost it (its host quit).
    virtual void TrayDockChanged(bool docked) = 0;
};

// The notification-area side of a tray icon. What an implementation must do:
// - Show(icon, tip): put the icon in the notification area with tip as its tool-tip.
//   When the desktop has no notification area now, dock as soon as one appears; when
//   the area's host restarts, dock again. Report every change of Docked().
// - SetTip(tip): the new tip takes effect at once, also for a tip now on screen.
// - SetIcon(icon): replaces the picture of a shown icon. An empty icon means the
//   application's own icon.
// - Hide(): removes the icon; destroying the backend removes it too.
// - Docked(): whether the icon is in a notification area now.
// - SetMenu(menu): the icon's context menu, null for none. Where the notification area
//   shows menus itself (StatusNotifierItem), export it there, in step with its items;
//   elsewhere report right clicks (TrayContextMenu) and the component shows it.
// - Report mouse movement over the icon and double clicks with any button.
class ITrayIconBackend {
public:
    virtual ~ITrayIconBackend() = default;
    virtual void Show(const TIcon& icon, const std::string& tip) = 0;
    virtual void Hide() = 0;
    virtual void SetTip(const std::string& tip) = 0;
    virtual void SetIcon(const TIcon& icon) = 0;
    virtual bool Docked() const = 0;
    virtual void SetMenu(TPopupMenu* menu) = 0;
};

using TTrayIconBackendFactory = std::function<std::unique_ptr<ITrayIconBackend>(ITrayIconEvents& events)>;

// Installs the factory that tray icons use from now on; null means no notification area.
void SetTrayIconBackendFactory(TTrayIconBackendFactory factory);

class TTrayIcon : public TComponent, private ITrayIconEvents {
public:
    explicit TTrayIcon(TComponent* owner);
    ~TTrayIcon() override;
    std::string ClassName() const override { return "TTrayIcon"; }

    // The picture; empty means the application's icon.
    const TIcon& Icon() const { return icon_; }
    void SetIcon(const TIcon& icon);
    // The tool-tip of the icon. Assigning a different text replaces the tip at once;
    // assigning the same text sends nothing.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Whether the icon is in the notification area. Takes effect when loading is
    // complete; later changes add or remove the icon at once.
    bool Active() const { return active_; }
    void SetActive(bool active);
    // With true and frames in Icons, the icon shows them in turn every AnimInterval
    // milliseconds; otherwise it shows Icon.
    bool Animated() const { return animated_; }
    void SetAnimated(bool v);
    const std::vector<TIcon>& Icons() const { return icons_; }
    void SetIcons(std::vector<TIcon> frames);
    std::uint32_t AnimInterval() const { return animTimer_->Interval(); }
    void SetAnimInterval(std::uint32_t ms) { animTimer_->SetInterval(ms); }

    // The context menu: shown on a right click on the icon, or offered to a tray host
    // that shows menus itself. Null for none.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    // Whether the icon has been handed to the notification area.
    bool Live() const { return backend_ != nullptr; }

    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnDblClick;

    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void TrayMouseMove(TShiftState shift, int x, int y) override;
    void TrayDblClick() override;
    void TrayContextMenu(int x, int y) override;
    void TrayDockChanged(bool docked) override;

    void GoLive();
    void GoDead();
    void MainFormMinimized();
    void UpdateAnimation();
    void NextFrame();

    TIcon icon_;
    std::string hint_;
    bool active_ = true;
    bool animated_ = false;
    std::vector<TIcon> icons_;
    std::size_t frame_ = 0;
    TTimer* animTimer_ = nullptr; // owned as a component
    std::unique_ptr<ITrayIconBackend> backend_;
    TNotifyEvent chainedMinimize_; // the application's handler before ours
    bool hidMainForm_ = false;
    TPopupMenu* popupMenu_ = nullptr;
};

} // namespace kelvane
