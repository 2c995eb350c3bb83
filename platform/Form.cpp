/*
 * Ties a top-level window peer, created by the application backend when there is one, to the
 * control tree. Attribute changes go out to the peer, while size, move, state and pointer events
 * come back in through the Peer methods. The client size is kept as the form's own state, and the
 * outer bounds are derived from it with the peer's frame extents; fromPeer_ marks calls that came
 * from the peer so they are not echoed back. created_ and destroyed_ let OnCreate and OnDestroy
 * run at most once, with oldCreateOrder_ choosing when OnCreate runs. Pointer input goes to the
 * captured or enabled control under the pointer, and clicks, double clicks, drags and popup menus
 * are decided here.
 */
#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/DragDrop.h"

#include <algorithm>
#include <utility>

namespace kelvane {

TForm::TForm(TComponent* owner) : TSurfaceHost(owner) {
    // Forms start hidden; later visibility changes reach the peer through CM_VISIBLECHANGED in
    // WndProc.
    SetVisible(false);
    SetColor(clBtnFace);
    Application().AddForm(this);
    // Without a backend peer_ stays null, and every peer call below checks for that, so the form
    // also works with no window.
    if (IApplicationBackend* backend = Application().Backend())
        peer_ = backend->CreateFormPeer(*this);
    // Called after the peer exists, because ApplyBorder does nothing without one.
    ApplyBorder();
}

TForm::~TForm() {
    // Marked first so that MenuChanged, MenuDestroyed and the paint notices skip the peer during
    // teardown.
    SetDestroying();
    if (menu_)
        menu_->SetListener(nullptr);
    menu_ = nullptr;
    hover_ = nullptr;
    // The window goes first: nothing on the screen may call back into a half-destroyed form.
    peer_.reset();
    Application().RemoveForm(this);
}

// ---- creation and destruction ----

void TForm::BeginDescription() { BeginLoading(); }

void TForm::EndDescription() {
    // The form first, then its components in creation order.
    Loaded();
    // The list is copied before the loop, so Loaded handlers do not run while the form's own
    // container is being walked.
    std::vector<TComponent*> components = Components();
    for (TComponent* c : components)
        if (c->IsLoading())
            c->Loaded();
    if (peer_ && menu_)
        peer_->SetMenu(menu_);
    if (oldCreateOrder_)
        DoCreate();
}

void TForm::AfterConstruction() {
    if (!oldCreateOrder_)
        DoCreate();
}

void TForm::DoCreate() {
    if (created_)
        return;
    created_ = true;
    // An exception in the handler is reported and creation goes on.
    if (OnCreate)
        Guarded(this, [this] { OnCreate(this); });
}

void TForm::BeforeDestruction() {
    if (destroyed_)
        return;
    destroyed_ = true;
    if (OnDestroy)
        Guarded(this, [this] { OnDestroy(this); });
}

// ---- bounds ----

void TForm::SetBounds(int left, int top, int width, int height) {
    // The client area changes only with the outer size asked for: a frame or menu bar of
    // another thickness than last known must not resize it.
    const TFrameExtents e = peer_ ? peer_->FrameExtents() : TFrameExtents{};
    // With left and right frame widths of 4 each, a width of 208 gives a client width of 200. An
    // unchanged width keeps the stored client width, and the outer width is rebuilt from the
    // current extents.
    const int cw = width != Width() ? width - e.Left - e.Right : clientWidth_;
    const int ch = height != Height() ? height - e.Top - e.Bottom : clientHeight_;
    const bool moved = left != Left() || top != Top();
    // Worked out before the base SetBounds, which updates Left and Top.
    const bool sized = cw != clientWidth_ || ch != clientHeight_;
    clientWidth_ = cw;
    clientHeight_ = ch;
    TSurfaceHost::SetBounds(left, top, cw + e.Left + e.Right, ch + e.Top + e.Bottom);
    // When the peer reported the change, sending it back would echo it.
    if (!peer_ || fromPeer_)
        return;
    if (sized)
        peer_->SetClientSize(clientWidth_, clientHeight_);
    if (moved)
        peer_->SetFramePos(left, top);
}

void TForm::SetClientWidth(int v) {
    const TFrameExtents e = peer_ ? peer_->FrameExtents() : TFrameExtents{};
    SetBounds(Left(), Top(), v + e.Left + e.Right, Height());
}

void TForm::SetClientHeight(int v) {
    const TFrameExtents e = peer_ ? peer_->FrameExtents() : TFrameExtents{};
    SetBounds(Left(), Top(), Width(), v + e.Top + e.Bottom);
}

TPoint TForm::ClientOrigin() const {
    if (peer_)
        return peer_->ClientOrigin();
    return {Left(), Top()};
}

void TForm::SyncOuterSize() {
    fromPeer_ = true;
    // Rebuilds the outer size from the stored client size after the frame extents changed, without
    // telling the peer.
    SetBounds(Left(), Top(), Width(), Height());
    fromPeer_ = false;
}

void TForm::PeerMoved(int left, int top) {
    fromPeer_ = true;
    // The base call is used directly, so only the position changes and the client size is not
    // recomputed.
    TSurfaceHost::SetBounds(left, top, Width(), Height());
    fromPeer_ = false;
}

void TForm::PeerFrameChanged() { SyncOuterSize(); }

// ---- window attributes ----

void TForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == borderStyle_)
        return;
    borderStyle_ = v;
    ApplyBorder();
}

void TForm::SetBorderIcons(TBorderIcons v) {
    if (v == borderIcons_)
        return;
    borderIcons_ = v;
    ApplyBorder();
}

void TForm::ApplyBorder() {
    if (!peer_)
        return;
    // Dialog and tool-window borders have no minimise or maximise box; a fixed border
    // no maximise box either, whatever BorderIcons says.
    const bool sysMenu = borderIcons_.Contains(biSystemMenu);
    const bool titleButtons = borderStyle_ == bsSingle || borderStyle_ == bsSizeable;
    const bool minBox = sysMenu && titleButtons && borderIcons_.Contains(biMinimize);
    // Sizeable with the system menu, minimise and maximise icons gets both boxes; bsSingle gets
    // only the minimise box; without biSystemMenu there is neither.
    const bool maxBox = sysMenu && borderStyle_ == bsSizeable && borderIcons_.Contains(biMaximize);
    peer_->SetBorder(borderStyle_, minBox, maxBox);
}

void TForm::SetIcon(const TIcon& icon) {
    icon_ = icon;
    if (peer_)
        peer_->SetIcon(icon_);
}

void TForm::SetMenu(TMainMenu* menu) {
    if (menu == menu_)
        return;
    if (menu_)
        menu_->SetListener(nullptr);
    menu_ = menu;
    if (menu_)
        menu_->SetListener(this);
    if (peer_ && !IsLoading())
        peer_->SetMenu(menu_);
    // A menu bar changes the frame's thickness, so the outer size is rebuilt around the unchanged
    // client size.
    SyncOuterSize();
}

void TForm::MenuChanged(TMainMenu& menu) {
    if (&menu == menu_ && peer_ && !IsLoading() && !IsDestroying())
        peer_->SetMenu(menu_);
}

void TForm::MenuDestroyed(TMainMenu& menu) {
    if (&menu != menu_)
        return;
    // Cleared so the destructor and SetMenu do not detach a listener from a menu that is gone.
    menu_ = nullptr;
    if (peer_ && !IsDestroying())
        peer_->SetMenu(nullptr);
}

void TForm::SetWindowState(TWindowState v) {
    if (v == windowState_)
        return;
    windowState_ = v;
    if (peer_)
        peer_->SetWindowState(v);
    // The application hears only real changes, because equal states return above.
    Application().FormWindowStateChanged(this);
}

void TForm::PeerWindowStateChanged(TWindowState state) {
    if (state == windowState_)
        return;
    windowState_ = state;
    Application().FormWindowStateChanged(this);
}

// ---- showing ----

void TForm::Show() {
    SetWindowState(wsNormal);
    SetVisible(true);
    BringToFront();
}

void TForm::BringToFront() {
    if (peer_ && Visible())
        peer_->BringToFront();
}

void TForm::Close() {
    if (Application().MainForm() == this)
        Application().Terminate();
    else
        Hide();
}

void TForm::WndProc(TMessage& m) {
    // The base runs first so that Visible and Text already hold the new values.
    TSurfaceHost::WndProc(m);
    switch (m.Msg) {
    case CM_VISIBLECHANGED:
        if (peer_)
            peer_->SetVisible(Visible());
        Application().FormVisibilityChanged(this);
        break;
    case CM_TEXTCHANGED:
        if (peer_)
            peer_->SetCaption(Text());
        break;
    default:
        break;
    }
}

// ---- painting and the pointer ----

void TForm::PaintsPending() {
    if (peer_ && !IsDestroying())
        peer_->InvalidateRect(InvalidRect());
}

void TForm::SurfaceChanged(const TRect& area) {
    // Empty areas cause no invalidation.
    if (peer_ && !IsDestroying() && !area.IsEmpty())
        peer_->InvalidateRect(area);
}

bool TForm::HintAt(TPoint p, std::string& hint, TRect& rect) const {
    TControl* c = ControlAtPos(p);
    // Only the topmost control under p counts, even when it is disabled; no hint is shown when it
    // hides hints or has none.
    if (!c || !c->ShowHint() || c->Hint().empty())
        return false;
    hint = c->Hint();
    rect = c->BoundsRect();
    return true;
}

void TForm::SetHoverControl(TControl* control) {
    // The control left may have gone since: only a control still on the form hears it.
    if (hover_ && !ContainsControl(hover_))
        hover_ = nullptr;
    if (control == hover_)
        return;
    TControl* old = hover_;
    hover_ = control;
    // The old control hears the leave before the new one hears the enter.
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, 0);
    if (control)
        control->Perform(CM_MOUSEENTER, 0, 0);
}

void TForm::PeerMouseLeave() { SetHoverControl(nullptr); }

TControl* TForm::MouseTarget(TPoint p) const {
    TControl* c = ControlAtPos(p);
    return c && c->Enabled() ? c : nullptr;
}

// A control removed from the form since the press no longer counts as captured.
TControl* TForm::Captured() const { return captured_ && ContainsControl(captured_) ? captured_ : nullptr; }

void TForm::PeerMouseDown(TMouseButton button, TShiftState shift, TPoint p) {
    TControl* c = MouseTarget(p);
    // Capture is set even to null, so a press on empty space or a disabled control clears it.
    captured_ = c;
    const bool dbl = shift.Contains(ssDouble);
    // Remembered so that the matching release makes no Click.
    doublePress_ = dbl && button == mbLeft;
    if (!c)
        return;
    const TPoint q = c->AncestorToClient(*this, p);
    if (dbl && button == mbLeft)
        Guarded(c, [&] { c->DblClick(); });
    // The DblClick handler may have removed the control, so it is checked again.
    if (ContainsControl(c))
        Guarded(c, [&] { c->MouseDown(button, shift, q.X, q.Y); });
    // Only a single left press can begin an automatic drag.
    if (button == mbLeft && !dbl && ContainsControl(c) && c->DragMode() == dmAutomatic)
        TDragTracker::Instance().Begin(*c, *this, p, false, -1);
}

void TForm::PeerMouseMove(TPoint p, TShiftState shift) {
    // Hover follows ControlAtPos, so disabled controls still get enter and leave even though they
    // get no moves.
    SetHoverControl(ControlAtPos(p));
    TDragTracker& drag = TDragTracker::Instance();
    drag.Move(p);
    if (drag.Dragging())
        return; // the drag machinery has the pointer
    TControl* c = Captured();
    // The captured control gets moves even when the pointer is outside it.
    if (!c)
        c = MouseTarget(p);
    if (!c)
        return;
    const TPoint q = c->AncestorToClient(*this, p);
    Guarded(c, [&] { c->MouseMove(shift, q.X, q.Y); });
}

void TForm::PeerMouseUp(TMouseButton button, TShiftState shift, TPoint p) {
    TDragTracker& drag = TDragTracker::Instance();
    if (button == mbLeft && drag.Source()) {
        drag.Move(p); // a release beyond the threshold drags as a move there would
        if (drag.Dragging()) {
            drag.End(p, true);
            captured_ = nullptr;
            return; // the release ended the drag, nothing else
        }
        drag.End(p, false); // never started: an ordinary release and click follow
    }
    // Taken before capture is cleared: the release goes to the pressed control wherever the
    // pointer now is.
    TControl* pressed = Captured();
    captured_ = nullptr;
    TControl* c = pressed ? pressed : MouseTarget(p);
    if (!c)
        return;
    const TPoint q = c->AncestorToClient(*this, p);
    Guarded(c, [&] { c->MouseUp(button, shift, q.X, q.Y); });
    // A press and release on the same control is a click; the right button's shows the
    // popup menu.
    if (!ContainsControl(c) || MouseTarget(p) != c)
        return;
    // The release after a double click's second press makes no second click.
    if (button == mbLeft && !std::exchange(doublePress_, false))
        Guarded(c, [&] { c->Click(); });
    else if (button == mbRight)
        ShowPopupMenu(*c, q);
}

void TForm::ShowPopupMenu(TControl& control, TPoint p) {
    TControl* owner = &control;
    // Walks up the parents to the first control with a popup menu; the clicked control, not that
    // owner, becomes the popup component.
    while (owner && !owner->PopupMenu())
        owner = owner->Parent();
    if (!owner)
        return;
    TPopupMenu* menu = owner->PopupMenu();
    menu->SetPopupComponent(&control);
    // The popup is placed in screen coordinates, converted from the clicked control's client
    // point.
    const TPoint at = control.ClientToScreen(p);
    Guarded(menu, [&] { menu->Popup(at.X, at.Y); });
}

} // namespace kelvane
