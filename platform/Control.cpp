#include "platform/Control.h"

#include "platform/canvas/Canvas.h"

#include <algorithm>

namespace kelvane {

std::intptr_t PointToParam(TPoint p) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(p.X) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(p.Y) & 0xFFFFu) << 16));
}

TPoint ParamToPoint(std::intptr_t param) {
    auto v = static_cast<std::uint32_t>(param);
    return {static_cast<std::int16_t>(v & 0xFFFFu), static_cast<std::int16_t>(v >> 16)};
}

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
    font_->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    SetDestroying();
    font_->OnChange = nullptr;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = nullptr;
}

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
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    Invalidate();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

TRect TControl::BoundsRect() const {
    // Saturating, so a control placed at an extreme position cannot overflow.
    auto edge = [](int origin, int extent) {
        const long long e = static_cast<long long>(origin) + extent;
        return static_cast<int>(std::clamp<long long>(e, -2147483647LL - 1, 2147483647LL));
    };
    return {left_, top_, edge(left_, width_), edge(top_, height_)};
}

TPoint TControl::ClientOrigin() const {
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

void TControl::SetVisible(bool v) {
    if (v == visible_)
        return;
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

TPoint TWinControl::ClientOrigin() const {
    if (Parent())
        return TControl::ClientOrigin();
    return {Left(), Top()};
}

void TWinControl::InvalidateRect(const TRect& r) {
    invalid_ = UnionRect(invalid_, IntersectRect(r, ClientRect()));
}

void TWinControl::ProcessPaints() {
    if (invalid_.IsEmpty())
        return;
    TRect area = invalid_;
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

void TWinControl::WndProc(TMessage& m) {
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
    canvas->Pen() = TPen{};
    canvas->Brush() = TBrush{};
    canvas->Font().Assign(Font());
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    canvas->MoveTo(0, 0);
    Paint();
}

// ---- TStatusBar ----

void TStatusBar::WndProc(TMessage& m) {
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
