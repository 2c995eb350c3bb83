/*
 * Gives a form its top-level window on Windows. The peer turns the form's caption, border, icon,
 * menu, visibility and window state into window styles and messages, and passes the window's
 * messages back as the form's Peer* calls. To paint, it has the form draw into its surface and
 * then copies the surface's pixels onto the window. Geometry is reported through ReportGeometry,
 * which guards against nested calls and against calls during destruction. clientWidth_ and
 * clientHeight_ keep the requested client size, so style and menu changes can rebuild the frame
 * around it.
 */
#include "platform/win32/WinFormPeer.h"

#include "platform/Application.h"
#include "platform/Icon.h"
#include "platform/Menu.h"
#include "platform/win32/WinApplication.h"
#include "platform/win32/WinText.h"

#include <vector>

namespace kelvane::win32 {

namespace {

constexpr const wchar_t* kClassName = L"KelvaneForm";
// Top-level menu item i gets the command id 100 + i, and WM_COMMAND maps that id back through
// menuItems_.
constexpr UINT kFirstMenuId = 100;

// Window and extended styles for a border and its title-bar buttons.
void StylesFor(TFormBorderStyle border, bool minBox, bool maxBox, DWORD& style, DWORD& exStyle) {
    exStyle = 0;
    switch (border) {
    case bsNone:
        style = WS_POPUP;
        return;
    case bsToolWindow:
    case bsSizeToolWin:
        style = WS_CAPTION | WS_SYSMENU | (border == bsSizeToolWin ? WS_THICKFRAME : 0);
        exStyle = WS_EX_TOOLWINDOW;
        return;
    case bsDialog:
        style = WS_CAPTION | WS_SYSMENU;
        exStyle = WS_EX_DLGMODALFRAME;
        return;
    default:
        // The default branch covers every other border style; only bsSizeable gets a resizable
        // frame.
        style = WS_CAPTION | WS_SYSMENU | (border == bsSizeable ? WS_THICKFRAME : 0);
        if (minBox)
            style |= WS_MINIMIZEBOX;
        if (maxBox)
            style |= WS_MAXIMIZEBOX;
        return;
    }
}

// An icon image as a system icon: colour bitmap with its alpha, and a mask from it.
HICON IconFromImage(const TIconImage& image) {
    if (image.Width <= 0 || image.Height <= 0)
        return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = image.Width;
    // A negative height makes the bitmap top-down, so its rows follow the image's order.
    header.bV5Height = -image.Height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color)
        return nullptr;
    // The pixels are copied in order as 32-bit values whose layout matches the masks above.
    std::copy(image.Pixels.begin(), image.Pixels.end(), static_cast<std::uint32_t*>(bits));
    // Rows of the monochrome mask are padded to 16 bits; 1 marks a transparent pixel.
    const int stride = (image.Width + 15) / 16 * 2;
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(stride * image.Height), 0);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if ((image.Pixel(x, y) >> 24) == 0)
                maskBits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    HBITMAP mask = CreateBitmap(image.Width, image.Height, 1, 1, maskBits.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of the bitmaps, so these can be deleted even when it
    // fails.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

// The image of an icon nearest to a size, no smaller where one is big enough.
const TIconImage* ImageFor(const TIcon& icon, int size) {
    const TIconImage* best = nullptr;
    for (const TIconImage& image : icon.Images()) {
        if (!best || (best->Width < size && image.Width > best->Width) ||
            (image.Width >= size && image.Width < best->Width))
            best = &image;
    }
    return best;
}

} // namespace

// The window is created from the initial border_, minBox_ and maxBox_ values and has no owner.
TWinFormPeer::TWinFormPeer(TForm& form) : form_(form) {
    RegisterWindowClass(kClassName, CS_DBLCLKS);
    DWORD style = 0, exStyle = 0;
    StylesFor(border_, minBox_, maxBox_, style, exStyle);
    window_ = CreateHandledWindow(*this, kClassName, exStyle, style | WS_CLIPCHILDREN, nullptr);
    // One tool covering the client area; its text is asked for when it is about to show.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tooltip_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself; MouseMove later
        // refers to this tool by the same uId 1.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = 1;
        // The text is a callback, so the tooltip sends TTN_GETDISPINFOW, which HandleMessage
        // answers.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // Setting a maximum width lets long hints wrap onto several lines.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
    }
}

TWinFormPeer::~TWinFormPeer() {
    // The window must not call back into the form while it goes.
    destroying_ = true;
    if (tooltip_)
        DestroyWindow(tooltip_);
    if (window_)
        DestroyWindow(window_);
    if (menu_)
        DestroyMenu(menu_);
    DestroyIcons();
}

void TWinFormPeer::DestroyIcons() {
    if (bigIcon_)
        DestroyIcon(bigIcon_);
    if (smallIcon_)
        DestroyIcon(smallIcon_);
    // Cleared so a second call, from SetIcon and then the destructor, does nothing.
    bigIcon_ = smallIcon_ = nullptr;
}

void TWinFormPeer::SetFramePos(int left, int top) {
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinFormPeer::SetClientSize(int width, int height) {
    // Negative sizes become 0; the frame is worked out from the current styles and from whether a
    // menu bar is present.
    clientWidth_ = std::max(width, 0);
    clientHeight_ = std::max(height, 0);
    RECT r{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), menu_ != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps onto a second line takes client height: grow by that much.
    RECT client{};
    GetClientRect(window_, &client);
    // For example, asking for 300 and getting 281 because the menu wrapped grows the frame by 19.
    // A client height of 0, as when minimised, skips this.
    if (client.bottom != clientHeight_ && client.bottom > 0) {
        RECT frame{};
        GetWindowRect(window_, &frame);
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + clientHeight_ - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinFormPeer::SetCaption(const std::string& caption) { SetWindowTextW(window_, Wide(caption).c_str()); }

void TWinFormPeer::SetIcon(const TIcon& icon) {
    // The old icons are freed first; when no image fits, the application's own icons are used
    // instead.
    DestroyIcons();
    if (!icon.Empty()) {
        if (const TIconImage* big = ImageFor(icon, GetSystemMetrics(SM_CXICON)))
            bigIcon_ = IconFromImage(*big);
        if (const TIconImage* small = ImageFor(icon, GetSystemMetrics(SM_CXSMICON)))
            smallIcon_ = IconFromImage(*small);
    }
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_ ? bigIcon_ : ApplicationIcon(false)));
    SendMessageW(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(smallIcon_ ? smallIcon_ : ApplicationIcon(true)));
}

void TWinFormPeer::SetBorder(TFormBorderStyle style, bool minimizeBox, bool maximizeBox) {
    // Nothing changes when the border and both boxes are as before.
    if (style == border_ && minimizeBox == minBox_ && maximizeBox == maxBox_)
        return;
    border_ = style;
    minBox_ = minimizeBox;
    maxBox_ = maximizeBox;
    ApplyStyle();
}

void TWinFormPeer::ApplyStyle() {
    DWORD style = 0, exStyle = 0;
    StylesFor(border_, minBox_, maxBox_, style, exStyle);
    // Only the visible, minimised and maximised bits survive from the old style.
    const DWORD kept = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)) & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(style | kept | WS_CLIPCHILDREN));
    SetWindowLongPtrW(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    // SWP_FRAMECHANGED makes the system work out the frame again for the new styles.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The client area keeps its size; the frame around it changes.
    SetClientSize(clientWidth_, clientHeight_);
    ReportGeometry();
}

// Only top-level items become plain string entries, enabled or greyed. A null or empty menu leaves
// no menu bar, and the old menu is destroyed only after the new one is attached.
void TWinFormPeer::SetMenu(TMainMenu* menu) {
    HMENU old = menu_;
    menu_ = nullptr;
    menuItems_.clear();
    if (menu && menu->Items().Count() > 0) {
        menu_ = CreateMenu();
        for (int i = 0; i < menu->Items().Count(); ++i) {
            TMenuItem* item = menu->Items().Items(i);
            const UINT id = kFirstMenuId + static_cast<UINT>(i);
            AppendMenuW(menu_, MF_STRING | (item->Enabled() ? MF_ENABLED : MF_GRAYED), id,
                        Wide(item->Caption()).c_str());
            menuItems_[id] = item;
        }
    }
    ::SetMenu(window_, menu_);
    if (old)
        DestroyMenu(old);
    SetClientSize(clientWidth_, clientHeight_);
    ReportGeometry();
}

void TWinFormPeer::SetVisible(bool visible) {
    if (!visible) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    // A state set while the window was hidden is applied now, and only once; 0 means none is
    // pending.
    const int show = pendingShow_ ? pendingShow_ : SW_SHOW;
    pendingShow_ = 0;
    ShowWindow(window_, show);
    UpdateWindow(window_);
    ReportGeometry();
}

void TWinFormPeer::SetWindowState(TWindowState state) {
    // wsNormal maps to SW_RESTORE.
    const int show = state == wsMinimized ? SW_MINIMIZE : state == wsMaximized ? SW_MAXIMIZE : SW_RESTORE;
    // A hidden window takes its state when it is shown again.
    if (!IsWindowVisible(window_)) {
        pendingShow_ = show;
        return;
    }
    ShowWindow(window_, show);
}

void TWinFormPeer::BringToFront() {
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

void TWinFormPeer::InvalidateRect(const TRect& rect) {
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    // Drawn by the paint under way anyway: asking again would paint twice.
    if (painting_ && r.left >= paintRect_.left && r.top >= paintRect_.top && r.right <= paintRect_.right &&
        r.bottom <= paintRect_.bottom)
        return;
    ::InvalidateRect(window_, &r, FALSE);
}

// Returns the frame's thickness on the left, top, right and bottom; for example, a frame left edge
// of 100 and a client origin of 108 give a left thickness of 8.
TFrameExtents TWinFormPeer::FrameExtents() const {
    RECT frame{}, client{};
    GetWindowRect(window_, &frame);
    GetClientRect(window_, &client);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return {origin.x - frame.left, origin.y - frame.top, frame.right - (origin.x + client.right),
            frame.bottom - (origin.y + client.bottom)};
}

TPoint TWinFormPeer::ClientOrigin() const {
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return {origin.x, origin.y};
}

void TWinFormPeer::ReportGeometry() {
    // The form may move or resize the window while it handles the report; the nested call returns
    // at once instead of reporting again.
    if (reporting_ || destroying_)
        return;
    reporting_ = true;
    Guarded(&form_, [&] {
        form_.PeerFrameChanged();
        // A minimised window sits at a made-up place: its position means nothing then.
        if (IsWindowVisible(window_) && !IsIconic(window_)) {
            RECT frame{};
            GetWindowRect(window_, &frame);
            form_.PeerMoved(frame.left, frame.top);
        }
    });
    reporting_ = false;
}

void TWinFormPeer::Paint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window_, &ps);
    // painting_ and paintRect_ are set only while the form paints, so InvalidateRect skips areas
    // this paint already covers.
    painting_ = true;
    paintRect_ = ps.rcPaint;
    Guarded(&form_, [&] { form_.PeerPaint(); });
    painting_ = false;
    TSurface& surface = form_.Surface();
    if (surface.Width() > 0 && surface.Height() > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = surface.Width();
        info.bmiHeader.biHeight = -surface.Height(); // rows top first, as the surface keeps them
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // The whole surface straight from its buffer; the system clips to the paint area.
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(surface.Width()), static_cast<DWORD>(surface.Height()), 0, 0, 0,
                          static_cast<UINT>(surface.Height()), surface.Data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(window_, &ps);
}

namespace {

// The keys and buttons held, from a mouse message's wParam (Alt is not in it).
TShiftState ShiftOf(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_SHIFT)
        shift.Include(ssShift);
    if (keys & MK_CONTROL)
        shift.Include(ssCtrl);
    // GetKeyState is negative while the key is down.
    if (GetKeyState(VK_MENU) < 0)
        shift.Include(ssAlt);
    if (keys & MK_LBUTTON)
        shift.Include(ssLeft);
    if (keys & MK_RBUTTON)
        shift.Include(ssRight);
    if (keys & MK_MBUTTON)
        shift.Include(ssMiddle);
    return shift;
}

} // namespace

void TWinFormPeer::MouseButton(UINT msg, WPARAM keys, LPARAM at) {
    // The short casts keep coordinates negative when the pointer is captured left of or above the
    // window; for example, 0xFFF6 becomes -10.
    const TPoint p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    TMouseButton button = mbLeft;
    if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONDBLCLK || msg == WM_RBUTTONUP)
        button = mbRight;
    else if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONDBLCLK || msg == WM_MBUTTONUP)
        button = mbMiddle;
    TShiftState shift = ShiftOf(keys);
    const bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (up) {
        // The release still reaches the form when it happens outside the window.
        if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ReleaseCapture();
        Guarded(&form_, [&] { form_.PeerMouseUp(button, shift, p); });
        return;
    }
    // Every press captures the pointer, so moves and the release outside the window still arrive
    // here.
    SetCapture(window_);
    if (msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK)
        shift.Include(ssDouble);
    Guarded(&form_, [&] { form_.PeerMouseDown(button, shift, p); });
}

void TWinFormPeer::MouseMove(int x, int y, WPARAM keys) {
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = window_;
        // Leave tracking is asked for once per entry into the window; WM_MOUSELEAVE clears
        // tracking_ so the next move asks again.
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    Guarded(&form_, [&] { form_.PeerMouseMove({x, y}, ShiftOf(keys)); });
    if (!tooltip_)
        return;
    // The tool covers the hinted control; moving onto another control starts a new tip.
    std::string hint;
    TRect rect{};
    bool shown = false;
    Guarded(&form_, [&] { shown = form_.HintAt({x, y}, hint, rect); });
    if (!shown)
        rect = TRect{};
    // Within the same hint rectangle, or while still over no hint, the current tip is left as it
    // is.
    if (rect == hintRect_)
        return;
    hintRect_ = rect;
    // The current tip is hidden before the tool moves; with no hint the tool gets an empty
    // rectangle, which no point is inside.
    SendMessageW(tooltip_, TTM_POP, 0, 0);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = 1;
    tool.rect = shown ? RECT{rect.Left, rect.Top, rect.Right, rect.Bottom} : RECT{0, 0, 0, 0};
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool TWinFormPeer::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Nothing reaches the form before the peer is complete or after it started going.
    if (destroying_ || !window_)
        return false;
    result = 0;
    switch (msg) {
    case WM_PAINT:
        Paint();
        return true;
    case WM_ERASEBKGND:
        result = 1; // every pixel comes from the surface
        return true;
    case WM_MOUSEMOVE:
        MouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), wParam);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
        MouseButton(msg, wParam, lParam);
        return true;
    case WM_MOUSELEAVE:
        tracking_ = false;
        hintRect_ = TRect{};
        Guarded(&form_, [&] { form_.PeerMouseLeave(); });
        return true;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Notifications from any other control, or of any other code, go to default handling.
        if (header->hwndFrom != tooltip_ || header->code != TTN_GETDISPINFOW)
            return false;
        // The hint as it reads now, at the pointer's place.
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        POINT p{};
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        std::string hint;
        TRect rect{};
        bool shown = false;
        Guarded(&form_, [&] { shown = form_.HintAt({p.x, p.y}, hint, rect); });
        // hintText_ is a member, so the buffer still exists while the tooltip reads it after this
        // handler returns; an empty hint gives a null text.
        hintText_ = shown ? Wide(hint) : std::wstring();
        info->lpszText = hintText_.empty() ? nullptr : hintText_.data();
        return true;
    }
    case WM_COMMAND: {
        // A menu command has a zero high word and no control handle; accelerators and control
        // notifications do not.
        if (HIWORD(wParam) != 0 || lParam != 0)
            return false;
        auto it = menuItems_.find(LOWORD(wParam));
        if (it == menuItems_.end())
            return false;
        TMenuItem* item = it->second;
        Guarded(item, [item] { item->Click(); });
        return true;
    }
    case WM_CLOSE:
        // The form decides: the main form ends the program, another one hides.
        Guarded(&form_, [&] { form_.PeerCloseRequested(); });
        return true;
    case WM_SIZE: {
        const TWindowState state = wParam == SIZE_MINIMIZED   ? wsMinimized
                                   : wParam == SIZE_MAXIMIZED ? wsMaximized
                                                              : wsNormal;
        // Other size reasons, such as another window being maximised, give no state change but
        // still report geometry.
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED)
            Guarded(&form_, [&] { form_.PeerWindowStateChanged(state); });
        ReportGeometry();
        return true;
    }
    case WM_MOVE:
        ReportGeometry();
        return true;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        if (TWinApplication* app = TWinApplication::Instance())
            app->UpdateColors();
        // Returns false so that default handling of the message still takes place.
        return false;
    default:
        return false;
    }
}

} // namespace kelvane::win32
