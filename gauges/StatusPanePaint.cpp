// Pane painting: background, border margin, frame and caption.
#include "gauges/StatusPane.h"

#include "gauges/FrameStyles.h"
#include "gauges/RectMath.h"
#include "platform/canvas/Canvas.h"

namespace kelvane {

namespace {

// The canvas text alignment of each TAlignment; x is the left edge, the right edge or
// the centre of the text, y always the top of its cell.
std::uint32_t CaptionTextAlign(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return TA_RIGHT | TA_TOP;
    case taCenter:
        return TA_CENTER | TA_TOP;
    case taLeftJustify:
    default:
        return TA_LEFT | TA_TOP;
    }
}

} // namespace

TRect TCustomStatusPane::GetInnerRect() {
    return InsetRect(ClientRect(), std::int64_t{BorderWidth()} + FrameThickness(FrameStyle()));
}

void TCustomStatusPane::DrawFrame() {
    TCanvas* canvas = Canvas();
    if (!canvas)
        return;
    const TRect area{0, 0, Width(), Height()};
    canvas->Brush().SetColor(Color());
    canvas->FillRect(area);
    // The line and etched styles draw with the pen as they find it: one solid pixel.
    canvas->Pen().SetWidth(1);
    canvas->Pen().SetStyle(psSolid);
    const TRect frame = InsetRect(area, BorderWidth());
    if (FrameStyle() == fsFlat)
        RepeatSideLines(*canvas, frame, FlatColor(), FlatColor(), 1, AllSides);
    else
        DrawStyledFrame(*canvas, frame, FrameStyle());
}

void TCustomStatusPane::DrawCaption(const std::string& text) {
    TCanvas* canvas = Canvas();
    if (text.empty() || !canvas)
        return;
    canvas->Font().Assign(Font());
    canvas->Font().SetColor(CaptionColor());
    const TRect r = GetInnerRect();
    canvas->Brush().SetColor(FillColor());
    canvas->SetTextAlign(CaptionTextAlign(Alignment()));

    const std::int64_t left = r.Left, top = r.Top, right = r.Right, bottom = r.Bottom;
    std::int64_t x = left + CaptionOffset() + 1;
    if (Alignment() == taRightJustify)
        x = right - CaptionOffset() - 1;
    else if (Alignment() == taCenter)
        x = left + (right - left) / 2;
    const std::int64_t y = top + (bottom - top - canvas->TextHeight("Pp")) / 2;

    if (!Enabled()) {
        // The engraved look: a highlight copy one pixel right and below, then the text
        // in grey over it without a background, so the highlight shows at its edge.
        canvas->Font().SetColor(clBtnHighlight);
        canvas->TextRect(r, ClampToInt(x + 1), ClampToInt(y + 1), text);
        canvas->Font().SetColor(clGrayText);
        canvas->Brush().SetStyle(bsClear);
    }
    canvas->TextRect(r, ClampToInt(x), ClampToInt(y), text);
}

void TCustomStatusPane::Paint() {
    DrawFrame();
    DrawCaption(caption_);
}

} // namespace kelvane
