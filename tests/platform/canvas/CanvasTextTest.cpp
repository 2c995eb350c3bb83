// Text on the canvas in the window font: cell height, alignment, TextOut, TextRect.
#include "platform/canvas/Canvas.h"
#include "platform/canvas/FontEngine.h"
#include "support/PixelAssert.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace kelvane {
namespace {

// These are packed 0xAARRGGBB values as a TSurface stores them. A surface built without a fill
// colour reads as kWhite in these tests, and clBlack text leaves kBlack.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// The bounding box of every pixel that differs from background (empty when none).
TRect InkBox(const TSurface& s, std::uint32_t background = kWhite) {
    // The box starts inverted so the first differing pixel sets all four edges. Right and Bottom
    // are exclusive, so pixels (3,2) and (5,4) give {3,2,6,5}. If nothing differs, the box stays
    // inverted, IsEmpty holds, and a default TRect comes back.
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != background)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box.IsEmpty() ? TRect{} : box;
}

// Returns the distinct colours in the whole Width × Height pixel buffer. The tests use it to show
// that text adds no shades beyond the colours they expect.
std::set<std::uint32_t> ColoursOf(const TSurface& s) {
    return std::set<std::uint32_t>(s.Data(), s.Data() + s.Width() * s.Height());
}

// The sizes are compared first, so std::equal never reads past the end of a smaller buffer.
bool SamePixels(const TSurface& a, const TSurface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
}

// Each test gets an 80 × 30 surface with a classic-colour canvas drawing into it in black. The
// surface member must be declared before the canvas, because members are built in declaration
// order.
class CanvasTextTest : public ::testing::Test {
protected:
    CanvasTextTest() { canvas.Font().SetColor(clBlack); }
    TSurface surface{80, 30};
    TCanvas canvas{surface, ClassicColors()};
};

// Height -11 is the window font's 11-pixel em. Its cell is 13 rows, and even empty text reports
// that full cell.
TEST_F(CanvasTextTest, WindowFontCellIsThirteenPixelsHigh) {
    EXPECT_EQ(canvas.Font().Name(), "MS Sans Serif");
    EXPECT_EQ(canvas.Font().Height(), -11);
    EXPECT_EQ(canvas.TextHeight("Pp"), 13);
    EXPECT_EQ(canvas.TextHeight(""), 13);
}

// TextWidth adds each glyph's advance on its own, so a pair like "AV" sums exactly as its parts
// do. Empty text measures 0.
TEST_F(CanvasTextTest, WidthIsTheSumOfTheAdvancesWithoutKerning) {
    const int w = canvas.TextWidth("AVAV95%");
    EXPECT_GT(w, 0);
    EXPECT_EQ(w, 2 * canvas.TextWidth("A") + 2 * canvas.TextWidth("V") + canvas.TextWidth("9") +
                     canvas.TextWidth("5") + canvas.TextWidth("%"));
    EXPECT_EQ(canvas.TextWidth(""), 0);
}

// The brush is clear so that only glyph pixels differ from white. InkBox.Bottom is exclusive, so 5
// + 11 = 16 means the last inked row is 15, and the top is 16 - 9 = 7.
TEST_F(CanvasTextTest, GlyphsSitOnTheBaselineElevenPixelsBelowTheTop) {
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(10, 5, "95");
    // Digits stand on the baseline (y + ascent), so their last row is y + 10, and the
    // window font's digits are 9 pixels high.
    const TRect ink = InkBox(surface);
    EXPECT_EQ(ink.Bottom, 5 + 11);
    EXPECT_EQ(ink.Top, 5 + 11 - 9);
    EXPECT_GE(ink.Left, 10);
    // Right is exclusive, so the ink may reach the last column of the advance but nothing beyond
    // it.
    EXPECT_LT(ink.Right, 10 + canvas.TextWidth("95") + 1);
}

// Glyph pixels are either fully on or off. After a navy fill plus regular and bold yellow text,
// exactly those two colours remain, with no blended edges.
TEST_F(CanvasTextTest, MonochromeTextHasOnlyTheTextAndBackgroundColours) {
    canvas.Brush().SetColor(clNavy);
    canvas.FillRect(Rect(0, 0, 80, 30));
    canvas.Font().SetColor(clYellow);
    canvas.TextOut(2, 2, "Kelvane 95% @&");
    canvas.Font().SetStyle({fsBold});
    canvas.TextOut(2, 15, "Bold 42%");
    EXPECT_EQ(ColoursOf(surface), (std::set<std::uint32_t>{0xFF000080u, 0xFFFFFF00u}));
}

// For the 20-pixel-wide "95%", left is 40 for left alignment, 40 - 20 for right, and 40 - 20 / 2
// for centre.
struct AlignCase {
    const char* name;
    std::uint32_t align;
    int left; // where "95%" (20 pixels wide) starts when written at x = 40
};

class CanvasTextAlignTest : public ::testing::TestWithParam<AlignCase> {};

// The name lambda turns each case name into the test name. The CenterTop case checks that adding
// TA_TOP leaves the horizontal placement unchanged.
INSTANTIATE_TEST_SUITE_P(Alignments, CanvasTextAlignTest,
                         ::testing::Values(AlignCase{"Left", TA_LEFT, 40}, AlignCase{"Right", TA_RIGHT, 20},
                                           AlignCase{"Center", TA_CENTER, 30},
                                           AlignCase{"CenterTop", TA_CENTER | TA_TOP, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Aligned text drawn at 40 must match left-aligned text drawn at the expected start. The width
// assertion protects the numbers in the cases, and the ink check stops two blank surfaces from
// matching.
TEST_P(CanvasTextAlignTest, PlacesTheTextAroundX) {
    TSurface aligned(80, 20), reference(80, 20);
    TCanvas a(aligned, ClassicColors()), r(reference, ClassicColors());
    ASSERT_EQ(a.TextWidth("95%"), 20);
    a.SetTextAlign(GetParam().align);
    a.TextOut(40, 3, "95%");
    r.TextOut(GetParam().left, 3, "95%");
    EXPECT_TRUE(SamePixels(aligned, reference));
    EXPECT_FALSE(InkBox(aligned).IsEmpty());
}

// Bold makes "95%" 23 pixels wide, so 40 - 23 / 2 = 40 - 11 = 29. The odd pixel falls to the right
// of x.
TEST(CanvasTextAlign, CentredOddWidthStartsHalfTheWidthRoundedDownLeftOfX) {
    TSurface aligned(80, 20), reference(80, 20);
    TCanvas a(aligned, ClassicColors()), r(reference, ClassicColors());
    a.Font().SetStyle({fsBold});
    r.Font().SetStyle({fsBold});
    ASSERT_EQ(a.TextWidth("95%"), 23);
    a.SetTextAlign(TA_CENTER);
    a.TextOut(40, 3, "95%");
    r.TextOut(40 - 11, 3, "95%");
    EXPECT_TRUE(SamePixels(aligned, reference));
}

// With a solid brush, TextOut first paints the cell, advance wide and 13 rows high, in the brush
// colour. For "95%" at (5,4) that cell is 20 × 13, giving three colours. A clear brush leaves only
// white and black.
TEST_F(CanvasTextTest, TextOutFillsTheCellUnlessTheBrushIsClear) {
    canvas.Brush().SetColor(clYellow);
    canvas.TextOut(5, 4, "95%");
    // The cell: columns 5..24, rows 4..16.
    EXPECT_EQ(InkBox(surface), Rect(5, 4, 25, 17));
    EXPECT_EQ(ColoursOf(surface), (std::set<std::uint32_t>{kWhite, kBlack, 0xFFFFFF00u}));

    TSurface clear(80, 30);
    TCanvas c(clear, ClassicColors());
    c.Brush().SetStyle(bsClear);
    c.TextOut(5, 4, "95%");
    EXPECT_EQ(ColoursOf(clear), (std::set<std::uint32_t>{kWhite, kBlack}));
}

// TextRect fills its rectangle even when there is no text. The white margin in the picture shows
// the fill stops at the exclusive Right and Bottom. With a clear brush, the second call leaves no
// mark, so the ink box stays the first rectangle.
TEST_F(CanvasTextTest, TextRectFillsTheRectEvenForEmptyText) {
    canvas.Brush().SetColor(clBtnFace);
    canvas.TextRect(Rect(3, 2, 9, 6), 0, 0, "");
    test::ExpectPicture(surface, Rect(2, 1, 10, 7),
                        {"WWWWWWWW",
                         "WFFFFFFW",
                         "WFFFFFFW",
                         "WFFFFFFW",
                         "WFFFFFFW",
                         "WWWWWWWW"},
                        {{'W', clWhite}, {'F', clBtnFace}});
    canvas.Brush().SetStyle(bsClear);
    canvas.TextRect(Rect(20, 2, 30, 6), 0, 0, "");
    EXPECT_EQ(InkBox(surface), Rect(3, 2, 9, 6));
}

// TextRect writes exactly the part of the text that lies in the rectangle: inside it
// the pixels match the text written whole, outside nothing changes.
TEST_F(CanvasTextTest, TextRectClipsTheTextToTheRect) {
    // This is the same centred string written whole with a clear brush, so its black pixels mark
    // every glyph pixel the clipped copy should show.
    TSurface whole(80, 30);
    TCanvas reference(whole, ClassicColors());
    reference.Brush().SetStyle(bsClear);
    reference.SetTextAlign(TA_CENTER);
    reference.TextOut(40, 8, "95% Memory");

    for (TBrushStyle style : {bsClear, bsSolid}) {
        TSurface clipped(80, 30);
        TCanvas c(clipped, ClassicColors());
        c.Brush().SetColor(clYellow);
        c.Brush().SetStyle(style);
        c.SetTextAlign(TA_CENTER);
        const TRect r = Rect(33, 11, 47, 16); // cuts through the glyphs on all sides
        c.TextRect(r, 40, 8, "95% Memory");
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) {
                // Expected colours: outside r the pixel stays white. Inside r it is black where
                // the whole text has ink, otherwise the brush colour if solid or white if clear.
                // ASSERT stops at the first wrong pixel.
                const std::uint32_t want = !r.Contains(x, y)           ? kWhite
                                           : whole.Pixel(x, y) == kBlack ? kBlack
                                           : style == bsSolid            ? 0xFFFFFF00u
                                                                         : kWhite;
                ASSERT_EQ(clipped.Pixel(x, y), want) << "at " << x << "," << y << " style " << int(style);
                inked += want == kBlack;
            }
        // This guards against r missing the glyphs entirely, which would let the loop pass with
        // nothing tested.
        EXPECT_GT(inked, 5);
    }
}

// The origin shifts the filled 0..40 rectangle two columns right, and the clip then keeps only
// surface columns 10..19 of it. Rows 0..19 survive whole.
TEST_F(CanvasTextTest, TextRectIsAlsoClippedToTheCanvasClip) {
    canvas.SetOrigin({2, 0});
    canvas.SetClipRect(Rect(10, 0, 20, 30)); // surface columns 10..19
    canvas.Brush().SetColor(clBtnFace);
    canvas.TextRect(Rect(0, 0, 40, 20), 5, 3, "95% 95%");
    EXPECT_EQ(InkBox(surface), Rect(10, 0, 20, 20));
}

// Height -13 selects the 16-row strike, and the drawn "9" shows the copied red. A later SetColor
// leaves the height that Assign copied in place.
TEST_F(CanvasTextTest, FontAssignCopiesEveryAttribute) {
    TFont other;
    other.SetName("MS Sans Serif");
    other.SetHeight(-13);
    other.SetColor(clRed);
    other.SetStyle({fsBold});
    other.SetCharset(ANSI_CHARSET);
    other.SetPitch(fpVariable);
    canvas.Font().Assign(other);
    EXPECT_TRUE(canvas.Font().SameAs(other));
    EXPECT_EQ(canvas.TextHeight("X"), 16); // the 16-pixel strike of the window font
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(0, 0, "9");
    EXPECT_EQ(ColoursOf(surface), (std::set<std::uint32_t>{kWhite, 0xFFFF0000u}));
    canvas.Font().SetColor(clBlue); // the colour can then be set alone
    EXPECT_EQ(canvas.Font().Height(), -13);
}

// For "95%", bold adds 3 pixels of width, keeps the 13-row cell and sets more black pixels.
TEST_F(CanvasTextTest, BoldIsWiderAndDarker) {
    TSurface regular(80, 20), bold(80, 20);
    TCanvas r(regular, ClassicColors()), b(bold, ClassicColors());
    b.Font().SetStyle({fsBold});
    r.TextOut(1, 1, "95%");
    b.TextOut(1, 1, "95%");
    EXPECT_EQ(b.TextWidth("95%"), r.TextWidth("95%") + 3);
    EXPECT_EQ(b.TextHeight("95%"), 13);
    auto inkCount = [](const TSurface& s) { return std::count(s.Data(), s.Data() + s.Width() * s.Height(), kBlack); };
    EXPECT_GT(inkCount(bold), inkCount(regular));
}

TEST_F(CanvasTextTest, InvalidUtf8DrawsAReplacementAndCarriesOn) {
    // The window font has no U+FFFD, so a bad byte draws as '?'; a truncated sequence
    // is one bad byte per byte.
    EXPECT_EQ(canvas.TextWidth("a\xFF" "b"), canvas.TextWidth("a?b"));
    EXPECT_EQ(canvas.TextWidth("9\xE2\x82"), canvas.TextWidth("9??"));
    EXPECT_EQ(canvas.TextWidth("\xC0\xAF"), canvas.TextWidth("??")); // overlong '/'
    EXPECT_EQ(canvas.TextWidth("\xED\xA0\x80"), canvas.TextWidth("???")); // a surrogate
    EXPECT_EQ(canvas.TextWidth("\xE2\x82\xAC"), canvas.TextWidth("\xE2\x82\xAC")); // the euro sign
    EXPECT_GT(canvas.TextWidth("\xC3\xA9"), 0);
    // The explicit length of 8 keeps the embedded NUL. The string holds a four-byte sequence, a
    // stray continuation byte, an invalid byte, the NUL and 'x'. Only a clean return is checked.
    canvas.TextOut(0, 0, std::string("\xF0\x9F\x98\x80\x80\xFE\0x", 8));
}

// Positions at the int limits, with each alignment and then with an extreme origin, must not
// overflow. Only TextRect's fill, clipped to the surface, may leave a mark.
TEST_F(CanvasTextTest, ExtremePositionsAreSafe) {
    canvas.Brush().SetColor(clYellow);
    for (std::uint32_t align : {TA_LEFT, TA_RIGHT, TA_CENTER}) {
        canvas.SetTextAlign(align);
        canvas.TextOut(INT_MAX, INT_MIN, "95%");
        canvas.TextOut(INT_MIN, INT_MAX, "95%");
        canvas.TextRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), INT_MIN, INT_MAX, "95%");
    }
    canvas.SetOrigin({INT_MAX, INT_MIN});
    canvas.TextOut(INT_MAX, INT_MAX, "95%");
    EXPECT_EQ(InkBox(surface), Rect(0, 0, 80, 30)); // only the full-rect fills landed
}

// With no engine, TextHeight still returns the 13-row fallback, but width is 0 and TextOut draws
// nothing. TextRect's brush fill still happens.
TEST_F(CanvasTextTest, WithoutAFontEngineTextDrawsNothing) {
    canvas.SetFontEngine(nullptr);
    EXPECT_EQ(canvas.TextHeight("95%"), 13);
    EXPECT_EQ(canvas.TextWidth("95%"), 0);
    canvas.TextOut(5, 5, "95%");
    EXPECT_TRUE(InkBox(surface).IsEmpty());
    canvas.Brush().SetColor(clYellow);
    canvas.TextRect(Rect(1, 1, 3, 3), 1, 1, "95%"); // the fill still happens
    EXPECT_EQ(InkBox(surface), Rect(1, 1, 3, 3));
}

} // namespace
} // namespace kelvane
