// The two bars of a resource gauge, as free routines on a canvas: they know nothing of
// the gauge and leave pen, brush, font colour and text alignment as their last step set.
#pragma once

#include "gauges/GaugeTypes.h"
#include "platform/Types.h"

#include <cstdint>

namespace kelvane {

class TCanvas;

// A bar filled from the left (horizontal) or from the bottom (vertical) over
// round(percent * length / 100) pixels, halves to even; all of bounds at 100 and over.
// With showPercent, "NN%" is written centred on x = bounds.Right / 2 (half the right
// edge's coordinate, not the middle of the bar) and vertically centred, in backColor over
// the filled part and in barColor over the empty part. Both parts are filled whether or
// not the text is shown. Pixel span: all of bounds.
void DrawTraditionalBar(TCanvas& canvas, TRect bounds, TOrientation orientation, TColor barColor,
                        TColor backColor, std::uint16_t percent, bool showPercent);

// The layout of an LED bar along a long side of `length` pixels.
struct TSegmentLayout {
    std::int64_t Count = 0;  // segments drawn
    std::int64_t Size = 0;   // pixels per segment along the long side; 0: background only
    std::int64_t Margin = 0; // blank pixels before the first segment
};

// The segment count and size for a requested count: sides of 80 pixels or less hold at
// most 10 segments, spare room for whole segments adds more. Size is 0 when the long side
// is shorter than the (capped) count, or for a count under 1.
TSegmentLayout SegmentLayout(std::int64_t length, std::int64_t segments);

// An LED bar: a row (horizontal, lit from the left) or column (vertical, lit from the
// bottom) of equal segments, each outlined in backColor; the first
// trunc(percent * count / 100) have a barColor inside, the rest backColor. The spare
// pixels at both ends are filled in backColor. Pixel span: all of bounds.
// When the segment size comes out 0 there is no layout to draw (it would divide by that
// size): all of bounds is filled in backColor, which is also what segments of one pixel
// would show.
void DrawSegmentBar(TCanvas& canvas, TRect bounds, TOrientation orientation, TColor barColor,
                    TColor backColor, int segments, int percent);

} // namespace kelvane
