// Showing a pixel surface in a Qt widget at the screen's pixel density.
#pragma once

#include "platform/canvas/Surface.h"

#include <QRegion>
#include <QWidget>

namespace kelvane::qt {

// The surface scale for a widget: a whole device pixel ratio as it is, a fractional one
// at the next whole ratio, which PaintSurface then scales down smoothly, so every stroke
// comes out equally wide (and a little soft) rather than some doubled.
int SurfaceScaleFor(const QWidget& widget);

// Draws the parts of surface (scale device pixels per client pixel) that region covers
// (client pixels) into widget, from inside its paintEvent.
void PaintSurface(QWidget& widget, const TSurface& surface, int scale, const QRegion& region);

} // namespace kelvane::qt
