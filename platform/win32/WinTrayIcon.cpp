/*
 * Puts one icon in the notification area through Shell_NotifyIconW, owned by a hidden window that
 * turns the icon's mouse messages into the component's events. Show stores the tip and picture and
 * adds the icon, while SetTip and SetIcon send a change only while the icon is docked. docked_
 * follows whether the shell accepted the icon, and each change of it is reported. On the
 * TaskbarCreated broadcast a shown icon is added again. A right-button release starts a timer
 * lasting the double-click time, and the context menu is reported only if no double click arrives
 * first.
 */
#include "platform/win32/WinTrayIcon.h"

#include "platform/Application.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinWindow.h"

#include <algorithm>

namespace kelvane::win32 {

namespace {

constexpr const wchar_t* kClassName = L"KelvaneTrayIcon";
constexpr UINT kCallbackMessage = WM_APP + 1;
// Together with the window, this identifies the icon to the shell in every add, modify and delete.
constexpr UINT kIconId = 1;
constexpr UINT_PTR kMenuTimer = 1;

HICON IconHandle(const TIcon& icon, HICON& owned);

class TWinTrayIcon : public ITrayIconBackend, private TWindowHandler {
public:
    explicit TWinTrayIcon(ITrayIconEvents& events) : events_(events) {
        // Zero when registration fails; HandleMessage then never matches it.
        taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
        RegisterWindowClass(kClassName, CS_DBLCLKS);
        // A hidden top-level window: the taskbar's broadcast reaches only those.
        window_ = CreateHandledWindow(*this, kClassName, WS_EX_TOOLWINDOW, WS_POPUP, nullptr, L"Kelvane tray");
    }
    ~TWinTrayIcon() override {
        // Runs before the window goes, because the shell finds the icon by window and id.
        Hide();
        if (window_)
            DestroyWindow(window_);
        if (ownedIcon_)
            DestroyIcon(ownedIcon_);
    }

    void Show(const TIcon& icon, const std::string& tip) override {
        tip_ = Wide(tip);
        SetPicture(icon);
        // Set even if the add fails, so a later TaskbarCreated broadcast retries it.
        shown_ = true;
        Add();
    }
    void Hide() override {
        if (!shown_)
            return;
        shown_ = false;
        NOTIFYICONDATAW data = Data(0);
        Shell_NotifyIconW(NIM_DELETE, &data);
        SetDocked(false);
    }
    void SetTip(const std::string& tip) override {
        tip_ = Wide(tip);
        // Undocked, the tip is only stored; the next Add sends it along with the icon.
        if (!docked_)
            return;
        NOTIFYICONDATAW data = Data(NIF_TIP);
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
    void SetIcon(const TIcon& icon) override {
        SetPicture(icon);
        if (!docked_)
            return;
        NOTIFYICONDATAW data = Data(NIF_ICON);
        Shell_NotifyIconW(NIM_MODIFY, &data);
    }
    bool Docked() const override { return docked_; }
    // The notification area shows no menus itself: right clicks are reported and the
    // component shows its menu.
    void SetMenu(TPopupMenu*) override {}

private:
    // Every request carries the same identity and callback fields; flags tell the shell which of
    // them to read.
    NOTIFYICONDATAW Data(UINT flags) const {
        NOTIFYICONDATAW data{};
        data.cbSize = NOTIFYICONDATAW_V2_SIZE; // understood from Windows 2000 on
        data.hWnd = window_;
        data.uID = kIconId;
        data.uFlags = flags;
        data.uCallbackMessage = kCallbackMessage;
        data.hIcon = icon_;
        // The tip is cut to what the structure holds.
        const std::size_t n = std::min<std::size_t>(tip_.size(), std::size(data.szTip) - 1);
        // szTip starts zeroed, so the copy stays terminated; a tip longer than the field keeps its
        // first size minus one characters.
        std::copy_n(tip_.begin(), n, data.szTip);
        return data;
    }
    // IconHandle frees the previously owned handle before making the new one.
    void SetPicture(const TIcon& icon) { icon_ = IconHandle(icon, ownedIcon_); }
    void Add() {
        if (!window_)
            return;
        NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
        // Without a taskbar now, the icon is added when one announces itself.
        SetDocked(Shell_NotifyIconW(NIM_ADD, &data) != FALSE);
    }
    void SetDocked(bool docked) {
        // An unchanged state reports nothing, so listeners see only transitions.
        if (docked == docked_)
            return;
        docked_ = docked;
        Guarded(nullptr, [&] { events_.TrayDockChanged(docked); });
    }

    bool HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        result = 0;
        // The nonzero test keeps WM_NULL, whose id is zero, from matching when registration
        // failed.
        if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
            // A new taskbar has no icons: the old one's are gone.
            if (shown_) {
                // Cleared without a report, so a successful Add reports docked again and a failed
                // one stays silent.
                docked_ = false;
                Add();
            }
            return true;
        }
        if (msg == WM_TIMER && wParam == kMenuTimer) {
            // Killed before reporting, so each right release yields at most one menu.
            KillTimer(window_, kMenuTimer);
            // menuAt_ holds the cursor at the release, not where it is when the timer fires.
            Guarded(nullptr, [&] { events_.TrayContextMenu(menuAt_.x, menuAt_.y); });
            return true;
        }
        if (msg != kCallbackMessage)
            return false;
        // With no callback version set, the low word of lParam is the mouse message itself.
        switch (LOWORD(lParam)) {
        case WM_MOUSEMOVE: {
            POINT p{};
            // The callback carries no coordinates, so the report uses the cursor's current screen
            // position.
            GetCursorPos(&p);
            TShiftState shift;
            // GetKeyState is negative while the key or button is down, as of the message being
            // handled.
            if (GetKeyState(VK_SHIFT) < 0)
                shift.Include(ssShift);
            if (GetKeyState(VK_CONTROL) < 0)
                shift.Include(ssCtrl);
            if (GetKeyState(VK_MENU) < 0)
                shift.Include(ssAlt);
            if (GetKeyState(VK_LBUTTON) < 0)
                shift.Include(ssLeft);
            if (GetKeyState(VK_RBUTTON) < 0)
                shift.Include(ssRight);
            if (GetKeyState(VK_MBUTTON) < 0)
                shift.Include(ssMiddle);
            Guarded(nullptr, [&] { events_.TrayMouseMove(shift, p.x, p.y); });
            return true;
        }
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDBLCLK:
            // A double click cancels a menu still pending from the first right release.
            KillTimer(window_, kMenuTimer);
            // The release that follows belongs to the double click.
            inDoubleClick_ = true;
            Guarded(nullptr, [&] { events_.TrayDblClick(); });
            return true;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_XBUTTONUP:
            inDoubleClick_ = false;
            return true;
        case WM_RBUTTONUP:
            // The menu waits out the double-click time: the release that ends a right
            // double click opens none.
            if (!inDoubleClick_) {
                // With a 500 ms double-click time, the menu is reported 500 ms after the release
                // unless a double click arrives first.
                GetCursorPos(&menuAt_);
                SetTimer(window_, kMenuTimer, GetDoubleClickTime(), nullptr);
            }
            inDoubleClick_ = false;
            return true;
        default:
            // Other notifications are consumed so none reach DefWindowProc.
            return true;
        }
    }

    ITrayIconEvents& events_;
    HWND window_ = nullptr;
    UINT taskbarCreated_ = 0;
    std::wstring tip_;
    HICON icon_ = nullptr;
    HICON ownedIcon_ = nullptr;
    bool shown_ = false;
    bool docked_ = false;
    bool inDoubleClick_ = false;
    POINT menuAt_{};
};

// The icon's small image as a system icon (kept in owned), or the program's own icon
// for an empty one.
HICON IconHandle(const TIcon& icon, HICON& owned) {
    // The previous handle is freed on every call, even when the new icon is empty.
    if (owned)
        DestroyIcon(owned);
    owned = nullptr;
    if (!icon.Empty()) {
        // The image whose width is nearest the small-icon size wins, and ties keep the earlier
        // one: for size 16, widths 32, 16 and 48 pick 16.
        const int size = GetSystemMetrics(SM_CXSMICON);
        const TIconImage* best = nullptr;
        for (const TIconImage& image : icon.Images())
            if (!best || std::abs(image.Width - size) < std::abs(best->Width - size))
                best = &image;
        if (best) {
            // One bit per pixel, rounded up to whole bytes per row, all zero so no pixel is masked
            // out; 16 by 16 gives 2 times 16 = 32 bytes.
            std::vector<BYTE> andMask(static_cast<std::size_t>((best->Width + 7) / 8 * best->Height), 0);
            std::vector<std::uint32_t> pixels = best->Pixels;
            owned = CreateIcon(GetModuleHandleW(nullptr), best->Width, best->Height, 1, 32, andMask.data(),
                               reinterpret_cast<const BYTE*>(pixels.data()));
        }
    }
    // Without a made image, the program's shared small icon is used and owned stays null, so it is
    // never destroyed here.
    return owned ? owned : ApplicationIcon(true);
}

} // namespace

void InstallWinTrayIcon() {
    SetTrayIconBackendFactory(
        [](ITrayIconEvents& events) -> std::unique_ptr<ITrayIconBackend> { return std::make_unique<TWinTrayIcon>(events); });
}

} // namespace kelvane::win32
