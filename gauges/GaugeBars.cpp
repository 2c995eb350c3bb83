/*
 * Draws the two resource-gauge bars on a canvas: a traditional bar split into a filled part and an
 * empty part, each painted with its own colours through clipped text output, and an LED bar of
 * equal segments placed by SegmentLayout. Spans are worked out in 64-bit integers and clamped back
 * to int only when coordinates are handed to the canvas. DrawSegmentBar takes its count, size and
 * margin from SegmentLayout and fills the blank ends with FillBand before drawing any segment.
 */
#include "gauges/GaugeBars.h"

#include "gauges/NumberText.h"
#include "gauges/RectMath.h"
#include "platform/canvas/Canvas.h"

#include <cmath>
#include <string>

namespace kelvane {

namespace {

// Rectangle() with a clear pen fills one column and one row less than its box, so the
// box is taken one pixel larger to the right and below.
void FillBand(TCanvas& canvas, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom) {
    canvas.Rectangle(ClampToInt(left), ClampToInt(top), ClampToInt(right + 1),
                     ClampToInt(bottom + 1));
}

} // namespace

void DrawTraditionalBar(TCanvas& canvas, TRect bounds, TOrientation orientation, TColor barColor,
                        TColor backColor, std::uint16_t percent, bool showPercent) {
    // An empty string when the percentage is hidden, so both TextRect calls below still fill their
    // parts.
    const std::string text = showPercent ? PercentText(percent) : std::string();
    canvas.Font().SetColor(backColor);
    canvas.Brush().SetColor(barColor);

    const std::int64_t l = bounds.Left, t = bounds.Top, r = bounds.Right, b = bounds.Bottom;
    const bool vertical = orientation == orVertical;
    const std::int64_t length = vertical ? b - t : r - l;
    // Formed in 64 bits, so a bar wider than 21 million pixels cannot overflow; the
    // quotient rounds to nearest, halves to even (the default floating-point rounding).
    const std::int64_t filled =
        percent >= 100 ? length
                       : static_cast<std::int64_t>(
                             std::nearbyint(static_cast<double>(percent * length) / 100.0));
    // Horizontal example: a length of 303 at 57 % gives 17271 / 100 = 172.71, rounded to 173, so
    // the fill ends at l + 173. A vertical fill grows up from the bottom edge, at b - filled.
    const TRect fill = vertical
                           ? TRect{bounds.Left, ClampToInt(b - filled), bounds.Right, bounds.Bottom}
                           : TRect{bounds.Left, bounds.Top, ClampToInt(l + filled), bounds.Bottom};
    // The empty part starts where the fill ends, so the two rectangles share that edge and
    // together cover bounds.
    const TRect empty = vertical ? TRect{bounds.Left, bounds.Top, bounds.Right, fill.Top}
                                 : TRect{fill.Right, bounds.Top, bounds.Right, bounds.Bottom};

    canvas.SetTextAlign(TA_CENTER | TA_TOP);
    const int x = bounds.Right / 2;
    // Centres one line of text in the height; the integer division truncates an odd leftover.
    const int y = ClampToInt(t + ((b - t) - canvas.TextHeight("X")) / 2);
    // The text is clipped to the filled part here and to the empty part below with the colours
    // swapped, so it changes colour where the fill ends.
    canvas.TextRect(fill, x, y, text);

    canvas.Font().SetColor(barColor);
    canvas.Brush().SetColor(backColor);
    canvas.TextRect(empty, x, y, text);
}

TSegmentLayout SegmentLayout(std::int64_t length, std::int64_t segments) {
    TSegmentLayout layout;
    layout.Count = segments;
    layout.Size = segments > 0 ? length / segments : 0;
    // Caps short sides: a length of 60 with 15 segments requested becomes 10 segments of 6 pixels.
    if (length <= 80 && layout.Count > 10) {
        layout.Count = 10;
        layout.Size = length / 10;
    }
    // Size is also 0 for a length shorter than the count; a negative length gives a negative size,
    // which this test also catches.
    if (layout.Size <= 0)
        return {layout.Count, 0, 0};
    // Only adds segments when the leftover reaches a whole segment: a length of 100 with 30
    // requested gives size 3 and a leftover of 10, so 3 more make 33.
    const std::int64_t extra = (length - layout.Count * layout.Size) / layout.Size;
    if (extra > 0)
        layout.Count += extra;
    // Half the final leftover goes before the first segment; the example above leaves 1 pixel, so
    // the margin is 0.
    layout.Margin = (length - layout.Count * layout.Size) / 2;
    return layout;
}

void DrawSegmentBar(TCanvas& canvas, TRect bounds, TOrientation orientation, TColor barColor,
                    TColor backColor, int segments, int percent) {
    const std::int64_t l = bounds.Left, t = bounds.Top, r = bounds.Right, b = bounds.Bottom;
    const bool vertical = orientation == orVertical;
    const TSegmentLayout layout = SegmentLayout(vertical ? b - t : r - l, segments);
    const std::int64_t n = layout.Count, size = layout.Size, margin = layout.Margin;

    canvas.Pen().SetStyle(psClear);
    canvas.Brush().SetColor(backColor);
    if (size <= 0) {
        FillBand(canvas, l, t, r, b);
    } else if (vertical) {
        // FillBand covers rows t .. t + margin - 1 here, and rows b - margin - 1 .. b - 1 for the
        // far band.
        FillBand(canvas, l, t, r, t + margin);
        FillBand(canvas, l, b - margin - 1, r, b);
    } else {
        FillBand(canvas, l, t, l + margin, b);
        FillBand(canvas, r - margin - 1, t, r, b);
    }

    // Every segment is drawn with a solid backColor pen, which gives its outline; only the brush
    // tells lit from unlit.
    canvas.Pen().SetColor(backColor);
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetColor(barColor);
    if (size <= 0)
        return;

    // Truncated toward zero, never rounded up: 99 % of 15 lights 14.
    const std::int64_t lit = static_cast<std::int64_t>(percent) * n / 100;
    auto drawSegment = [&](std::int64_t k) {
        if (vertical) {
            // Counted from the bottom: segment n sits just below the top margin and segment 1 at
            // the bottom.
            const std::int64_t top = t + margin + (n - k) * size;
            canvas.Rectangle(bounds.Left, ClampToInt(top), bounds.Right, ClampToInt(top + size));
        } else {
            const std::int64_t left = l + margin + (k - 1) * size;
            canvas.Rectangle(ClampToInt(left), bounds.Top, ClampToInt(left + size), bounds.Bottom);
        }
    };
    std::int64_t k = 1;
    // The k <= n bound holds the lit count to n when percent is over 100: 120 % of 10 would light
    // 12.
    for (; k <= lit && k <= n; ++k)
        drawSegment(k);
    canvas.Brush().SetColor(backColor);
    for (; k <= n; ++k)
        drawSegment(k);
}

} // namespace kelvane
