#include "gauges/FrameStyles.h"

#include "gauges/RectMath.h"
#include "platform/canvas/Canvas.h"

namespace kelvane {

namespace {

// b moved in by `by` on each side in `sides`.
TRect MoveInSides(const TRect& b, std::int64_t by, TSides sides) {
    return InsetRect(b, sides.Contains(sdLeft) ? by : 0, sides.Contains(sdTop) ? by : 0,
                     sides.Contains(sdRight) ? by : 0, sides.Contains(sdBottom) ? by : 0);
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

TRect DrawBevel(TCanvas& canvas, const TRect& bounds, const TBevelColors& colors, TSides sides) {
    const TRect inner =
        RepeatSideLines(canvas, bounds, colors.Outer.First, colors.Outer.Second, 1, sides);
    return RepeatSideLines(canvas, inner, colors.Inner.First, colors.Inner.Second, 1, sides);
}

// fsGroove and fsBump: two offset passes of single-colour lines, S one pixel in and to
// the right/below, F on top of it one pixel out, plus corner pixels that carry a line on
// to the outer edge where a pass would stop one pixel short. The corner pixels come
// first, so on rectangles under 4 x 4 pixels the passes overdraw them; where the passes
// cross, the F pass is drawn last and wins.
TRect DrawEtchedFrame(TCanvas& canvas, const TRect& b, TRingColors colors, TSides sides) {
    const TColor f = colors.First;
    const TColor s = colors.Second;
    const bool left = sides.Contains(sdLeft);
    const bool top = sides.Contains(sdTop);
    const bool right = sides.Contains(sdRight);
    const bool bottom = sides.Contains(sdBottom);
    const int l = b.Left, t = b.Top;
    const int r1 = AddClamped(b.Right, -1), b1 = AddClamped(b.Bottom, -1);

    if (right)
        canvas.SetPixel(r1, t, s);
    else if (top)
        canvas.SetPixel(r1, t, f);
    if (bottom)
        canvas.SetPixel(l, b1, s);
    else if (left)
        canvas.SetPixel(l, b1, f);
    if (top && !left)
        canvas.SetPixel(l, AddClamped(t, 1), s);
    if (left && !top)
        canvas.SetPixel(AddClamped(l, 1), t, s);
    if (bottom && !right)
        canvas.SetPixel(r1, AddClamped(b.Bottom, -2), f);
    if (right && !bottom)
        canvas.SetPixel(AddClamped(b.Right, -2), b1, f);

    DrawSideLines(canvas, InsetRect(b, 1, 1, 0, 0), s, s, sides);
    DrawSideLines(canvas, InsetRect(b, 0, 0, 1, 1), f, f, sides);
    return MoveInSides(b, 2, sides);
}

} // namespace

TRect DrawSideLines(TCanvas& canvas, TRect bounds, TColor firstColor, TColor secondColor,
                    TSides sides) {
    const int l = bounds.Left, t = bounds.Top, r = bounds.Right, b = bounds.Bottom;
    const int r1 = AddClamped(r, -1), b1 = AddClamped(b, -1);
    canvas.Pen().SetColor(firstColor);
    if (sides.Contains(sdLeft))
        Line(canvas, l, t, l, b);
    if (sides.Contains(sdTop))
        Line(canvas, l, t, r, t);
    canvas.Pen().SetColor(secondColor);
    if (sides.Contains(sdRight))
        Line(canvas, r1, t, r1, b);
    if (sides.Contains(sdBottom))
        Line(canvas, l, b1, r, b1);
    return MoveInSides(bounds, 1, sides);
}

TRect RepeatSideLines(TCanvas& canvas, TRect bounds, TColor firstColor, TColor secondColor,
                      int passes, TSides sides) {
    canvas.Pen().SetWidth(1);
    for (int i = 0; i < passes; ++i)
        bounds = DrawSideLines(canvas, bounds, firstColor, secondColor, sides);
    return bounds;
}

TRect DrawEdgeBevel(TCanvas& canvas, TRect bounds, bool lowered, TSides sides) {
    return DrawBevel(canvas, bounds, EdgeBevelColors[lowered ? 1 : 0], sides);
}

TRect DrawButtonBevel(TCanvas& canvas, TRect bounds, bool down, TSides sides) {
    return DrawBevel(canvas, bounds, ButtonBevelColors[down ? 1 : 0], sides);
}

TRect DrawStyledFrameSides(TCanvas& canvas, TRect bounds, TFrameStyle style, TSides sides) {
    switch (style) {
    case fsFlat:
    case fsStatus:
    case fsPopup:
        return DrawSideLines(canvas, bounds, FrameLineColors[style].First,
                             FrameLineColors[style].Second, sides);
    case fsGroove:
    case fsBump:
        return DrawEtchedFrame(canvas, bounds, FrameLineColors[style], sides);
    case fsLowered:
        return DrawEdgeBevel(canvas, bounds, true, sides);
    case fsRaised:
        return DrawEdgeBevel(canvas, bounds, false, sides);
    case fsButtonDown:
        return DrawButtonBevel(canvas, bounds, true, sides);
    case fsButtonUp:
        return DrawButtonBevel(canvas, bounds, false, sides);
    case fsNone:
    default:
        return bounds;
    }
}

TRect DrawStyledFrame(TCanvas& canvas, TRect bounds, TFrameStyle style) {
    return DrawStyledFrameSides(canvas, bounds, style, AllSides);
}

} // namespace kelvane
