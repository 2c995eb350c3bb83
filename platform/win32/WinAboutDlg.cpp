/*
 * Shows the About box on Windows. In the system style the fields are joined with newlines into a
 * plain MessageBox. In any other style a TAboutWindow is built: its constructor creates a popup,
 * and Build lays out an icon, the stacked text lines, an optional link, a separator, the system
 * lines and an OK button, then sizes the frame to fit them. Run centres the box if asked, may play
 * the explode outlines, disables the owner and pumps its own message loop until HandleMessage sets
 * done_. The destructor then frees the window and the fonts it created.
 */
#include "platform/win32/WinAboutDlg.h"

#include "platform/win32/WinText.h"
#include "platform/win32/WinWindow.h"

#include <vector>

namespace kelvane::win32 {

namespace {

constexpr const wchar_t* kClassName = L"KelvaneAbout";
constexpr int kMargin = 12;
constexpr int kTextWidth = 300;
// The control ID of the link line; WM_COMMAND matches it to open the link, and WM_CTLCOLORSTATIC
// matches it to colour the link blue.
constexpr int kLinkId = 200;

// The outlines growing from the pointer to the box, each drawn and taken away again by
// inverting the screen's pixels.
void PlayExplodeEffect(const std::vector<TRect>& outlines) {
    // With no screen DC the effect is skipped, and the box still shows.
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    for (const TRect& r : outlines) {
        RECT rect{r.Left, r.Top, r.Right, r.Bottom};
        // DrawFocusRect inverts pixels, so the second call on the same rectangle restores what was
        // there before.
        DrawFocusRect(screen, &rect);
        // Flushes GDI's batch so that each outline is on screen during its 8 ms pause rather than
        // appearing later.
        GdiFlush();
        Sleep(8);
        DrawFocusRect(screen, &rect);
    }
    ReleaseDC(nullptr, screen);
}

class TAboutWindow : private TWindowHandler {
public:
    // If window creation fails, window_ stays null, Build is skipped and Run returns at once.
    TAboutWindow(const TAboutContent& c, HWND owner) : content_(c), owner_(owner) {
        RegisterWindowClass(kClassName);
        window_ = CreateHandledWindow(*this, kClassName, WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                      owner, Wide(c.Caption).c_str());
        if (window_)
            Build();
    }
    // guiFont_ is a stock object and is not deleted here; only the two fonts that Build created
    // are.
    ~TAboutWindow() {
        if (window_)
            DestroyWindow(window_);
        if (nameFont_)
            DeleteObject(nameFont_);
        if (linkFont_)
            DeleteObject(linkFont_);
    }

    // Shows the box modally and returns when the user closed it.
    void Run() {
        if (!window_)
            return;
        // Only the centred position moves the box, and the explode effect is played only then;
        // other positions keep the place the window was created at.
        if (content_.Position == bpCenter) {
            RECT area{};
            // Centres on the owner's window rectangle when asked to and an owner exists, and
            // otherwise on the desktop's work area.
            if (content_.RelatePos == brOwner && owner_)
                GetWindowRect(owner_, &area);
            else
                SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            RECT box{};
            GetWindowRect(window_, &box);
            const int w = box.right - box.left, h = box.bottom - box.top;
            // For example, a work area from 0 to 1920 and a box 400 wide give a left edge of (0 +
            // 1920 - 400) / 2 = 760.
            const int left = (area.left + area.right - w) / 2, top = (area.top + area.bottom - h) / 2;
            SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (content_.Effect == deExplode) {
                POINT from{};
                GetCursorPos(&from);
                PlayExplodeEffect(ExplodeOutlines({from.x, from.y}, {left, top, left + w, top + h}));
            }
        }
        // Only an owner that was enabled is disabled, and later enabled again, so an owner that
        // was already disabled stays that way.
        const bool ownerEnabled = owner_ && IsWindowEnabled(owner_);
        if (ownerEnabled)
            EnableWindow(owner_, FALSE);
        ShowWindow(window_, SW_SHOW);
        SetFocus(ok_);
        MSG msg{};
        while (!done_) {
            // GetMessageW returns 0 for WM_QUIT and -1 on an error; either case ends the loop.
            const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // The program is ending: leave the quit message for the main loop.
                if (got == 0)
                    PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // Enter, Escape and Tab as a dialog has them.
            if (IsDialogMessageW(window_, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (ownerEnabled)
            EnableWindow(owner_, TRUE);
        // The box is only hidden here; the destructor destroys the window once Execute's local
        // goes out of scope.
        ShowWindow(window_, SW_HIDE);
        if (owner_)
            SetActiveWindow(owner_);
    }

private:
    // The control ID is passed in the HMENU slot, as child windows take it. The font defaults to
    // guiFont_, so Build must set guiFont_ before making any child.
    HWND Child(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h, int id = 0,
               HFONT font = nullptr) {
        HWND child = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                     nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font ? font : guiFont_), TRUE);
        return child;
    }

    // The height a text takes at the given width in a font.
    int TextHeight(const std::wstring& text, HFONT font, int width) {
        HDC dc = GetDC(window_);
        HGDIOBJ old = SelectObject(dc, font);
        RECT r{0, 0, width, 0};
        DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
        return r.bottom - r.top;
    }

    // The order matters: the fonts come first because Child and TextHeight use them, then the
    // controls are laid out top to bottom while y grows, and last the frame is sized from the
    // final y.
    void Build() {
        const TAboutContent& c = content_;
        guiFont_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW base{};
        GetObjectW(guiFont_, sizeof base, &base);
        LOGFONTW big = base;
        HDC dc = GetDC(window_);
        // Turns the point size into pixels for the screen's DPI; for example, 14 points at 96 DPI
        // gives MulDiv(14, 96, 72) = 19, and the negative height asks for a character height of 19
        // pixels.
        big.lfHeight = -MulDiv(c.AppNameSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(window_, dc);
        big.lfWeight = FW_BOLD;
        nameFont_ = CreateFontIndirectW(&big);
        LOGFONTW link = base;
        link.lfUnderline = TRUE;
        linkFont_ = CreateFontIndirectW(&link);

        const int iconSide = c.IconStyle == isStandard ? 32 : 64;
        HICON icon = ApplicationIcon(false);
        HWND iconControl = Child(L"STATIC", L"", SS_ICON | SS_REALSIZECONTROL, kMargin, kMargin, iconSide, iconSide);
        SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        // Forces the icon control back to iconSide square after the icon has been assigned.
        SetWindowPos(iconControl, nullptr, 0, 0, iconSide, iconSide, SWP_NOMOVE | SWP_NOZORDER);

        // The text column starts to the right of the icon; with the standard 32-pixel icon that is
        // 12 + 32 + 12 = 56.
        const int x = kMargin + iconSide + kMargin;
        int y = kMargin;
        // Each call measures the text at kTextWidth, places one static control at the current y
        // and moves y down by its height plus 2; y is captured by reference.
        auto line = [&](const std::string& text, HFONT font, int id = 0, DWORD style = 0) {
            const std::wstring wide = Wide(text);
            const int h = TextHeight(wide, font, kTextWidth);
            Child(L"STATIC", wide, SS_LEFT | SS_NOPREFIX | style, x, y, kTextWidth, h, id, font);
            y += h + 2;
        };
        line(c.AppName, nameFont_);
        line(c.Version, guiFont_);
        line(c.Description, guiFont_);
        line(c.Copyright, guiFont_);
        // The link line appears only when Jump is non-empty; SS_NOTIFY makes the static control
        // send STN_CLICKED when it is clicked.
        if (!c.Jump.empty())
            line(c.Jump, linkFont_, kLinkId, SS_NOTIFY);
        // The separator goes below whichever reaches lower, the text or the icon.
        y = std::max(y, kMargin + iconSide) + 6;

        // The client width, for example 56 + 300 + 12 = 368 with the standard icon.
        const int width = x + kTextWidth + kMargin;
        Child(L"STATIC", L"", SS_ETCHEDHORZ, kMargin, y, width - 2 * kMargin, 2);
        y += 8;
        for (const std::string& text : c.SystemLines)
            line(text, guiFont_);
        y += 6;
        // The OK button is IDOK and the default button, so Enter handled by IsDialogMessageW
        // presses it.
        ok_ = Child(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, width - kMargin - 75, y, 75, 23, IDOK);
        y += 23 + kMargin;

        RECT frame{0, 0, width, y};
        // Turns the client size into a frame size using the same styles the window was created
        // with.
        AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    bool HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        result = 0;
        switch (msg) {
        case WM_COMMAND:
            // OK is both the default and the cancel button.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                done_ = true;
                return true;
            }
            if (LOWORD(wParam) == kLinkId && HIWORD(wParam) == STN_CLICKED) {
                // Passes the Jump text to the shell's open verb, and the shell decides what opens
                // it.
                ShellExecuteW(window_, L"open", Wide(content_.Jump).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
                return true;
            }
            return false;
        case WM_CTLCOLORSTATIC:
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kLinkId) {
                HDC dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, 0x00FF0000); // blue, as COLORREF 0x00BBGGRR
                SetBkMode(dc, TRANSPARENT);
                // The returned system brush paints the link control's background; a system colour
                // brush is not deleted.
                result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
                return true;
            }
            return false;
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(window_, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
            // A result of 1 tells the system that the background has been erased.
            result = 1;
            return true;
        }
        case WM_CLOSE:
            // Returning true keeps the default handling, which would destroy the window, from
            // running; the window outlives the loop and is destroyed in the destructor.
            done_ = true;
            return true;
        default:
            return false;
        }
    }

    // Held by value, so the link text is still there when WM_COMMAND arrives.
    TAboutContent content_;
    HWND owner_;
    HWND window_ = nullptr;
    HWND ok_ = nullptr;
    HFONT guiFont_ = nullptr;
    HFONT nameFont_ = nullptr;
    HFONT linkFont_ = nullptr;
    bool done_ = false;
};

class TWinAboutDlgBackend : public IAboutDlgBackend {
public:
    void Execute(const TAboutContent& c) override {
        HWND owner = GetActiveWindow();
        if (c.Style == bsSystem) {
            // For example, name "App", version "1.0" and the rest empty give "App\n1.0\n\n\n\n".
            const std::string text =
                c.AppName + "\n" + c.Version + "\n\n" + c.Description + "\n" + c.Copyright + "\n" + c.Jump;
            MessageBoxW(owner, Wide(text).c_str(), Wide(c.Caption).c_str(), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The box lives only for this call; Run returns once the user closes it.
        TAboutWindow box(c, owner);
        box.Run();
    }
};

} // namespace

void InstallWinAboutDlg() {
    SetAboutDlgBackendFactory([]() -> std::unique_ptr<IAboutDlgBackend> { return std::make_unique<TWinAboutDlgBackend>(); });
}

} // namespace kelvane::win32
