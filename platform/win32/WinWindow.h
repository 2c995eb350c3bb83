// The pattern every window of the backend follows: a class registered once, an object
// bound to its window at WM_NCCREATE, messages handed to that object's HandleMessage.
#pragma once

#include "platform/win32/WinApi.h"

namespace kelvane::win32 {

class TWindowHandler {
public:
    virtual ~TWindowHandler() = default;
    // Handles a message; returns false to leave it to DefWindowProc.
    virtual bool HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
};

// Registers the window class on first use; classStyle as for WNDCLASSEX, with the
// application's icon.
void RegisterWindowClass(const wchar_t* name, UINT classStyle = 0);
// Creates a window of a registered class whose messages go to handler.
HWND CreateHandledWindow(TWindowHandler& handler, const wchar_t* className, DWORD exStyle, DWORD style,
                         HWND parent, const wchar_t* title = L"");
// The program's own icon (the resource linked into the .exe), at the system's large or
// small icon size; null when the program has none.
HICON ApplicationIcon(bool small);

} // namespace kelvane::win32
