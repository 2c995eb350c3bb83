// TCustomStatusPane: a framed pane with a caption that can blink.
#pragma once

#include "gauges/GaugeTypes.h"
#include "platform/Control.h"

#include <cstdint>
#include <string>

namespace kelvane {

// Paint fills the whole control with Color, draws the frame inset by BorderWidth, then writes the
// caption inside GetInnerRect, which is the client rectangle inset by BorderWidth plus the style's
// frame thickness.
class TCustomStatusPane : public TGraphicControl {
public:
    explicit TCustomStatusPane(TComponent* owner);
    ~TCustomStatusPane() override;
    std::string ClassName() const override { return "TCustomStatusPane"; }
    void Loaded() override;

    // Painting (virtual, in this order).
    virtual TRect GetInnerRect();
    // Draws nothing for an empty text or when there is no canvas. The x position is CaptionOffset
    // plus one pixel in from the inner left edge, or in from the inner right edge when
    // right-justified; centred text ignores the offset. For an inner rect from 4 to 104 with
    // offset 2, left gives 7, right gives 101 and centre gives 54.
    virtual void DrawCaption(const std::string& text);
    // Clears the full Width by Height with Color first, which also erases any earlier caption;
    // fsFlat is drawn as one-pixel FlatColor lines on every side.
    virtual void DrawFrame();
    virtual void Blink(bool on);

    // Accessors.
    TAlignment Alignment() const { return alignment_; }
    virtual void SetAlignment(TAlignment v);
    bool Blinking() const { return blinking_; }
    virtual void SetBlinking(bool v);
    TColor BlinkColor() const { return blinkColor_; }
    virtual void SetBlinkColor(TColor v);
    virtual std::uint16_t BlinkIntervalOff() const;
    virtual void SetBlinkIntervalOff(std::uint16_t ms);
    virtual std::uint16_t BlinkIntervalOn() const;
    virtual void SetBlinkIntervalOn(std::uint16_t ms);
    TBorderWidth BorderWidth() const { return borderWidth_; }
    virtual void SetBorderWidth(TBorderWidth v);
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& text);
    std::int32_t CaptionOffset() const { return captionOffset_; }
    virtual void SetCaptionOffset(std::int32_t v);
    TColor FillColor() const { return fillColor_; }
    virtual void SetFillColor(TColor v);
    TColor FlatColor() const { return flatColor_; }
    virtual void SetFlatColor(TColor v);
    TFrameStyle FrameStyle() const { return frameStyle_; }
    virtual void SetFrameStyle(TFrameStyle v);
    virtual bool IsAtStatusBarEdge(const TRect& rect);

    TColor NormalFontColor() const { return normalFontColor_; }
    TColor CaptionColor() const { return captionColor_; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // The frame comes before the caption because DrawFrame fills the whole area, so the reverse
    // order would paint over the text.
    void Paint() override;
    void WndProc(TMessage& message) override;
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Stores the caption without a repaint request, for painting that sets it itself.
    void StoreCaption(const std::string& text) { caption_ = text; }

private:
    TAlignment alignment_ = taLeftJustify;
    TColor blinkColor_ = 0;
    bool blinking_ = false;
    TColor normalFontColor_ = 0;
    TBorderWidth borderWidth_ = 0;
    std::string caption_;
    std::int32_t captionOffset_ = 0;
    TColor fillColor_ = 0;
    TColor flatColor_ = 0;
    TFrameStyle frameStyle_ = fsNone;
    // The colour an enabled caption is drawn in, replacing the colour copied from Font.
    TColor captionColor_ = clBlack;
};

} // namespace kelvane
