#include "platform/canvas/Canvas.h"

#include "platform/canvas/FontEngine.h"
#include "platform/canvas/Utf8.h"

#include <algorithm>
#include <climits>

namespace kelvane {

namespace {

using i64 = std::int64_t;

// Wider pens draw as this wide, so a line's work stays bounded by the clip area.
constexpr int kMaxPenWidth = 1024;

// a·b = quotient·n + remainder exactly, for 0 <= a, b <= n < 2^62, with no wider type: a's
// bits are taken from the top, doubling the partial result and adding b for each set bit,
// and every partial remainder stays below n, so nothing overflows.
void MulDivMod(i64 a, i64 b, i64 n, i64& quotient, i64& remainder) {
    i64 q = 0, r = 0;
    for (int bit = 62; bit >= 0; --bit) {
        q *= 2;
        r *= 2;
        if (r >= n)
            r -= n, ++q;
        if ((a >> bit) & 1) {
            r += b;
            if (r >= n)
                r -= n, ++q;
        }
    }
    quotient = q;
    remainder = r;
}

int ClampToInt(i64 v) { return static_cast<int>(std::clamp<i64>(v, INT_MIN, INT_MAX)); }

TColor ToColor(std::uint32_t argb) {
    return static_cast<TColor>(((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16));
}

} // namespace

TCanvas::TCanvas(TSurface& surface, const IColorResolver& colors)
    : surface_(surface), colors_(&colors), clip_{0, 0, surface.Width(), surface.Height()},
      fontEngine_(&TFontEngine::Shared()) {}

void TCanvas::SetClipRect(const TRect& surfaceRect) { clip_ = surfaceRect; }

void TCanvas::SetFontEngine(TFontEngine* engine) { fontEngine_ = engine; }

void TCanvas::SetScale(int scale) { scale_ = std::clamp(scale, 1, kMaxScale); }

TRect TCanvas::DrawArea() const {
    // The logical pixels that touch the surface: a last one may be partly outside it.
    const int w = (surface_.Width() + scale_ - 1) / scale_, h = (surface_.Height() + scale_ - 1) / scale_;
    return IntersectRect(clip_, {0, 0, w, h});
}

TRect TCanvas::DeviceArea(const TRect& area) const {
    // area lies within DrawArea(), so the products fit.
    const int s = scale_;
    return IntersectRect({area.Left * s, area.Top * s, area.Right * s, area.Bottom * s},
                         {0, 0, surface_.Width(), surface_.Height()});
}

void TCanvas::FillSurface(i64 left, i64 top, i64 right, i64 bottom, std::uint32_t argb, const TRect& area) {
    left = std::max<i64>(left, area.Left);
    top = std::max<i64>(top, area.Top);
    right = std::min<i64>(right, area.Right);
    bottom = std::min<i64>(bottom, area.Bottom);
    if (left >= right || top >= bottom)
        return;
    // Logical [left, right) covers device [left*s, right*s).
    FillDevice(left * scale_, top * scale_, right * scale_, bottom * scale_, argb, DeviceArea(area));
}

void TCanvas::FillDevice(i64 left, i64 top, i64 right, i64 bottom, std::uint32_t argb, const TRect& area) {
    left = std::max<i64>(left, area.Left);
    top = std::max<i64>(top, area.Top);
    right = std::min<i64>(right, area.Right);
    bottom = std::min<i64>(bottom, area.Bottom);
    if (left >= right || top >= bottom)
        return;
    const i64 stride = surface_.Width();
    std::uint32_t* data = surface_.Data();
    for (i64 y = top; y < bottom; ++y)
        std::fill(data + y * stride + left, data + y * stride + right, argb);
}

// ---- pixels, lines ----

TColor TCanvas::Pixel(int x, int y) const {
    const i64 sx = (i64{x} + origin_.X) * scale_, sy = (i64{y} + origin_.Y) * scale_;
    if (sx < 0 || sy < 0 || sx >= surface_.Width() || sy >= surface_.Height())
        return clNone;
    return ToColor(surface_.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    const i64 sx = i64{x} + origin_.X, sy = i64{y} + origin_.Y;
    FillSurface(sx, sy, sx + 1, sy + 1, colors_->Resolve(color), DrawArea());
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
    const TPoint from = penPos_;
    penPos_ = {x, y};
    const TRect area = DrawArea();
    if (pen_.Style() == psClear || area.IsEmpty())
        return;
    const std::uint32_t argb = colors_->Resolve(pen_.Color());
    const i64 x0 = i64{from.X} + origin_.X, y0 = i64{from.Y} + origin_.Y;
    const i64 x1 = i64{x} + origin_.X, y1 = i64{y} + origin_.Y;
    const i64 dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0)
        return;
    // The pen's square covers [p - before, p + after) around each point p.
    const i64 width = std::min(pen_.Width(), kMaxPenWidth);
    const i64 before = (width - 1) / 2, after = width - before;

    if (dx == 0 || dy == 0) {
        // Axis-aligned: one span from the start up to, not including, the end.
        const i64 l = dx >= 0 ? x0 : x1 + 1, r = dx > 0 ? x1 : x0 + 1;
        const i64 t = dy >= 0 ? y0 : y1 + 1, b = dy > 0 ? y1 : y0 + 1;
        FillSurface(l - before, t - before, r + after - 1, b + after - 1, argb, area);
        return;
    }

    // Bresenham along the major axis: step i (0 .. n-1) sits at major0 + i and moves
    // ceil((2·i·dMinor − n) / 2n) along the minor axis, which is the usual error-term
    // walk, started at the first step that can reach the area rather than at step 0.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const i64 n = xMajor ? std::abs(dx) : std::abs(dy);
    const i64 dMinor = xMajor ? std::abs(dy) : std::abs(dx);
    const i64 major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    const i64 majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const i64 minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    // Major coordinates whose square reaches the area: [lo, hi].
    const i64 lo = (xMajor ? area.Left : area.Top) - after + 1;
    const i64 hi = (xMajor ? area.Right : area.Bottom) + before - 1;
    i64 first = majorStep > 0 ? lo - major0 : major0 - hi;
    i64 last = majorStep > 0 ? hi - major0 : major0 - lo;
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, n - 1);
    if (first > last)
        return;

    // With first·dMinor = q0·n + r0, the step's numerator 2·first·dMinor − n is
    // 2n·q0 + (2·r0 − n), and −n <= 2·r0 − n < n: so q is q0, or q0 + 1 when 2·r0 > n,
    // and the remainder q·den − numerator stays exact in 64 bits.
    const i64 den = 2 * n;
    i64 q0 = 0, r0 = 0;
    MulDivMod(first, dMinor, n, q0, r0);
    i64 q = 2 * r0 > n ? q0 + 1 : q0;
    i64 rem = 2 * r0 > n ? 3 * n - 2 * r0 : n - 2 * r0; // 0 <= rem < den
    for (i64 i = first; i <= last; ++i) {
        const i64 major = major0 + majorStep * i, minor = minor0 + minorStep * q;
        const i64 px = xMajor ? major : minor, py = xMajor ? minor : major;
        FillSurface(px - before, py - before, px + after, py + after, argb, area);
        rem -= 2 * dMinor;
        if (rem < 0) {
            ++q;
            rem += den;
        }
    }
}

// ---- fills ----

void TCanvas::FillRect(const TRect& r) {
    if (brush_.Style() == bsClear)
        return;
    FillSurface(i64{r.Left} + origin_.X, i64{r.Top} + origin_.Y, i64{r.Right} + origin_.X,
                i64{r.Bottom} + origin_.Y, colors_->Resolve(brush_.Color()), DrawArea());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const i64 l = i64{std::min(x1, x2)} + origin_.X, r = i64{std::max(x1, x2)} + origin_.X;
    const i64 t = i64{std::min(y1, y2)} + origin_.Y, b = i64{std::max(y1, y2)} + origin_.Y;
    const TRect area = DrawArea();
    if (l == r || t == b || area.IsEmpty())
        return;
    const bool fill = brush_.Style() != bsClear;
    const std::uint32_t brush = colors_->Resolve(brush_.Color());
    if (pen_.Style() == psClear) {
        if (fill)
            FillSurface(l, t, r - 1, b - 1, brush, area);
        return;
    }
    const i64 w = std::min(pen_.Width(), kMaxPenWidth);
    const std::uint32_t pen = colors_->Resolve(pen_.Color());
    FillSurface(l, t, r, t + w, pen, area);     // top rows
    FillSurface(l, b - w, r, b, pen, area);     // bottom rows
    FillSurface(l, t, l + w, b, pen, area);     // left columns
    FillSurface(r - w, t, r, b, pen, area);     // right columns
    if (fill)
        FillSurface(l + w, t + w, r - w, b - w, brush, area);
}

// ---- text ----

TFontFace* TCanvas::CurrentFace() {
    if (faceEngine_ != fontEngine_ || faceName_ != font_.Name() || faceHeight_ != font_.Height() ||
        faceStyle_ != font_.Style() || faceScale_ != scale_) {
        face_ = fontEngine_ ? fontEngine_->Face(font_) : nullptr;
        deviceFace_ = scale_ == 1 || !fontEngine_ ? face_ : fontEngine_->Face(font_, scale_);
        faceEngine_ = fontEngine_;
        faceName_ = font_.Name();
        faceHeight_ = font_.Height();
        faceStyle_ = font_.Style();
        faceScale_ = scale_;
    }
    return face_;
}

namespace {

// The sum of the glyph advances of text (no kerning).
i64 AdvanceSum(TFontFace& face, const std::string& text) {
    i64 width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = NextCodePoint(text, pos);
        width += face.Glyph(cp == kInvalidUtf8 ? face.Replacement() : cp).Advance;
    }
    return width;
}

} // namespace

int TCanvas::TextHeight(const std::string&) {
    TFontFace* face = CurrentFace();
    return face ? face->CellHeight() : TFontEngine::FallbackCellHeight(font_.Height());
}

int TCanvas::TextWidth(const std::string& text) {
    TFontFace* face = CurrentFace();
    return face ? ClampToInt(AdvanceSum(*face, text)) : 0;
}

i64 TCanvas::AlignedLeft(i64 x, i64 width) const {
    if ((textAlign_ & TA_CENTER) == TA_CENTER)
        return x - width / 2;
    if (textAlign_ & TA_RIGHT)
        return x - width;
    return x;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const TRect area = DrawArea();
    if (!CurrentFace() || area.IsEmpty())
        return;
    DrawText(i64{x} + origin_.X, i64{y} + origin_.Y, text, DeviceArea(area), brush_.Style() != bsClear);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    const TRect draw = DrawArea();
    const i64 l = std::max<i64>(i64{r.Left} + origin_.X, draw.Left);
    const i64 t = std::max<i64>(i64{r.Top} + origin_.Y, draw.Top);
    const i64 rt = std::min<i64>(i64{r.Right} + origin_.X, draw.Right);
    const i64 b = std::min<i64>(i64{r.Bottom} + origin_.Y, draw.Bottom);
    if (l >= rt || t >= b)
        return;
    // Within the surface now, so the narrowing is exact.
    const TRect area{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt), static_cast<int>(b)};
    if (brush_.Style() != bsClear)
        FillSurface(l, t, rt, b, colors_->Resolve(brush_.Color()), area);
    if (CurrentFace())
        DrawText(i64{x} + origin_.X, i64{y} + origin_.Y, text, DeviceArea(area), false);
}

void TCanvas::DrawText(i64 x, i64 top, const std::string& text, const TRect& deviceArea, bool fillCell) {
    // Without a face at the device size the logical glyphs are magnified.
    TFontFace& glyphs = deviceFace_ ? *deviceFace_ : *face_;
    const int zoom = deviceFace_ ? 1 : scale_;
    const i64 width = AdvanceSum(glyphs, text) * zoom;
    const i64 left = AlignedLeft(x * scale_, width), deviceTop = top * scale_;
    if (fillCell)
        FillDevice(left, deviceTop, left + width, deviceTop + i64{face_->CellHeight()} * scale_,
                   colors_->Resolve(brush_.Color()), deviceArea);
    // The device cell centred in the logical cell, scaled (the same cell when it fits).
    const i64 cellOffset = (i64{face_->CellHeight()} * scale_ - i64{glyphs.CellHeight()} * zoom) / 2;
    DrawGlyphs(glyphs, zoom, left, deviceTop + cellOffset + i64{glyphs.Ascent()} * zoom, text, deviceArea);
}

void TCanvas::DrawGlyphs(TFontFace& face, int zoom, i64 x, i64 baseline, const std::string& text,
                         const TRect& area) {
    const std::uint32_t argb = colors_->Resolve(font_.Color());
    const i64 stride = surface_.Width();
    std::uint32_t* data = surface_.Data();
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = NextCodePoint(text, pos);
        const TGlyph& g = face.Glyph(cp == kInvalidUtf8 ? face.Replacement() : cp);
        const i64 gx = x + i64{g.Left} * zoom, gy = baseline - i64{g.Top} * zoom;
        x += i64{g.Advance} * zoom;
        if (zoom != 1) { // ink pixel (col, row) covers zoom × zoom device pixels
            for (i64 row = 0; row < g.Rows; ++row)
                for (i64 col = 0; col < g.Width; ++col)
                    if (g.Ink[static_cast<std::size_t>(row * g.Width + col)])
                        FillDevice(gx + col * zoom, gy + row * zoom, gx + (col + 1) * zoom,
                                   gy + (row + 1) * zoom, argb, area);
            continue;
        }
        // The rows and columns of the glyph that fall inside the area.
        const i64 row0 = std::max<i64>(0, area.Top - gy), row1 = std::min<i64>(g.Rows, area.Bottom - gy);
        const i64 col0 = std::max<i64>(0, area.Left - gx), col1 = std::min<i64>(g.Width, area.Right - gx);
        for (i64 row = row0; row < row1; ++row) {
            const std::uint8_t* ink = g.Ink.data() + row * g.Width;
            const i64 line = (gy + row) * stride + gx;
            for (i64 col = col0; col < col1; ++col)
                if (ink[col])
                    data[line + col] = argb;
        }
    }
}

} // namespace kelvane
