// TCanvas: a raster canvas over a 32-bit pixel surface. Lines, pixels, fills and
// rectangles are drawn here pixel by pixel; only glyph bitmaps come from the font engine.
//
// Coordinates are relative to the canvas origin; every write is clipped to the clip
// rectangle and to the surface, so no call can write outside it. Coordinates are
// widened to 64 bits before the origin is added, so any int is safe, and work is
// bounded by the clip area, not by the size of the shape.
//
// Scale: the surface may hold Scale device pixels per logical pixel along each axis.
// Every coordinate given to the canvas is logical, and the logical pixel (x, y) covers
// the device pixels x*s .. x*s+s-1 by y*s .. y*s+s-1, so lines, fills and frames keep
// their exact logical spans, s device pixels thick. Text is drawn from a face at s times
// the font's pixel size, aligned at the device point of its logical reference point,
// its cell centred in the scaled logical cell (the same when the heights match); text
// metrics stay those of the logical face, so layouts do not change with the scale. At scale 1 a
// logical pixel is a device pixel.
//
// Pen: psClear draws no outline; every other style draws solid (the program uses no
// dashes). A pen wider than 1 draws lines with a square brush (Width × Width around
// each point, capped at 1024) and the outline of Rectangle as a band of Width pixels
// inside the box, for psSolid and psInsideFrame alike.
#pragma once

#include "platform/Font.h"
#include "platform/Types.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/canvas/Surface.h"

#include <cstdint>
#include <string>

namespace kelvane {

class TFontEngine;
class TFontFace;

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle : std::uint8_t { bsSolid, bsClear };

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v < 1 ? 1 : v; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle v) { style_ = v; }

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    // Setting the colour turns a clear brush solid.
    void SetColor(TColor v) {
        color_ = v;
        if (style_ == bsClear)
            style_ = bsSolid;
    }
    TBrushStyle Style() const { return style_; }
    // Setting the style to bsClear also sets the colour to clWhite.
    void SetStyle(TBrushStyle v) {
        style_ = v;
        if (v == bsClear)
            color_ = clWhite;
    }

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// Text alignment flags: x is the left edge, right edge or centre of the text; y the top.
constexpr std::uint32_t TA_LEFT = 0;
constexpr std::uint32_t TA_TOP = 0;
constexpr std::uint32_t TA_RIGHT = 2;
constexpr std::uint32_t TA_CENTER = 6;

class TCanvas {
public:
    TCanvas(TSurface& surface, const IColorResolver& colors);

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }

    void MoveTo(int x, int y);
    // Draws from the current point to (x, y), excluding (x, y), which becomes current.
    void LineTo(int x, int y);
    TPoint PenPos() const { return penPos_; }

    // Device pixels per logical pixel along each axis, 1 .. kMaxScale (others are clamped).
    static constexpr int kMaxScale = 8;
    int Scale() const { return scale_; }
    void SetScale(int scale);

    // The RGB colour (0x00BBGGRR) of a pixel (its top-left device pixel); clNone outside
    // the surface.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Fills left/top inclusive, right/bottom exclusive with the brush; an empty or
    // inverted rectangle, or a clear brush, fills nothing.
    void FillRect(const TRect& r);
    // Outlines columns x1 and x2-1, rows y1 and y2-1 with the pen and fills the inside
    // with the brush; with a clear pen fills columns x1..x2-2 and rows y1..y2-2.
    // Swapped corners are put in order first; a box of no width or height draws nothing.
    void Rectangle(int x1, int y1, int x2, int y2);

    // The height of the font's text cell (ascent + descent), whatever the text; without
    // a face, an estimate from the font height (13 for -11).
    int TextHeight(const std::string& text);
    // The sum of the glyph advances (no kerning); 0 without a face.
    int TextWidth(const std::string& text);
    std::uint32_t TextAlign() const { return textAlign_; }
    void SetTextAlign(std::uint32_t flags) { textAlign_ = flags; }
    // Writes UTF-8 text at (x, y) under the current alignment in the font's colour: y is
    // the top of the cell and the baseline lies at y + ascent. Unless the brush is clear
    // the text cell is first filled with the brush colour.
    void TextOut(int x, int y, const std::string& text);
    // Fills r with the brush unless it is clear (also for an empty text), then writes
    // the text at (x, y) under the current alignment, clipped to r.
    void TextRect(const TRect& r, int x, int y, const std::string& text);

    // The control canvas: origin and clip rectangle in logical surface coordinates. The clip
    // starts as the whole surface; writes are also always clipped to the surface.
    TPoint Origin() const { return origin_; }
    void SetOrigin(TPoint origin) { origin_ = origin; }
    const TRect& ClipRect() const { return clip_; }
    void SetClipRect(const TRect& surfaceRect);

    TSurface& Surface() { return surface_; }
    const IColorResolver& Colors() const { return *colors_; }
    // The resolver must outlive its use by the canvas.
    void SetColorResolver(const IColorResolver& colors) { colors_ = &colors; }

    // The font engine for text, TFontEngine::Shared() by default; null draws no text.
    TFontEngine* FontEngine() const { return fontEngine_; }
    void SetFontEngine(TFontEngine* engine);

private:
    // The clip rectangle within the surface, in logical coordinates.
    TRect DrawArea() const;
    // A logical area as device pixels, within the surface.
    TRect DeviceArea(const TRect& area) const;
    // Fills [left, right) × [top, bottom) in logical surface coordinates, clipped to the
    // logical area.
    void FillSurface(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                     std::uint32_t argb, const TRect& area);
    // The same in device pixels, clipped to a device area.
    void FillDevice(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                    std::uint32_t argb, const TRect& deviceArea);
    // The logical face; resolves the device face with it.
    TFontFace* CurrentFace();
    std::int64_t AlignedLeft(std::int64_t x, std::int64_t width) const;
    // Writes text with its reference point at logical (x, top of cell), in surface
    // coordinates, clipped to deviceArea; fills the text cell with the brush first when
    // fillCell. Needs CurrentFace() non-null.
    void DrawText(std::int64_t x, std::int64_t top, const std::string& text,
                  const TRect& deviceArea, bool fillCell);
    // Blits the glyphs of text in the font colour from device x on the device baseline,
    // each glyph pixel as zoom × zoom device pixels.
    void DrawGlyphs(TFontFace& face, int zoom, std::int64_t x, std::int64_t baseline,
                    const std::string& text, const TRect& deviceArea);

    TSurface& surface_;
    const IColorResolver* colors_;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_{};
    std::uint32_t textAlign_ = TA_LEFT | TA_TOP;
    TPoint origin_{};
    TRect clip_{};
    int scale_ = 1;

    TFontEngine* fontEngine_;
    // The face last resolved, its device face (null: none, the face is magnified), and
    // what they were resolved for.
    TFontFace* face_ = nullptr;
    TFontFace* deviceFace_ = nullptr;
    int faceScale_ = 1;
    TFontEngine* faceEngine_ = nullptr;
    std::string faceName_;
    int faceHeight_ = 0;
    TFontStyles faceStyle_;
};

} // namespace kelvane
