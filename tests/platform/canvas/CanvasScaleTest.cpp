// The canvas at 2 and 3 device pixels per logical pixel: every logical pixel becomes an
// s × s block, except text, which is drawn from a face at the device size.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontEngine.h"
#include "platform/canvas/ScaleFactor.h"
#include "platform/canvas/SurfaceHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kelvane {
namespace {

using TDrawing = std::function<void(TCanvas&)>;

// Draws on a logical width × height canvas at a scale, through an origin and a clip.
TSurface DrawAt(int scale, int width, int height, const TDrawing& draw, TFontEngine* engine = nullptr) {
    TSurface surface(width * scale, height * scale, 0xFFFF00FFu);
    TCanvas canvas(surface, ClassicColors());
    canvas.SetScale(scale);
    if (engine)
        canvas.SetFontEngine(engine);
    canvas.SetOrigin({3, 2});
    canvas.SetClipRect({2, 1, width - 2, height - 1});
    draw(canvas);
    return surface;
}

// Whether every device pixel of big is the logical pixel of small it lies in.
::testing::AssertionResult IsMagnified(const TSurface& small, const TSurface& big, int scale) {
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x)
            if (big.Pixel(x, y) != small.Pixel(x / scale, y / scale))
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

TEST(CanvasScale, ShapesCoverWholeDeviceBlocks) {
    const struct {
        const char* name;
        TDrawing draw;
    } drawings[] = {
        {"lines",
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(30, 0);
             c.LineTo(30, 12);
             c.LineTo(2, 3); // diagonal
         }},
        {"wide pen",
         [](TCanvas& c) {
             c.Pen().SetWidth(3);
             c.MoveTo(5, 5);
             c.LineTo(25, 9);
         }},
        {"fill and pixel",
         [](TCanvas& c) {
             c.Brush().SetColor(clNavy);
             c.FillRect({-5, 4, 12, 40});
             c.SetPixel(20, 3, clRed);
         }},
        {"rectangles",
         [](TCanvas& c) {
             c.Brush().SetColor(clBtnFace);
             c.Rectangle(1, 1, 9, 7);
             c.Pen().SetStyle(psClear);
             c.Rectangle(12, 2, 20, 9);
         }},
        {"partly clipped",
         [](TCanvas& c) {
             c.Brush().SetColor(clRed);
             c.FillRect({40, 0, 90, 40});
         }},
    };
    for (int scale : {2, 3})
        for (const auto& d : drawings)
            EXPECT_TRUE(IsMagnified(DrawAt(1, 44, 20, d.draw), DrawAt(scale, 44, 20, d.draw), scale))
                << d.name << " at " << scale;
}

TEST(CanvasScale, ScaleIsClampedAndReadsBackTheBlock) {
    TSurface surface(16, 16);
    TCanvas canvas(surface, ClassicColors());
    for (auto [asked, got] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {8, 8}, {17, 8}}) {
        canvas.SetScale(asked);
        EXPECT_EQ(canvas.Scale(), got) << asked;
    }
    canvas.SetScale(4); // 4 × 4 logical pixels
    canvas.SetPixel(1, 2, clRed);
    EXPECT_EQ(canvas.Pixel(1, 2), clRed);
    EXPECT_EQ(surface.Pixel(4, 8), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(7, 11), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(8, 11), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.Pixel(4, 0), clNone); // past the surface
}

// Text keeps its logical metrics and place, but its glyphs are not magnified: some
// device column differs from its neighbour within the same logical column.
TEST(CanvasScale, TextIsDrawnAtTheDeviceSize) {
    const TDrawing text = [](TCanvas& c) {
        c.Brush().SetStyle(bsClear);
        c.Font().SetColor(clBlack);
        c.SetTextAlign(TA_CENTER);
        c.TextOut(18, 2, "95%");
    };
    const TSurface one = DrawAt(1, 44, 20, text);
    for (int scale : {2, 3}) {
        const TSurface big = DrawAt(scale, 44, 20, text);
        EXPECT_FALSE(IsMagnified(one, big, scale)) << scale;
        int split = 0, ink = 0; // device columns unlike the first of their block; black pixels
        for (int x = 0; x < big.Width(); ++x)
            for (int y = 0; y < big.Height(); ++y) {
                split += x % scale != 0 && big.Pixel(x, y) != big.Pixel(x - x % scale, y);
                ink += big.Pixel(x, y) == 0xFF000000u;
                // The ink lies in the text cell (logical rows 4 .. 16, origin 2 down) and
                // within the clip (logical columns 2 .. 41).
                if (big.Pixel(x, y) == 0xFF000000u) {
                    EXPECT_TRUE(y >= 4 * scale && y < 17 * scale && x >= 2 * scale && x < 42 * scale)
                        << x << ", " << y;
                }
            }
        EXPECT_GT(split, 0) << scale;
        EXPECT_GT(ink, 10 * scale * scale) << scale;
        // Metrics are logical: the same as at scale 1.
        TSurface scratch(1, 1);
        TCanvas canvas(scratch, ClassicColors()), flat(scratch, ClassicColors());
        canvas.SetScale(scale);
        EXPECT_EQ(canvas.TextHeight("95%"), 13);
        EXPECT_EQ(canvas.TextWidth("95%"), flat.TextWidth("95%"));
    }
}

// Without any face at the device size the logical glyphs are magnified: text still shows.
TEST(CanvasScale, TextWithoutADeviceFaceIsMagnified) {
    TFontEngine bitmapOnly(TFontEngine::TConfig{.UseSystemFonts = false});
    const TDrawing text = [](TCanvas& c) {
        c.Brush().SetColor(clWhite);
        c.Font().SetColor(clBlack);
        c.TextOut(4, 2, "42%");
    };
    const TSurface one = DrawAt(1, 44, 20, text, &bitmapOnly);
    EXPECT_TRUE(IsMagnified(one, DrawAt(2, 44, 20, text, &bitmapOnly), 2));
}

TEST(SurfaceHostScale, SurfaceHoldsTheDevicePixelsOfTheClientArea) {
    TSurfaceHost host(nullptr);
    host.SetBounds(0, 0, 30, 10);
    host.ProcessPaints();
    for (auto [asked, got] : {std::pair{2, 2}, {0, 1}, {17, 8}, {3, 3}}) {
        host.SetSurfaceScale(asked);
        EXPECT_EQ(host.SurfaceScale(), got) << asked;
        EXPECT_EQ(host.Surface().Width(), 30 * got) << asked;
        EXPECT_EQ(host.Surface().Height(), 10 * got) << asked;
        EXPECT_EQ(host.InvalidRect(), (TRect{0, 0, 30, 10})) << asked; // all to repaint
        host.ProcessPaints();
    }
    host.SetSurfaceScale(3); // unchanged: nothing to repaint
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
    host.SetSurfaceScale(8);
    host.SetBounds(0, 0, 5000, 10); // the device surface stays within 16384 pixels a side
    EXPECT_EQ(host.Surface().Width(), 16384);
    EXPECT_EQ(host.Surface().Height(), 80);
}

} // namespace
} // namespace kelvane

namespace kelvane {
namespace {

TEST(ScaleFactorSetting, KeptWithinWhatTheWindowCanShow) {
    const struct {
        const char* text;
        std::optional<double> factor;
    } cases[] = {{"2", 2.0},          {"1.5", 1.5},          {"8", 8.0},           {"17", 8.0},
                 {"1e9", 8.0},        {"0", 1.0},            {"0.75", 1.0},        {"-2", 1.0},
                 {"", std::nullopt},  {"two", std::nullopt}, {"2x", std::nullopt}, {"nan", std::nullopt},
                 {"inf", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(SaneScaleFactor(c.text), c.factor) << '"' << c.text << '"';
}

} // namespace
} // namespace kelvane
