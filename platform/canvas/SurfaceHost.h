// TSurfaceHost: a windowed control that owns the pixel surface its graphic children
// paint on, sized to its client area, and runs their painting.
//
// Painting: InvalidateRect only records the waiting area (and calls PaintsPending so
// a display can schedule a paint); ProcessPaints then fills the waiting area with the
// host's Color and paints every visible child that intersects it, in z-order.
// RepaintControl paints one child at once: an opaque child (csOpaque) alone, any other
// through its area as a deferred paint run immediately, so the background under it is
// fresh. After pixels changed, SurfaceChanged names the area (client coordinates).
//
// Scale: the surface may hold SurfaceScale() device pixels per client pixel along each
// axis (a high-density screen). Everything outside the canvas (bounds, client area,
// invalid areas, the pointer) stays in client pixels; the canvas maps the client pixel
// (x, y) to the device pixels x*s .. x*s+s-1 by y*s .. y*s+s-1 (see TCanvas).
//
// A form that shows the surface derives from this class: it overrides PaintsPending to
// schedule a call of ProcessPaints (a paint event), SurfaceChanged to copy or show the
// changed area, and hands the desktop palette over with SetColorResolver.
#pragma once

#include "platform/Control.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/canvas/Surface.h"

namespace kelvane {

class TSurfaceHost : public TWinControl {
public:
    explicit TSurfaceHost(TComponent* owner, const IColorResolver& colors = ClassicColors());
    std::string ClassName() const override { return "TSurfaceHost"; }

    TSurface& Surface() { return surface_; }
    const TSurface& Surface() const { return surface_; }
    TCanvas* SurfaceCanvas() override { return &canvas_; }

    // The resolver of system colours for every paint; it must outlive the host.
    // Changing it repaints the whole client area (deferred).
    const IColorResolver& ColorResolver() const { return canvas_.Colors(); }
    void SetColorResolver(const IColorResolver& colors);

    // Device pixels per client pixel; a request outside 1 .. TCanvas::kMaxScale (8) is
    // clamped to it (0 or less draws at 1, 17 at 8). A new scale resizes the surface
    // and repaints everything (deferred).
    int SurfaceScale() const { return canvas_.Scale(); }
    void SetSurfaceScale(int scale);

    void SetBounds(int left, int top, int width, int height) override;
    // Makes the surface match ClientRect again; for a derived class whose client area
    // changes without SetBounds. A new size repaints everything (deferred).
    void UpdateSurfaceSize();

    void InvalidateRect(const TRect& r) override;
    void ProcessPaints() override;
    void RepaintControl(TControl& control) override;
    // The whole client area: deferred, respectively at once.
    void Invalidate() override;
    void Repaint() override;

protected:
    void WndProc(TMessage& message) override;
    // Fills area (client coordinates) with the host's Color.
    virtual void PaintBackground(const TRect& area);
    // A deferred paint is waiting: the display should call ProcessPaints soon.
    virtual void PaintsPending() {}
    // The pixels of area (client coordinates) changed.
    virtual void SurfaceChanged(const TRect& area) { (void)area; }

private:
    TSurface surface_;
    TCanvas canvas_;
};

} // namespace kelvane
