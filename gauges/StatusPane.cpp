/*
 * Implements the base status pane: an opaque, framed graphic control whose caption can blink, with
 * setters that repaint only on a real change. Every pane joins the process-wide BlinkingControls
 * list, which the first pane creates and the last pane frees. That list holds the shared blink
 * times. A CM_SETBLINKPHASE message switches the caption between the blink colour and the normal
 * colour recorded after loading.
 */
#include "gauges/StatusPane.h"

#include "gauges/BlinkingControlsList.h"
#include "platform/StoreIfChanged.h"

namespace kelvane {

TCustomStatusPane::TCustomStatusPane(TComponent* owner) : TGraphicControl(owner) {
    SetControlStyle(ControlStyle() | csOpaque | csNoDesignVisible);
    blinkColor_ = clHighlight;
    frameStyle_ = fsStatus;
    flatColor_ = clBlack;
    fillColor_ = clBtnFace;
    captionOffset_ = 2;
    // NewStyleControls is true, so the border starts at 1 pixel.
    borderWidth_ = NewStyleControls ? 1 : 2;
    SetWidth(100);
    SetHeight(20);
    SetParentColor(true);
    if (!BlinkingControls)
        BlinkingControls = new TBlinkingControlsList();
    BlinkingControls->Add(this);
}

TCustomStatusPane::~TCustomStatusPane() {
    BlinkingControls->Remove(this);
    if (BlinkingControls->Count() == 0) {
        delete BlinkingControls;
        BlinkingControls = nullptr;
    }
}

void TCustomStatusPane::Loaded() {
    TGraphicControl::Loaded();
    // Font colour changes are not recorded while loading, so the loaded colour is taken here as
    // the normal one.
    normalFontColor_ = Font().Color();
}

void TCustomStatusPane::SetAlignment(TAlignment v) {
    if (StoreIfChanged(alignment_, v))
        Invalidate();
}

void TCustomStatusPane::SetBlinkColor(TColor v) {
    if (StoreIfChanged(blinkColor_, v))
        Invalidate();
}

void TCustomStatusPane::SetBorderWidth(TBorderWidth v) {
    if (StoreIfChanged(borderWidth_, v))
        Invalidate();
}

void TCustomStatusPane::SetCaption(const std::string& v) {
    if (StoreIfChanged(caption_, v))
        Invalidate();
}

void TCustomStatusPane::SetCaptionOffset(std::int32_t v) {
    if (StoreIfChanged(captionOffset_, v))
        Invalidate();
}

void TCustomStatusPane::SetFillColor(TColor v) {
    if (StoreIfChanged(fillColor_, v))
        Invalidate();
}

void TCustomStatusPane::SetFlatColor(TColor v) {
    if (StoreIfChanged(flatColor_, v))
        Invalidate();
}

void TCustomStatusPane::SetFrameStyle(TFrameStyle v) {
    if (StoreIfChanged(frameStyle_, v))
        Invalidate();
}

void TCustomStatusPane::SetBlinking(bool v) {
    if (v == blinking_)
        return;
    blinking_ = v;
    // Only stopping needs the normal colours restored here; in both cases the shared list is told.
    if (!v) {
        Font().SetColor(normalFontColor_);
        captionColor_ = normalFontColor_;
        Invalidate();
    }
    BlinkingControls->BlinkingChanged();
}

// The blink times live in the shared list, so they are the same for every pane.
std::uint16_t TCustomStatusPane::BlinkIntervalOff() const { return BlinkingControls->OffTime(); }
void TCustomStatusPane::SetBlinkIntervalOff(std::uint16_t ms) { BlinkingControls->SetOffTime(ms); }
std::uint16_t TCustomStatusPane::BlinkIntervalOn() const { return BlinkingControls->OnTime(); }
void TCustomStatusPane::SetBlinkIntervalOn(std::uint16_t ms) { BlinkingControls->SetOnTime(ms); }

void TCustomStatusPane::Blink(bool on) {
    captionColor_ = on ? blinkColor_ : normalFontColor_;
    Refresh();
}

// Returns true when the rectangle's bottom-right corner reaches or passes the right client edge of
// the parent status bar, compared in screen coordinates. Returns false for any other kind of
// parent.
bool TCustomStatusPane::IsAtStatusBarEdge(const TRect& rect) {
    auto* bar = dynamic_cast<TStatusBar*>(Parent());
    if (!bar)
        return false;
    const TPoint corner = ClientToScreen({rect.Right, rect.Bottom});
    const TRect client = bar->ClientRect();
    const TPoint barCorner = bar->ClientToScreen({client.Right, client.Bottom});
    return corner.X >= barCorner.X;
}

void TCustomStatusPane::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCustomStatusPane::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TCustomStatusPane::WndProc(TMessage& m) {
    // The base class handles the message first, and the cases below add to it or overwrite its
    // Result.
    TGraphicControl::WndProc(m);
    switch (m.Msg) {
    case CM_QUERYBLINKING:
        m.Result = blinking_ ? 1 : 0;
        break;
    case CM_SETBLINKPHASE:
        Blink((m.WParam & 0xFFu) != 0);
        break;
    case CM_FONTCHANGED:
        // This is skipped while blinking, so a font colour changed during blinking is lost when
        // SetBlinking(false) restores the saved colour.
        if (!IsLoading() && !blinking_) {
            normalFontColor_ = Font().Color();
            captionColor_ = Font().Color();
        }
        break;
    case CM_TEXTCHANGED:
        Repaint();
        break;
    case CM_HITTEST: {
        if (!IsAtStatusBarEdge(ClientRect()))
            break;
        // The strip of 12 pixels before the status bar's right client edge.
        TWinControl* bar = Parent();
        // For example, if the bar's right client edge maps to x = 300 here, the strip covers x
        // from 288 to 300 over the pane's height, and a point in it gets the bar's own
        // WM_NCHITTEST answer.
        const TPoint edge = ScreenToClient(bar->ClientToScreen({bar->ClientRect().Right, 0}));
        const TRect strip{edge.X - 12, 0, edge.X, Height()};
        const TPoint p = ParamToPoint(m.LParam);
        if (strip.Contains(p.X, p.Y))
            m.Result = bar->Perform(WM_NCHITTEST, m.WParam, m.LParam);
        break;
    }
    case CM_MOUSEENTER:
        MouseEnter();
        break;
    case CM_MOUSELEAVE:
        MouseLeave();
        break;
    default:
        break;
    }
}

} // namespace kelvane
