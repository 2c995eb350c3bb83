// FillRect, Rectangle, pixels and the pen and brush rules.
#include "platform/canvas/Canvas.h"
#include "support/PixelAssert.h"

#include <gtest/gtest.h>

#include <climits>

namespace kelvane {
namespace {

using test::ExpectPicture;

// K black pen, F brush (clBtnFace), W untouched white.
const test::TPictureLegend kLegend = {{'K', clBlack}, {'F', clBtnFace}, {'W', clWhite}};

// Each test starts from a white 9 × 8 surface with the brush set to clBtnFace.
class CanvasFillTest : public ::testing::Test {
protected:
    CanvasFillTest() { canvas.Brush().SetColor(clBtnFace); }
    TSurface surface{9, 8};
    TCanvas canvas{surface, ClassicColors()};
};

TEST_F(CanvasFillTest, FillRectIncludesLeftAndTopAndExcludesRightAndBottom) {
    // Rect takes left, top, right and bottom, so columns 1 to 3 and rows 2 to 4 are filled.
    canvas.FillRect(Rect(1, 2, 4, 5));
    ExpectPicture(surface, Rect(0, 0, 9, 8),
                  {"WWWWWWWWW",
                   "WWWWWWWWW",
                   "WFFFWWWWW",
                   "WFFFWWWWW",
                   "WFFFWWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW"},
                  kLegend);
}

TEST_F(CanvasFillTest, FillRectOfNothingDrawsNothing) {
    // These rectangles are inverted, have no width or have no height; FillRect does not reorder
    // corners, so none of them paints.
    const TRect cases[] = {Rect(4, 3, 1, 1), Rect(2, 2, 2, 6), Rect(1, 5, 8, 5), Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN)};
    for (const TRect& r : cases)
        canvas.FillRect(r);
    canvas.Brush().SetStyle(bsClear);
    // A clear brush makes FillRect paint nothing, even over the whole surface.
    canvas.FillRect(Rect(0, 0, 9, 8));
    ExpectPicture(surface, Rect(0, 0, 9, 8), std::vector<std::string>(8, "WWWWWWWWW"), kLegend);
}

TEST_F(CanvasFillTest, HugeRectanglesFillOnlyTheClipArea) {
    canvas.SetOrigin({-5, 3});
    // The clip rectangle is in surface coordinates, not shifted by the origin: the fill lands
    // exactly on columns 2 to 4 and rows 1 to 2.
    canvas.SetClipRect(Rect(2, 1, 5, 3));
    canvas.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    // The outline of this rectangle lies far outside the clip, so only its brush-filled inside can
    // touch the clip area.
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.SetPixel(INT_MAX, INT_MIN, clBlack);
    // The origin plus any coordinate must not overflow: INT_MAX + INT_MIN is -1.
    canvas.SetOrigin({INT_MAX, INT_MAX});
    canvas.SetClipRect(Rect(0, 0, 9, 8));
    canvas.Brush().SetColor(clBlack);
    // With origin INT_MAX, logical INT_MIN maps to surface -1, so this rectangle covers surface
    // (-1, -1) to (1, 1), of which only (0, 0) exists.
    canvas.FillRect(Rect(INT_MIN, INT_MIN, INT_MIN + 2, INT_MIN + 2));
    // Logical 0 maps to surface INT_MAX, so this fill lands wholly off the surface.
    canvas.FillRect(Rect(0, 0, INT_MAX, INT_MAX));
    ExpectPicture(surface, Rect(0, 0, 9, 8),
                  {"KWWWWWWWW",
                   "WWFFFWWWW",
                   "WWFFFWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW",
                   "WWWWWWWWW"},
                  kLegend);
}

TEST_F(CanvasFillTest, ClipOutsideTheSurfaceIsCutToTheSurface) {
    // Only rows 6 and 7 fall inside both the clip and the surface; the check starts at row 5 to
    // show that row stays white.
    canvas.SetClipRect(Rect(-100, 6, 100, 100));
    canvas.FillRect(Rect(-5, -5, 50, 50));
    ExpectPicture(surface, Rect(0, 5, 9, 8), {"WWWWWWWWW", "FFFFFFFFF", "FFFFFFFFF"}, kLegend);
}

struct RectangleCase {
    const char* name;
    TRect box;
    TPenStyle pen;
    TBrushStyle brush;
    std::vector<std::string> picture; // of (0, 0, 9, 8)
};

class CanvasRectangleTest : public ::testing::TestWithParam<RectangleCase> {};

// With a solid pen, the outline covers columns Left to Right-1 and rows Top to Bottom-1, and the
// brush fills inside it. With a clear pen, the brush fills Left to Right-2 and Top to Bottom-2, so
// (0, 0, 7, 6) fills columns 0 to 5 and rows 0 to 4. Unlike FillRect, swapped corners are put in
// order. In the last case the left and bottom edges fall off the surface, leaving the top at row 5
// and the right at column 3.
INSTANTIATE_TEST_SUITE_P(
    Spans, CanvasRectangleTest,
    ::testing::Values(
        RectangleCase{"OutlineAndFill", Rect(0, 0, 7, 6), psSolid, bsSolid,
                      {"KKKKKKKWW", "KFFFFFKWW", "KFFFFFKWW", "KFFFFFKWW", "KFFFFFKWW", "KKKKKKKWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"ClearBrushKeepsTheInside", Rect(0, 0, 7, 6), psSolid, bsClear,
                      {"KKKKKKKWW", "KWWWWWKWW", "KWWWWWKWW", "KWWWWWKWW", "KWWWWWKWW", "KKKKKKKWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"ClearPenFillsOneColumnAndRowLess", Rect(0, 0, 7, 6), psClear, bsSolid,
                      {"FFFFFFWWW", "FFFFFFWWW", "FFFFFFWWW", "FFFFFFWWW", "FFFFFFWWW", "WWWWWWWWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"ClearPenAndBrushDrawNothing", Rect(0, 0, 7, 6), psClear, bsClear,
                      std::vector<std::string>(8, "WWWWWWWWW")},
        RectangleCase{"InsideFrameIsSolidAtWidthOne", Rect(1, 1, 4, 4), psInsideFrame, bsSolid,
                      {"WWWWWWWWW", "WKKKWWWWW", "WKFKWWWWW", "WKKKWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"OnePixelBox", Rect(2, 2, 3, 3), psSolid, bsSolid,
                      {"WWWWWWWWW", "WWWWWWWWW", "WWKWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"TwoByTwoIsAllOutline", Rect(7, 6, 9, 8), psSolid, bsSolid,
                      {"WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWKK",
                       "WWWWWWWKK"}},
        RectangleCase{"NoWidthDrawsNothing", Rect(3, 1, 3, 7), psSolid, bsSolid, std::vector<std::string>(8, "WWWWWWWWW")},
        RectangleCase{"ClearPenOnePixelBoxFillsNothing", Rect(2, 2, 3, 3), psClear, bsSolid,
                      std::vector<std::string>(8, "WWWWWWWWW")},
        RectangleCase{"SwappedCornersAreOrdered", Rect(4, 4, 1, 1), psSolid, bsSolid,
                      {"WWWWWWWWW", "WKKKWWWWW", "WKFKWWWWW", "WKKKWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW",
                       "WWWWWWWWW"}},
        RectangleCase{"PartlyOutsideTheSurface", Rect(-2, 5, 4, 12), psSolid, bsSolid,
                      {"WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "KKKKWWWWW", "FFFKWWWWW",
                       "FFFKWWWWW"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CanvasRectangleTest, DrawsTheExactSpans) {
    const RectangleCase& c = GetParam();
    // Each case draws on a fresh white surface.
    TSurface surface(9, 8);
    TCanvas canvas(surface, ClassicColors());
    canvas.Brush().SetColor(clBtnFace);
    canvas.Brush().SetStyle(c.brush);
    canvas.Pen().SetStyle(c.pen);
    canvas.Rectangle(c.box.Left, c.box.Top, c.box.Right, c.box.Bottom);
    ExpectPicture(surface, Rect(0, 0, 9, 8), c.picture, kLegend);
}

TEST_F(CanvasFillTest, WidePenOutlinesABandInsideTheBox) {
    canvas.Pen().SetWidth(2);
    canvas.Rectangle(0, 0, 7, 6);
    // A width-2 pen draws a band two pixels wide inside the box's bounds; column 7 is checked to
    // show that nothing spills past Right-1.
    ExpectPicture(surface, Rect(0, 0, 8, 6),
                  {"KKKKKKKW",
                   "KKKKKKKW",
                   "KKFFFKKW",
                   "KKFFFKKW",
                   "KKKKKKKW",
                   "KKKKKKKW"},
                  kLegend);
}

TEST_F(CanvasFillTest, SystemColoursResolveWhenDrawn) {
    TPaletteColorResolver palette;
    palette.SetSystemColor(15, 0x123456); // clBtnFace
    canvas.SetColorResolver(palette);
    // Both the brush fill and the pixel use clBtnFace, which is looked up in the palette only when
    // drawing.
    canvas.FillRect(Rect(0, 0, 1, 1));
    canvas.SetPixel(1, 0, clBtnFace);
    canvas.SetPixel(2, 0, RGB(1, 2, 3));
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(surface.Pixel(1, 0), 0xFF123456u);
    // The surface stores an opaque alpha in the top byte, then red, green and blue.
    EXPECT_EQ(surface.Pixel(2, 0), 0xFF010203u);
    // Reading through the canvas gives back the RGB colour, not the stored pixel value.
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(1, 2, 3));
}

TEST_F(CanvasFillTest, PixelsFollowTheOriginAndTheClip) {
    canvas.SetOrigin({3, 2});
    canvas.SetClipRect(Rect(3, 2, 6, 5));
    canvas.SetPixel(0, 0, clBlack);  // surface (3, 2)
    canvas.SetPixel(-1, 0, clBlack); // outside the clip
    canvas.SetPixel(3, 0, clBlack);  // outside the clip
    EXPECT_EQ(surface.Pixel(3, 2), 0xFF000000u);
    EXPECT_EQ(surface.Pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(surface.Pixel(6, 2), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
    EXPECT_EQ(canvas.Pixel(-3, -2), clWhite); // reads are not clipped, only bounded by the surface
    // (-4, 0) plus the origin is surface (-1, 2), which lies off the surface and reads as clNone;
    // INT_MAX must not wrap around into the surface.
    EXPECT_EQ(canvas.Pixel(-4, 0), clNone);
    EXPECT_EQ(canvas.Pixel(INT_MAX, INT_MAX), clNone);
}

TEST(CanvasBrushAndPen, FollowTheStyleRules) {
    TBrush brush;
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetColor(clRed);
    brush.SetStyle(bsClear);
    EXPECT_EQ(brush.Color(), clWhite); // clearing also whitens
    brush.SetColor(clBtnFace);
    EXPECT_EQ(brush.Style(), bsSolid); // a colour makes it solid again
    EXPECT_EQ(brush.Color(), clBtnFace);

    TPen pen;
    pen.SetWidth(0);
    // A width of 0 or a negative width becomes 1.
    EXPECT_EQ(pen.Width(), 1);
    pen.SetWidth(-7);
    EXPECT_EQ(pen.Width(), 1);
}

} // namespace
} // namespace kelvane
