// A TForm on the screen: a top-level window whose client area shows the form's surface
// pixels (SetDIBitsToDevice), with the main menu as the window's own menu bar and a
// tool-tip control for the controls' hints. The peer forwards the form's requests to
// the window and the window's messages to the form, each behind a guard so nothing
// thrown reaches the system.
#pragma once

#include "platform/Form.h"
#include "platform/FormPeer.h"
#include "platform/win32/WinWindow.h"

#include <map>
#include <string>

namespace kelvane::win32 {

class TWinFormPeer : public IFormPeer, private TWindowHandler {
public:
    explicit TWinFormPeer(TForm& form);
    ~TWinFormPeer() override;

    void SetFramePos(int left, int top) override;
    void SetClientSize(int width, int height) override;
    void SetCaption(const std::string& caption) override;
    void SetIcon(const TIcon& icon) override;
    void SetBorder(TFormBorderStyle style, bool minimizeBox, bool maximizeBox) override;
    void SetMenu(TMainMenu* menu) override;
    void SetVisible(bool visible) override;
    void SetWindowState(TWindowState state) override;
    void BringToFront() override;
    void InvalidateRect(const TRect& rect) override;
    TFrameExtents FrameExtents() const override;
    TPoint ClientOrigin() const override;

    HWND Window() const { return window_; }

private:
    bool HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Paint();
    void MouseMove(int x, int y, WPARAM keys);
    void MouseButton(UINT msg, WPARAM keys, LPARAM at);
    void ApplyStyle();
    void ReportGeometry();
    void DestroyIcons();

    TForm& form_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HMENU menu_ = nullptr;
    std::map<UINT, TMenuItem*> menuItems_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    TFormBorderStyle border_ = bsSizeable;
    bool minBox_ = true;
    bool maxBox_ = true;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool tracking_ = false;
    bool reporting_ = false;
    bool destroying_ = false;
    // The area the paint under way draws; invalidating inside it changes nothing.
    RECT paintRect_{};
    bool painting_ = false;
    // The state to show the window in when it next becomes visible.
    int pendingShow_ = 0;
    TRect hintRect_{};
    std::wstring hintText_;
};

} // namespace kelvane::win32
