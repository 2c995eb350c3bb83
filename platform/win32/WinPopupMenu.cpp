#include "platform/win32/WinPopupMenu.h"

#include "platform/Application.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinWindow.h"

#include <memory>

namespace kelvane::win32 {

namespace {

constexpr const wchar_t* kClassName = L"KelvanePopupMenu";
constexpr UINT kOpenMessage = WM_APP + 2;

// The items below parent as a system popup menu (the caller destroys it).
HMENU BuildMenu(const TMenuItem& parent) {
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < parent.Count(); ++i) {
        const TMenuItem& item = *parent.Items(i);
        if (item.IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED) |
                     (item.Checked() ? MF_CHECKED : 0);
        UINT_PTR id = item.Command();
        if (item.Count() > 0) {
            flags |= MF_POPUP;
            id = reinterpret_cast<UINT_PTR>(BuildMenu(item));
        }
        AppendMenuW(menu, flags, id, Wide(item.Caption()).c_str());
    }
    return menu;
}

class TWinPopupMenu : public IPopupMenuBackend, private TWindowHandler {
public:
    explicit TWinPopupMenu(TPopupMenu& menu) : menu_(menu) {
        RegisterWindowClass(kClassName);
        // A hidden top-level window owns the open menu and receives its messages.
        window_ = CreateHandledWindow(*this, kClassName, WS_EX_TOOLWINDOW, WS_POPUP, nullptr,
                                      L"Kelvane menu");
    }
    ~TWinPopupMenu() override {
        *alive_ = false;
        // A menu open now closes; its loop then returns into a handler that sees alive_.
        if (open_)
            EndMenu();
        if (window_)
            DestroyWindow(window_);
    }

    void Popup(int x, int y) override {
        at_ = POINT{x, y};
        if (window_)
            PostMessageW(window_, kOpenMessage, 0, 0);
    }

private:
    bool HandleMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        if (msg != kOpenMessage || open_)
            return false;
        result = 0;
        const std::shared_ptr<bool> alive = alive_;
        HMENU menu = BuildMenu(menu_.Items());
        // The menu closes on a click elsewhere only when its window is in front.
        SetForegroundWindow(window_);
        open_ = true;
        const UINT command = static_cast<UINT>(
            TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                             at_.x, at_.y, window_, nullptr));
        DestroyMenu(menu);
        if (!*alive)
            return true; // the popup menu went while its menu was open
        open_ = false;
        PostMessageW(window_, WM_NULL, 0, 0); // so the next menu opens and closes properly
        // By number: an item gone or disabled meanwhile does nothing.
        if (command != 0)
            menu_.DispatchCommand(command);
        return true;
    }

    TPopupMenu& menu_;
    HWND window_ = nullptr;
    POINT at_{};
    bool open_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace

void InstallWinPopupMenu() {
    SetPopupMenuBackendFactory([](TPopupMenu& menu) -> std::unique_ptr<IPopupMenuBackend> {
        return std::make_unique<TWinPopupMenu>(menu);
    });
}

} // namespace kelvane::win32
