/*
 * Paints a label's caption line by line and, when AutoSize is on, resizes the label to fit it.
 * Paint and AdjustBounds both split the text with WrapLines and measure it on the canvas, so
 * sizing and drawing agree on line breaks and line height. Property setters and text or font
 * messages trigger a resize and a repaint.
 */
#include "platform/Label.h"

#include "platform/canvas/Canvas.h"

#include <algorithm>

namespace kelvane {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    // Opaque by default because Paint fills the whole client rectangle; SetTransparent keeps this
    // flag in step with that fill.
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment v) {
    if (v == alignment_)
        return;
    alignment_ = v;
    Invalidate();
}

void TLabel::SetAutoSize(bool v) {
    if (v == autoSize_)
        return;
    autoSize_ = v;
    // Turning AutoSize off makes AdjustBounds return at once, so the label keeps its current size.
    AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
    if (v == wordWrap_)
        return;
    wordWrap_ = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool v) {
    if (v == transparent_)
        return;
    transparent_ = v;
    if (v)
        SetControlStyle(ControlStyle() & ~csOpaque);
    else
        SetControlStyle(ControlStyle() | csOpaque);
    Invalidate();
}

void TLabel::WndProc(TMessage& m) {
    TGraphicControl::WndProc(m);
    if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) {
        AdjustBounds();
        Invalidate();
    }
}

void TLabel::AdjustBounds() {
    if (!autoSize_ || IsLoading() || IsDestroying())
        return;
    TCanvas* canvas = Canvas();
    if (!canvas)
        return;
    canvas->Font().Assign(Font());
    const int lineHeight = canvas->TextHeight("Wg");
    auto measure = [canvas](const std::string& s) { return canvas->TextWidth(s); };
    // Empty text still gives one empty line, so an auto-sized label without a caption becomes 0
    // wide and one line high.
    const std::vector<std::string> lines =
        wordWrap_ ? WrapLines(Text(), Width(), measure) : WrapLines(Text(), 1 << 30, measure);
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, measure(line));
    // With word wrap the width stays and only the height follows the lines; without it the widest
    // line sets the width. Example: "ab\ncd" gives two lines, twice the line height.
    SetBounds(Left(), Top(), wordWrap_ ? Width() : width,
              lineHeight * static_cast<int>(lines.size()));
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!canvas)
        return;
    const TRect client = ClientRect();
    if (!transparent_) {
        canvas->Brush().SetColor(Color());
        canvas->Brush().SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    canvas->Brush().SetStyle(bsClear);
    canvas->Font().Assign(Font());
    const std::uint32_t oldAlign = canvas->TextAlign();
    canvas->SetTextAlign(TA_LEFT | TA_TOP);

    auto measure = [canvas](const std::string& s) { return canvas->TextWidth(s); };
    // Without word wrap only explicit line breaks start a new line.
    const std::vector<std::string> lines =
        WrapLines(Text(), wordWrap_ ? client.Width() : 1 << 30, measure);
    const int lineHeight = canvas->TextHeight("Wg");

    auto drawLines = [&](int dx, int dy) {
        int y = dy;
        for (const std::string& line : lines) {
            int x = dx;
            // Example: in a 65-pixel label, a 25-pixel line starts at x 40 when right-justified
            // and at x 20 when centred.
            if (alignment_ == taRightJustify)
                x += client.Width() - measure(line);
            else if (alignment_ == taCenter)
                x += (client.Width() - measure(line)) / 2;
            canvas->TextOut(x, y, line);
            y += lineHeight;
        }
    };
    if (Enabled()) {
        drawLines(0, 0);
    } else {
        // The engraved look: a light copy one pixel down and right, the shadow on top.
        canvas->Font().SetColor(clBtnHighlight);
        drawLines(1, 1);
        canvas->Font().SetColor(clBtnShadow);
        drawLines(0, 0);
    }
    // Restores the alignment that Paint forced to left-top so that each TextOut position is the
    // line's top-left corner.
    canvas->SetTextAlign(oldAlign);
}

} // namespace kelvane
