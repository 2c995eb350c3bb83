// Gauge painting: the traditional bar, the LED bar and the text look.
#include "gauges/ResourceStatus.h"

#include "gauges/GaugeBars.h"
#include "gauges/NumberText.h"
#include "gauges/RectMath.h"
#include "platform/canvas/Canvas.h"

namespace kelvane {

void TResourceStatus::Paint() {
    if (DisplayStyle() == dsText) {
        // Set without the repaint request of SetCaption: this runs inside painting.
        StoreCaption(ResourceType() == rtMemory
                         ? KilobytesText(FreeKB(), ThousandsSeparator())
                         : PercentText(static_cast<std::uint32_t>(FreePercent())));
        TCustomStatusPane::Paint();
        return;
    }

    DrawFrame();
    TCanvas* canvas = Canvas();
    if (!canvas)
        return;
    canvas->Font().Assign(Font());
    TRect r = GetInnerRect();
    if (BarStyle() == bsLED) {
        // A one-pixel ring in BackColor along the inner rectangle, then the segments.
        canvas->Brush().SetStyle(bsClear);
        canvas->Pen().SetColor(BackColor());
        canvas->Pen().SetStyle(psInsideFrame);
        canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        canvas->Pen().SetStyle(psSolid);
        canvas->Brush().SetStyle(bsSolid);
        r = InsetRect(r, 1);
        DrawSegmentBar(*canvas, r, Orientation(), BarColor(), BackColor(), NumSegments(),
                       FreePercent());
    } else {
        DrawTraditionalBar(*canvas, r, Orientation(), BarColor(), BackColor(),
                           static_cast<std::uint16_t>(FreePercent()), ShowPercent());
    }
}

} // namespace kelvane
