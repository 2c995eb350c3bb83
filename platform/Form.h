// TForm: a top-level window holding controls, painted on the surface it owns. Left and Top are the outer frame's
// position on the screen; ClientWidth and ClientHeight the area below the menu bar.
// The form reaches the screen only through its peer (FormPeer.h), which the
// application's backend supplies; without a backend the form keeps its state alone.
//
// Loading: a derived form builds its window description inside its constructor
// between BeginDescription and EndDescription. Components created in between are in the
// loading state while they get their settings; EndDescription tells the form and then
// every component, in creation order, that loading is complete (Loaded). OnCreate runs
// after that: from AfterConstruction (TApplication::CreateForm, or Create below), or at
// the end of EndDescription when OldCreateOrder is set.
#pragma once

#include "platform/Control.h"
#include "platform/FormPeer.h"
#include "platform/Icon.h"
#include "platform/Menu.h"
#include "platform/Set.h"
#include "platform/canvas/SurfaceHost.h"

#include <memory>
#include <string>
#include <type_traits>

namespace kelvane {

using TBorderIcons = TSet<TBorderIcon>;

class TForm : public TSurfaceHost, private IMenuListener {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    std::string ClassName() const override { return "TForm"; }

    // Creates a form of class T outside the application's CreateForm: constructs it
    // (building its description) and runs AfterConstruction.
    template <class T> static T* Create(TComponent* owner) {
        T* form = new T(owner);
        form->AfterConstruction();
        return form;
    }
    // Fires OnCreate unless OldCreateOrder already did.
    void AfterConstruction();
    // Fires OnDestroy (once); the owner calls it before deleting the form.
    void BeforeDestruction();

    // Outer frame position and size; width and height include the frame and menu bar.
    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override { return {0, 0, clientWidth_, clientHeight_}; }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    TPoint ClientOrigin() const override;

    const std::string& Caption() const { return Text(); }
    void SetCaption(const std::string& v) { SetText(v); }

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons v);
    const TIcon& Icon() const { return icon_; }
    void SetIcon(const TIcon& icon);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState v);

    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }

    // Makes the form visible, not minimised, and brings it to the front.
    void Show();
    void Hide() { SetVisible(false); }
    void BringToFront();
    // Closing the main form terminates the application; any other form is hidden.
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

    IFormPeer* Peer() const { return peer_.get(); }

    // The hint to show for a client point: the control's hint when it shows hints.
    // False when there is none; rect is then the control's bounds.
    bool HintAt(TPoint p, std::string& hint, TRect& rect) const;

    // ---- called by the peer ----
    // The window manager moved the outer frame.
    void PeerMoved(int left, int top);
    // The frame or menu bar changed size, so the outer size did.
    void PeerFrameChanged();
    // The user asked to close the window (close box, system menu).
    void PeerCloseRequested() { Close(); }
    void PeerWindowStateChanged(TWindowState state);
    // The pointer over the client area (client coordinates). The enabled control under a
    // press gets it, and the moves and the release until the button is let go. A left
    // release over it is a click, a left press with ssDouble a double click (whose
    // release makes no second click), a right release shows its popup menu. A left
    // press on a dmAutomatic control may start a drag; while one runs, the moves and
    // the release go to the drag machinery.
    void PeerMouseDown(TMouseButton button, TShiftState shift, TPoint p);
    void PeerMouseUp(TMouseButton button, TShiftState shift, TPoint p);
    // Also CM_MOUSEENTER/CM_MOUSELEAVE for the control the pointer enters or leaves.
    void PeerMouseMove(TPoint p, TShiftState shift = {});
    void PeerMouseLeave();
    // Paints every area scheduled since the last paint into the surface.
    void PeerPaint() { ProcessPaints(); }

protected:
    // Opens and closes the window description (see the file comment).
    void BeginDescription();
    void EndDescription();
    // Creates a component of the description: owned by the form, named, in the loading
    // state, and placed on the form when it is a control.
    template <class T> T* CreateComponent(const std::string& name) {
        T* c = new T(this);
        c->SetName(name);
        c->BeginLoading();
        if constexpr (std::is_base_of_v<TControl, T>)
            c->SetParent(this);
        return c;
    }
    void WndProc(TMessage& message) override;
    void PaintsPending() override;
    void SurfaceChanged(const TRect& area) override;

private:
    void MenuChanged(TMainMenu& menu) override;
    void MenuDestroyed(TMainMenu& menu) override;
    void SyncOuterSize();
    void ApplyBorder();
    void DoCreate();
    void SetHoverControl(TControl* control);
    // The enabled control under p that mouse events go to, or null.
    TControl* MouseTarget(TPoint p) const;
    // The pressed control while a button is held and it is still on the form.
    TControl* Captured() const;
    void ShowPopupMenu(TControl& control, TPoint p);

    std::unique_ptr<IFormPeer> peer_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TIcon icon_;
    TMainMenu* menu_ = nullptr;
    TWindowState windowState_ = wsNormal;
    int pixelsPerInch_ = ScreenPixelsPerInch;
    bool oldCreateOrder_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool fromPeer_ = false;
    TControl* hover_ = nullptr;
    TControl* captured_ = nullptr;
    bool doublePress_ = false;
};

} // namespace kelvane
