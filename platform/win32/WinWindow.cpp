/*
 * Binds each window to a TWindowHandler. The handler's address travels as the creation parameter
 * and is stored in the window's user data at WM_NCCREATE. Every later message is offered to the
 * handler before DefWindowProcW. Classes are registered once per name and carry the program's
 * icon.
 */
#include "platform/win32/WinWindow.h"

#include <set>
#include <string>

namespace kelvane::win32 {

namespace {

// The icon's resource number in the program's resource script.
constexpr WORD kApplicationIconId = 1;

LRESULT CALLBACK HandledWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages before WM_NCCREATE find no handler yet and go straight to DefWindowProcW.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* handler = reinterpret_cast<TWindowHandler*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (handler && handler->HandleMessage(hwnd, msg, wParam, lParam, result))
        return result;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterWindowClass(const wchar_t* name, UINT classStyle) {
    // Keyed by name only, so a second call with another style changes nothing.
    static std::set<std::wstring> registered;
    if (!registered.insert(name).second)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = HandledWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = ApplicationIcon(false);
    wc.hIconSm = ApplicationIcon(true);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

HWND CreateHandledWindow(TWindowHandler& handler, const wchar_t* className, DWORD exStyle, DWORD style,
                         HWND parent, const wchar_t* title) {
    return CreateWindowExW(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, parent, nullptr, GetModuleHandleW(nullptr), &handler);
}

HICON ApplicationIcon(bool small) {
    const int cx = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    const int cy = GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON);
    // LR_SHARED leaves the handle to the system, so callers never destroy it; a missing resource
    // gives null.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconId), IMAGE_ICON,
                                         cx, cy, LR_DEFAULTCOLOR | LR_SHARED));
}

} // namespace kelvane::win32
