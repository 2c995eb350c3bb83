/*
 * Implements controls: placement and anchoring, inherited font, colour and hint, mouse and drag
 * notices, and painting. State changes go as CM_ messages through Perform to WndProc, which
 * invalidates the control's rectangle in its parent. A window control gathers those rectangles
 * and, on ProcessPaints, paints the children they touch; graphic controls draw on the parent's
 * surface canvas. Anchoring measures parent resizes against a base kept by KeepAnchorBase, and
 * drag state lives in the TDragTracker singleton.
 */
#include "platform/Control.h"

#include "platform/DragDrop.h"
#include "platform/canvas/Canvas.h"

#include <algorithm>

namespace kelvane {

// X goes in the low 16 bits and Y in the high 16 bits, and only the low 16 bits of each survive.
// Example: (-1, 2) gives 0x0002FFFF.
std::intptr_t PointToParam(TPoint p) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(p.X) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(p.Y) & 0xFFFFu) << 16));
}

TPoint ParamToPoint(std::intptr_t param) {
    auto v = static_cast<std::uint32_t>(param);
    // The int16 casts restore the sign, so 0x0002FFFF comes back as (-1, 2).
    return {static_cast<std::int16_t>(v & 0xFFFFu), static_cast<std::int16_t>(v >> 16)};
}

// ---- TControl ----

TControl::TControl(TComponent* owner)
    : TComponent(owner), font_(std::make_unique<TFont>()), constraints_(std::make_unique<TSizeConstraints>()) {
    // Font and constraint changes come back to this control. The destructor clears both handlers
    // before these members go.
    font_->OnChange = [this](TObject*) { FontChanged(); };
    constraints_->OnChange = [this](TObject*) { ConstraintsChanged(); };
}

TControl::~TControl() {
    // Set before the parent is left, so Invalidate does nothing during teardown.
    SetDestroying();
    TDragTracker::Instance().ControlGone(*this);
    font_->OnChange = nullptr;
    constraints_->OnChange = nullptr;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = nullptr;
}

// The old area is invalidated while the old parent is still known. A new parent is then asked for
// its font, colour and hint, each only where the matching Parent flag is on. KeepAnchorBase
// measures against the new parent's client size, or zero without a parent.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_)
        return;
    if (parent_) {
        Invalidate();
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->InsertControl(this);
        if (parentFont_)
            ParentFontChanged();
        if (parentColor_)
            ParentColorChanged();
        if (parentShowHint_)
            ParentShowHintChanged();
        Invalidate();
    }
    KeepAnchorBase();
}

// The size is clamped by the constraints first, and the comparisons use the clamped values. Both
// the old and the new rectangle are invalidated.
void TControl::SetBounds(int left, int top, int width, int height) {
    width = constraints_->ClampWidth(width);
    height = constraints_->ClampHeight(height);
    const bool sized = width != width_ || height != height_;
    if (left != left_ || top != top_ || sized) {
        Invalidate();
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
        Invalidate();
    }
    // While anchoring_ is set, the base stays as it was, so every later parent resize is computed
    // from the same base rather than from the last result.
    if (!anchoring_)
        KeepAnchorBase();
    // Resized, which makes a window control's children follow, runs only when the size changed,
    // not on a pure move.
    if (sized)
        Resized();
}

void TControl::KeepAnchorBase() {
    anchorBase_ = BoundsRect();
    anchorParentSize_ = parent_ ? TPoint{parent_->ClientWidth(), parent_->ClientHeight()} : TPoint{};
}

void TControl::SetAnchors(TAnchors v) {
    anchors_ = v;
    KeepAnchorBase();
}

void TControl::ParentResized() {
    if (!parent_)
        return;
    const TPoint size{parent_->ClientWidth(), parent_->ClientHeight()};
    // While either is being loaded from a description the parent is only being set up:
    // its new size becomes the one to measure from.
    if (IsLoading() || parent_->IsLoading()) {
        anchorParentSize_ = size;
        return;
    }
    // One axis: the control's start and extent from the base, given which parent
    // edges it keeps its distance to. With neither it stays put relative to the centre.
    auto follow = [](int start, int extent, int grown, bool nearEdge, bool farEdge, int& outStart,
                     int& outExtent) {
        outStart = start;
        outExtent = extent;
        // Example: base Left 10 and Width 50, with the parent 60 wider. Both edges give width 110;
        // the far edge only gives left 70; neither edge gives left 40; the near edge only keeps
        // left 10.
        if (nearEdge && farEdge)
            outExtent = extent + grown;
        else if (farEdge)
            outStart = start + grown;
        else if (!nearEdge)
            outStart = start + grown / 2;
    };
    int left, top, width, height;
    follow(anchorBase_.Left, anchorBase_.Width(), size.X - anchorParentSize_.X, anchors_.Contains(akLeft),
           anchors_.Contains(akRight), left, width);
    follow(anchorBase_.Top, anchorBase_.Height(), size.Y - anchorParentSize_.Y, anchors_.Contains(akTop),
           anchors_.Contains(akBottom), top, height);
    anchoring_ = true;
    // Extents are held at 0 because a parent that shrinks with both edges anchored can drive them
    // below zero.
    SetBounds(left, top, std::max(width, 0), std::max(height, 0));
    anchoring_ = false;
}

void TControl::ConstraintsChanged() {
    // The present bounds again, now held to the new limits.
    anchoring_ = true;
    // anchoring_ leaves the anchor base untouched by this re-clamp.
    SetBounds(left_, top_, width_, height_);
    anchoring_ = false;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // The base is taken only once loading ends, because ParentResized during loading records only
    // the parent's size.
    KeepAnchorBase();
}

TRect TControl::BoundsRect() const {
    // Saturating, so a control placed at an extreme position cannot overflow.
    auto edge = [](int origin, int extent) {
        // Computed in 64 bits and clamped, so Left at the int maximum minus 5 with Width 10 gives
        // Right equal to the int maximum.
        const long long e = static_cast<long long>(origin) + extent;
        return static_cast<int>(std::clamp<long long>(e, -2147483647LL - 1, 2147483647LL));
    };
    return {left_, top_, edge(left_, width_), edge(top_, height_)};
}

TPoint TControl::ClientOrigin() const {
    // Adds each ancestor's Left and Top up to a parentless window control, whose own position is
    // the screen origin.
    TPoint p = parent_ ? parent_->ClientOrigin() : TPoint{};
    return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

TPoint TControl::AncestorToClient(const TWinControl& ancestor, TPoint p) const {
    // Subtracts the offset of this control and of each parent below ancestor. If ancestor is not
    // on the chain, the walk goes to the root.
    for (const TControl* c = this; c && c != &ancestor; c = c->parent_) {
        p.X -= c->left_;
        p.Y -= c->top_;
    }
    return p;
}

// ---- popup menu, mouse and dragging ----

void TControl::SetPopupMenu(TPopupMenu* menu) {
    // The link makes the menu's destruction reach Notification, which clears popupMenu_. A
    // replaced menu keeps its link, which costs only an extra notice.
    popupMenu_ = menu;
    if (menu)
        FreeNotification(menu);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_)
        popupMenu_ = nullptr;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    // Without a handler the drop is refused. With a handler, accept starts true and the handler
    // may refuse.
    accept = false;
    if (OnDragOver) {
        accept = true;
        OnDragOver(this, source, x, y, state, accept);
    }
}

void TControl::DragDrop(TObject* source, int x, int y) {
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoStartDrag(TDragObject*& dragObject) {
    if (OnStartDrag)
        OnStartDrag(this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}

void TControl::DoStartDock(TDragDockObject*& dragObject) {
    if (OnStartDock)
        OnStartDock(this, dragObject);
}

void TControl::DoEndDock(TObject* target, int x, int y) {
    if (OnEndDock)
        OnEndDock(this, target, x, y);
}

// Example: a 40 by 20 control at (10, 5) inside a panel at (100, 50) on the form starts at (20 +
// 10 + 100, 10 + 5 + 50) = (130, 65). A control without a parent starts no drag.
void TControl::BeginDrag(bool immediate, int threshold) {
    // The drag runs within the control's form: the outermost parent.
    TWinControl* root = parent_;
    if (!root)
        return;
    while (root->Parent())
        root = root->Parent();
    // Starts where the pointer is thought to be: the control's middle, in root terms.
    TPoint at{width_ / 2, height_ / 2};
    for (const TControl* c = this; c && c != root; c = c->parent_) {
        at.X += c->left_;
        at.Y += c->top_;
    }
    TDragTracker::Instance().Begin(*this, *root, at, immediate, threshold);
}

void TControl::EndDrag(bool drop) {
    TDragTracker& tracker = TDragTracker::Instance();
    // Only the control that is the tracker's current source can end the drag.
    if (tracker.Source() == this)
        tracker.EndHere(drop);
}

bool TControl::Dragging() const {
    const TDragTracker& tracker = TDragTracker::Instance();
    return tracker.Source() == this && tracker.Dragging();
}

void TControl::SetVisible(bool v) {
    if (v == visible_)
        return;
    // Invalidated before visible_ turns false, because Invalidate does nothing for a hidden
    // control. On showing, the CM_VISIBLECHANGED handling invalidates once visible_ is true.
    if (!v)
        Invalidate();
    visible_ = v;
    Perform(CM_VISIBLECHANGED, v ? 1 : 0, 0);
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor v) {
    if (v != color_) {
        color_ = v;
        Perform(CM_COLORCHANGED, 0, 0);
    }
    // Any explicit colour ends inheritance. ParentColorChanged sets the flag back after its own
    // SetColor call.
    parentColor_ = false;
}

void TControl::SetParentColor(bool v) {
    if (v == parentColor_)
        return;
    parentColor_ = v;
    if (v)
        ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_)
        return;
    SetColor(parent_->Color());
    parentColor_ = true;
}

void TControl::SetParentFont(bool v) {
    if (v == parentFont_)
        return;
    parentFont_ = v;
    if (v)
        ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_)
        return;
    // The flag tells FontChanged that this change came from the parent, so parentFont_ stays on. A
    // direct font change turns it off.
    adoptingParentFont_ = true;
    font_->Assign(parent_->Font());
    adoptingParentFont_ = false;
}

void TControl::FontChanged() {
    if (!adoptingParentFont_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool v) {
    showHint_ = v;
    // An explicit value ends inheritance from the parent.
    parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool v) {
    if (v == parentShowHint_)
        return;
    parentShowHint_ = v;
    if (v)
        ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (parentShowHint_ && parent_)
        showHint_ = parent_->ShowHint();
}

void TControl::SetText(const std::string& v) {
    if (v == text_)
        return;
    text_ = v;
    Perform(CM_TEXTCHANGED, 0, 0);
}

std::intptr_t TControl::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // Dispatches synchronously through the virtual WndProc; Result starts at 0 unless a handler
    // sets it.
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_HITTEST:
        m.Result = HTCLIENT;
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Tell the parent which of its controls the pointer entered or left.
        if (parent_)
            parent_->Perform(m.Msg, 0, reinterpret_cast<std::intptr_t>(this));
        break;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        Invalidate();
        break;
    default:
        break;
    }
}

void TControl::Invalidate() {
    // Does nothing without a parent, while hidden, or once either side is being destroyed.
    if (parent_ && visible_ && !IsDestroying() && !parent_->IsDestroying())
        parent_->InvalidateRect(BoundsRect());
}

void TControl::Repaint() {
    if (parent_ && visible_ && !IsDestroying())
        parent_->RepaintControl(*this);
}

void TControl::Update() {
    if (parent_)
        parent_->ProcessPaints();
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    SetDestroying();
    // Children go first, last added first, so none outlives its parent.
    while (!controls_.empty()) {
        // Unhooked before the delete, so the child neither searches this list nor invalidates into
        // a parent being destroyed.
        TControl* c = controls_.back();
        controls_.pop_back();
        c->parent_ = nullptr;
        delete c;
    }
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end())
        controls_.erase(it);
}

// Walks the last added controls first, so the topmost visible hit wins. Window controls are
// searched with coordinates relative to themselves and are returned when none of their children is
// hit.
TControl* TWinControl::ControlAtPos(TPoint p) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || !c->BoundsRect().Contains(p.X, p.Y))
            continue;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TControl* inner = w->ControlAtPos({p.X - c->Left(), p.Y - c->Top()}))
                return inner;
        return c;
    }
    return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Searches the whole subtree, not just the direct children.
    for (const TControl* c : controls_) {
        if (c == control)
            return true;
        if (auto* w = dynamic_cast<const TWinControl*>(c); w && w->ContainsControl(control))
            return true;
    }
    return false;
}

TPoint TWinControl::ClientOrigin() const {
    if (Parent())
        return TControl::ClientOrigin();
    return {Left(), Top()};
}

void TWinControl::InvalidateRect(const TRect& r) {
    // Only the part inside the client area is kept, joined with what is already pending.
    invalid_ = UnionRect(invalid_, IntersectRect(r, ClientRect()));
}

void TWinControl::ProcessPaints() {
    if (invalid_.IsEmpty())
        return;
    TRect area = invalid_;
    // Cleared before painting, so rectangles invalidated during the paint wait for the next
    // ProcessPaints.
    invalid_ = {};
    PaintControls(area);
}

void TWinControl::PaintControls(const TRect& area) {
    // Copy: a paint may not change the list, but a faulty one must not invalidate it.
    std::vector<TControl*> controls = controls_;
    for (TControl* c : controls)
        if (c->Visible() && !IntersectRect(c->BoundsRect(), area).IsEmpty())
            c->PaintControl();
}

void TWinControl::RepaintControl(TControl& control) { control.PaintControl(); }

void TWinControl::Resized() {
    // Copy: a child's handler may change the list.
    for (TControl* c : std::vector<TControl*>(controls_))
        if (std::find(controls_.begin(), controls_.end(), c) != controls_.end())
            c->ParentResized();
}

void TWinControl::WndProc(TMessage& m) {
    // The base invalidates first; then each child is offered the change, which it ignores unless
    // it inherits that property.
    TControl::WndProc(m);
    switch (m.Msg) {
    case CM_FONTCHANGED:
        for (TControl* c : controls_)
            c->ParentFontChanged();
        break;
    case CM_COLORCHANGED:
        for (TControl* c : controls_)
            c->ParentColorChanged();
        break;
    default:
        break;
    }
}

// ---- TGraphicControl ----

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// Null without a parent, or when the parent has no surface.
TCanvas* TGraphicControl::Canvas() const { return Parent() ? Parent()->SurfaceCanvas() : nullptr; }

void TGraphicControl::PaintControl() {
    TCanvas* canvas = Canvas();
    if (!canvas)
        return; // no surface to paint on yet
    // Paint on the parent's surface with the origin at this control's top-left corner,
    // clipped to its bounds within the parent's client area, from a fresh pen, brush,
    // font and alignment; the caller's origin and clip come back afterwards, also when
    // Paint throws.
    struct TRestore {
        TCanvas& canvas;
        TPoint origin;
        TRect clip;
        ~TRestore() {
            canvas.SetOrigin(origin);
            canvas.SetClipRect(clip);
        }
    } restore{*canvas, canvas->Origin(), canvas->ClipRect()};
    canvas->SetOrigin({Left(), Top()});
    canvas->SetClipRect(IntersectRect(BoundsRect(), Parent()->ClientRect()));
    // Each paint starts from a fresh pen, brush, font, alignment and pen position, so nothing
    // carries over from the previous control painted on the shared canvas.
    canvas->Pen() = TPen{};
    canvas->Brush() = TBrush{};
    canvas->Font().Assign(Font());
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    canvas->MoveTo(0, 0);
    Paint();
}

// ---- TStatusBar ----

void TStatusBar::WndProc(TMessage& m) {
    // LParam carries the screen point packed by PointToParam. The grip is a square as tall as the
    // client area at its right end: with a client area of 200 by 20, x runs from 180 to 199.
    if (m.Msg == WM_NCHITTEST) {
        TPoint p = ScreenToClient(ParamToPoint(m.LParam));
        TRect client = ClientRect();
        bool inGrip = sizeGrip_ && p.X >= client.Right - client.Height() && p.X < client.Right &&
                      p.Y >= client.Top && p.Y < client.Bottom;
        m.Result = inGrip ? HTBOTTOMRIGHT : HTCLIENT;
        return;
    }
    TWinControl::WndProc(m);
}

} // namespace kelvane
