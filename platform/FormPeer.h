// The seam between a TForm and the window that shows it on the screen.
//
// A backend (platform/qt/) gives every form one peer. The form drives the peer with the
// calls below; the peer reports what the user and the window manager did through the
// form's Peer... methods (Form.h), always on the user-interface thread. Contract:
// - Positions are screen pixels; the frame position is the outer frame's top-left corner
//   as the window manager reports it. SetFramePos moves the frame there, so a position
//   read back and written again does not move the window.
// - The client area is the part below the menu bar; SetClientSize sizes exactly that.
// - InvalidateRect only schedules: the peer later calls TForm::PeerPaint once for all
//   the areas scheduled since the last paint, then shows the form's surface pixels.
// - Nothing a peer calls on the form may throw back into the windowing system: the
//   peer catches at each dispatch point and hands the exception to the application.
#pragma once

#include "platform/Types.h"

#include <string>

namespace kelvane {

class TMainMenu;
class TIcon;

enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };

// Thickness of what surrounds the client area on each side: the window manager's frame,
// plus the menu bar on top.
struct TFrameExtents {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend constexpr bool operator==(const TFrameExtents&, const TFrameExtents&) = default;
};

class IFormPeer {
public:
    virtual ~IFormPeer() = default;

    virtual void SetFramePos(int left, int top) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The window's icon; an empty icon leaves the desktop's default.
    virtual void SetIcon(const TIcon& icon) = 0;
    // Fixed or sizeable border and the title-bar buttons (biSystemMenu gives the close box).
    virtual void SetBorder(TFormBorderStyle style, bool minimizeBox, bool maximizeBox) = 0;
    // Rebuilds the menu bar from the menu's top-level items; null removes it.
    virtual void SetMenu(TMainMenu* menu) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetWindowState(TWindowState state) = 0;
    virtual void BringToFront() = 0;
    // Schedules a repaint of part of the client area (client coordinates).
    virtual void InvalidateRect(const TRect& rect) = 0;
    virtual TFrameExtents FrameExtents() const = 0;
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const = 0;
};

} // namespace kelvane
