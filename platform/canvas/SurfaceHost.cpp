/*
 * Keeps a device-pixel surface, and the canvas drawing on it, in step with the control's client
 * area and scale, and turns invalidated areas into painting. InvalidateRect records areas and
 * signals PaintsPending. ProcessPaints fills the background, lets the base class paint the
 * children, then reports the changed pixels through SurfaceChanged. The canvas is built on
 * surface_, so surface_ must stay declared before canvas_.
 */
#include "platform/canvas/SurfaceHost.h"

#include <algorithm>

namespace kelvane {

TSurfaceHost::TSurfaceHost(TComponent* owner, const IColorResolver& colors)
    : TWinControl(owner), surface_(0, 0), canvas_(surface_, colors) {}

void TSurfaceHost::SetColorResolver(const IColorResolver& colors) {
    canvas_.SetColorResolver(colors);
    InvalidateRect(ClientRect());
}

void TSurfaceHost::SetSurfaceScale(int scale) {
    // The request is clamped before comparing, so 0 at scale 1 or 20 at scale 8 changes nothing.
    if (std::clamp(scale, 1, TCanvas::kMaxScale) == canvas_.Scale())
        return;
    canvas_.SetScale(scale);
    // Emptying first keeps none of the old pixels, and the following size check cannot return
    // early.
    surface_.Resize(0, 0); // nothing of the old picture fits the new scale
    UpdateSurfaceSize();
}

void TSurfaceHost::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    UpdateSurfaceSize();
}

void TSurfaceHost::UpdateSurfaceSize() {
    // A surface never exceeds what any screen shows, so an absurd size from a stored
    // setting cannot exhaust memory; the part beyond it is simply not drawn.
    static constexpr long long maxSide = 16384;
    const TRect client = ClientRect();
    const int s = canvas_.Scale();
    // The side is multiplied in long long so it cannot overflow int: a side of 5000 at scale 8
    // gives 40000, capped to 16384.
    const auto device = [s](int side) { return static_cast<int>(std::min(side * 1LL * s, maxSide)); };
    const int width = client.IsEmpty() ? 0 : device(client.Width());
    const int height = client.IsEmpty() ? 0 : device(client.Height());
    if (width == surface_.Width() && height == surface_.Height())
        return;
    surface_.Resize(width, height, canvas_.Colors().Resolve(Color()));
    canvas_.SetOrigin({});
    // The clip is in client pixels, rounded up so a partial last pixel still draws: 16384 device
    // pixels at scale 3 give 5462.
    canvas_.SetClipRect({0, 0, (width + s - 1) / s, (height + s - 1) / s});
    InvalidateRect(ClientRect());
}

void TSurfaceHost::InvalidateRect(const TRect& r) {
    TWinControl::InvalidateRect(r);
    if (!InvalidRect().IsEmpty())
        PaintsPending();
}

void TSurfaceHost::ProcessPaints() {
    const TRect area = InvalidRect();
    if (area.IsEmpty())
        return;
    // Children intersecting the area paint all of themselves.
    TRect changed = area;
    // A child that only overlaps the area repaints entirely, so its pixels outside the area change
    // too.
    for (TControl* c : Controls())
        if (c->Visible() && !IntersectRect(c->BoundsRect(), area).IsEmpty())
            changed = UnionRect(changed, c->BoundsRect());
    PaintBackground(area);
    TWinControl::ProcessPaints();
    SurfaceChanged(IntersectRect(changed, ClientRect()));
}

void TSurfaceHost::RepaintControl(TControl& control) {
    if (control.Parent() != this || !control.Visible())
        return;
    // An opaque child covers its bounds, so it paints without a background fill; others take the
    // deferred path so the background under them is redrawn first.
    if (control.ControlStyle() & csOpaque) {
        control.PaintControl();
        SurfaceChanged(IntersectRect(control.BoundsRect(), ClientRect()));
        return;
    }
    InvalidateRect(control.BoundsRect());
    ProcessPaints();
}

void TSurfaceHost::Invalidate() {
    // With a parent the base class's handling applies; a host without one records its whole client
    // area itself.
    if (Parent())
        TWinControl::Invalidate();
    else
        InvalidateRect(ClientRect());
}

void TSurfaceHost::Repaint() {
    if (Parent()) {
        TWinControl::Repaint();
        return;
    }
    InvalidateRect(ClientRect());
    ProcessPaints();
}

void TSurfaceHost::WndProc(TMessage& message) {
    TWinControl::WndProc(message);
    if (message.Msg == CM_COLORCHANGED)
        InvalidateRect(ClientRect()); // the background changes everywhere
}

void TSurfaceHost::PaintBackground(const TRect& area) {
    // Saves origin and clip, fills in plain client coordinates clipped to the area, then restores
    // both so a paint in progress keeps its settings.
    const TPoint origin = canvas_.Origin();
    const TRect clip = canvas_.ClipRect();
    canvas_.SetOrigin({});
    canvas_.SetClipRect(IntersectRect(area, ClientRect()));
    canvas_.Brush().SetColor(Color());
    canvas_.FillRect(area);
    canvas_.SetOrigin(origin);
    canvas_.SetClipRect(clip);
}

} // namespace kelvane
