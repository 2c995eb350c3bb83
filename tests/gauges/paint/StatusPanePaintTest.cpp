// The status pane's own painting: background, margin, frame, inner rectangle, caption.
#include "gauges/StatusPane.h"

#include "PaintFixture.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::AllOf;

// A 303 × 21 picture in 'F' with a one-pixel frame on (1, 1, 302, 20).
std::vector<std::string> WindowFramePicture(char first, char second) {
    // The first character marks the top and left edges and the second the right and bottom. The
    // second is written last, so it takes the corners (301, 1) and (1, 19). Everything else is
    // 'F', including the inside, so the whole area is checked.
    std::vector<std::string> rows(21, std::string(303, 'F'));
    for (int x = 1; x <= 300; ++x)
        rows[1][x] = first;
    for (int y = 1; y <= 18; ++y)
        rows[y][1] = first;
    for (int y = 1; y <= 19; ++y)
        rows[y][301] = second;
    for (int x = 1; x <= 301; ++x)
        rows[19][x] = second;
    return rows;
}

// Whether two surfaces agree on rect; names the first pixel where they differ.
::testing::AssertionResult SameArea(const TSurface& actual, const TSurface& expected,
                                    const TRect& rect) {
    // Rows are scanned top to bottom, so the pixel reported is the first that differs in reading
    // order.
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return ::testing::AssertionFailure()
                       << "first different pixel (" << x << ", " << y
                       << "): " << test::HexArgb(actual.Pixel(x, y)) << " instead of "
                       << test::HexArgb(expected.Pixel(x, y));
    return ::testing::AssertionSuccess();
}

using StatusPanePaint = test::PaintHostFixture;

// The defaults give a one-pixel face margin, a one-pixel frame on (1, 1, 302, 20), and an inside
// starting at 1 + 1 = 2.
TEST_F(StatusPanePaint, WindowPaneFillsAndFramesItsArea) {
    auto* pane = Add<TCustomStatusPane>(303, 21);
    ASSERT_EQ(pane->BorderWidth(), 1u);
    ASSERT_EQ(pane->FrameStyle(), fsStatus);
    PaintAfresh(*pane);
    ExpectArea({0, 0, 303, 21}, WindowFramePicture('S', 'H'),
               {{'F', clBtnFace}, {'S', clBtnShadow}, {'H', clBtnHighlight}});
    EXPECT_EQ(pane->GetInnerRect(), (TRect{2, 2, 301, 19}));
}

// fsFlat draws all four edges in FlatColor, black by default. Changing it repaints the same frame
// in red and leaves the inner rectangle where it was.
TEST_F(StatusPanePaint, FlatFrameIsDrawnInFlatColor) {
    auto* pane = Add<TCustomStatusPane>(303, 21);
    pane->SetFrameStyle(fsFlat);
    PaintAfresh(*pane);
    ExpectArea({0, 0, 303, 21}, WindowFramePicture('K', 'K'), {{'F', clBtnFace}, {'K', clBlack}});
    pane->SetFlatColor(clRed);
    PaintAfresh(*pane);
    ExpectArea({0, 0, 303, 21}, WindowFramePicture('R', 'R'), {{'F', clBtnFace}, {'R', clRed}});
    EXPECT_EQ(pane->GetInnerRect(), (TRect{2, 2, 301, 19}));
}

TEST_F(StatusPanePaint, WithoutFrameOrMarginOnlyFills) {
    auto* pane = Add<TCustomStatusPane>(40, 12);
    pane->SetFrameStyle(fsNone);
    pane->SetBorderWidth(0);
    PaintAfresh(*pane);
    EXPECT_EQ(pane->GetInnerRect(), (TRect{0, 0, 40, 12}));
    EXPECT_TRUE(AllOf(Surface(), {0, 0, 40, 12}, clBtnFace));
}

// The inside is the border plus the frame thickness on each side: fsStatus and fsFlat are one
// pixel thick, while fsLowered and fsGroove are two. For 10 × 6 with border 5 under fsGroove,
// right = 10 - 7 = 3 and bottom = 6 - 7 = -1, so the rectangle is inverted, not clamped.
TEST_F(StatusPanePaint, InnerRectangleLeavesBorderAndFrame) {
    const struct {
        int width, height;
        TBorderWidth border;
        TFrameStyle style;
        TRect inner;
    } cases[] = {
        {303, 21, 1, fsStatus, {2, 2, 301, 19}},
        {100, 20, 0, fsNone, {0, 0, 100, 20}},
        {100, 20, 2, fsLowered, {4, 4, 96, 16}},
        {100, 20, 3, fsFlat, {4, 4, 96, 16}},
        {10, 6, 5, fsGroove, {7, 7, 3, -1}},
        // Sums past the range of int saturate: the rectangle is far off and inverted.
        {100,
         20,
         2147483647,
         fsLowered,
         {INT_MAX, INT_MAX, 100 - 2147483647 - 2, 20 - 2147483647 - 2}},
        {100, 20, 2147483647, fsNone, {2147483647, 2147483647, 100 - 2147483647, 20 - 2147483647}},
    };
    for (const auto& c : cases) {
        auto* pane = Add<TCustomStatusPane>(c.width, c.height);
        pane->SetBorderWidth(c.border);
        pane->SetFrameStyle(c.style);
        EXPECT_EQ(pane->GetInnerRect(), c.inner) << c.border << " " << int(c.style);
        delete pane;
    }
}

// Color is made independent of the parent, so white shows where the pane paints Color.
TEST_F(StatusPanePaint, EmptyCaptionLeavesTheInsideInColor) {
    auto* pane = Add<TCustomStatusPane>(303, 21);
    pane->SetParentColor(false);
    pane->SetColor(clWhite);
    PaintAfresh(*pane);
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 301, 19}, clWhite));
    // Once there is a caption, the inside is filled in clBtnFace instead of Color, while the
    // margin still shows Color.
    pane->SetCaption("x");
    PaintAfresh(*pane);
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 301, 4}, clBtnFace)); // above the text cell
    EXPECT_TRUE(AllOf(Surface(), {0, 0, 303, 1}, clWhite));   // the margin keeps Color
}

// The caption drawn by the pane against the same text written straight on a canvas at
// the expected place: any other X or Y shows as a different pixel.
struct TCaptionCase {
    // x is the anchor given to the reference TextRect for the alignment: 2 + 3 = 5 on the left,
    // 301 - 3 = 298 on the right, and (2 + 301) / 2 = 151 in the centre.
    const char* name;
    TAlignment alignment;
    bool enabled;
    bool blinking;
    int x;
};

class CaptionPlacement : public test::PaintHostFixture,
                         public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(CaptionPlacement, MatchesTheTextWrittenAtItsPlace) {
    const TCaptionCase& c = GetParam();
    const std::string text = "Kelvane 42%";
    auto* pane = Add<TCustomStatusPane>(303, 21);
    pane->SetAlignment(c.alignment);
    pane->SetEnabled(c.enabled);
    pane->SetCaption(text);
    pane->SetFillColor(clWhite);
    if (c.blinking)
        pane->Blink(true);
    PaintAfresh(*pane);

    test::TBareCanvas reference(303, 21);
    TCanvas& canvas = reference.canvas;
    canvas.Font().Assign(pane->Font());
    // The row y = 4 follows from this cell: inner top 2 + (17 - 13) / 2 = 4.
    ASSERT_EQ(canvas.TextHeight("Pp"), 13) << "the window font's cell is 13 pixels high";
    const TRect inner{2, 2, 301, 19};
    const int y = 4;
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(inner);
    canvas.Brush().SetStyle(bsClear);
    canvas.SetTextAlign(c.alignment == taLeftJustify    ? TA_LEFT
                        : c.alignment == taRightJustify ? TA_RIGHT
                                                        : TA_CENTER);
    // A disabled caption is drawn twice: a highlight copy one pixel down and to the right, then
    // the grey text on top.
    if (!c.enabled) {
        canvas.Font().SetColor(clBtnHighlight);
        canvas.TextRect(inner, c.x + 1, y + 1, text);
        canvas.Font().SetColor(clGrayText);
    } else {
        canvas.Font().SetColor(c.blinking ? clHighlight : clBlack);
    }
    canvas.TextRect(inner, c.x, y, text);

    // Only the inside is compared; the margin and frame of the reference surface are left
    // untouched.
    EXPECT_TRUE(SameArea(Surface(), reference.surface, inner));
    // At least 20 pixels in the text colour rule out a match in which both sides drew no text.
    EXPECT_GT(
        test::CountOf(Surface(), inner, c.enabled ? (c.blinking ? clHighlight : clBlack) : clGrayText),
        20);
    if (!c.enabled) { // the highlight copy shows beside the grey text: one background fill only
        EXPECT_GT(test::CountOf(Surface(), inner, clBtnHighlight), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, CaptionPlacement,
    ::testing::Values(TCaptionCase{"left", taLeftJustify, true, false, 5},
                      TCaptionCase{"right", taRightJustify, true, false, 298},
                      TCaptionCase{"centre", taCenter, true, false, 151},
                      TCaptionCase{"left_disabled", taLeftJustify, false, false, 5},
                      TCaptionCase{"centre_disabled", taCenter, false, false, 151},
                      TCaptionCase{"right_blinking", taRightJustify, true, true, 298}),
    [](const auto& info) { return std::string(info.param.name); });

// A caption offset of 7 must change the picture for left and right alignment, and leave it
// unchanged for centred text.
TEST_F(StatusPanePaint, CaptionOffsetMovesOnlyJustifiedText) {
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
        auto* pane = Add<TCustomStatusPane>(303, 21);
        pane->SetCaption("Pp");
        pane->SetAlignment(alignment);
        PaintAfresh(*pane);
        TSurface before = Surface();
        pane->SetCaptionOffset(7);
        PaintAfresh(*pane);
        const bool same = SameArea(Surface(), before, {0, 0, 303, 21});
        EXPECT_EQ(same, alignment == taCenter) << int(alignment);
        delete pane;
    }
}

// An inside lower than the text: Y = Top + (10 - 13) div 2 = Top - 1, clipped to the inside.
TEST_F(StatusPanePaint, LowInsideStartsTheTextAboveItsTop) {
    // At height 14 the inside is 10 rows high, three fewer than the 13-row text cell.
    auto* pane = Add<TCustomStatusPane>(303, 14);
    pane->SetCaption("Pp Kelvane");
    PaintAfresh(*pane);
    const TRect inner = pane->GetInnerRect();
    ASSERT_EQ(inner, (TRect{2, 2, 301, 12}));

    // Each reference writes the same text at the same X with the same colours, so the two surfaces
    // can differ only by the starting row.
    auto writtenAt = [&](int y) {
        auto reference = std::make_unique<test::TBareCanvas>(303, 14);
        reference->canvas.Font().Assign(pane->Font());
        reference->canvas.Font().SetColor(clBlack);
        reference->canvas.Brush().SetColor(clBtnFace);
        reference->canvas.TextRect(inner, 5, y, "Pp Kelvane");
        return reference;
    };
    EXPECT_TRUE(SameArea(Surface(), writtenAt(inner.Top - 1)->surface, inner));
    // Rounding -3 / 2 down instead of toward zero would start the text a row higher.
    EXPECT_FALSE(SameArea(Surface(), writtenAt(inner.Top - 2)->surface, inner));
    // Nothing spills over the frame below or above.
    test::ExpectPicture(Surface(), {1, 1, 301, 2}, {std::string(300, 'S')}, {{'S', clBtnShadow}},
                        test::DistinctColors());
    // Row 12 is the bottom highlight edge across columns 1..301; any text below the inside would
    // break it.
    test::ExpectPicture(Surface(), {1, 12, 302, 13}, {std::string(301, 'H')},
                        {{'H', clBtnHighlight}}, test::DistinctColors());
}

// Bad sizes are painted by the same rules, inside the pane's own bounds only.
TEST_F(StatusPanePaint, BadSizesStayInsideThePane) {
    // Each size is painted both enabled and disabled, so the two-copy disabled caption must also
    // stay within bounds.
    const struct {
        int width, height;
        TBorderWidth border;
        TFrameStyle style;
    } cases[] = {
        {100, 20, 15, fsStatus},
        {100, 20, 60, fsGroove},
        {100, 20, 2147483647, fsLowered},
        {100, 20, 2147483646, fsFlat},
        {0, 0, 1, fsStatus},
        {0, 20, 1, fsButtonUp},
        {5, 3, 1, fsBump},
        {100, 20, 2147483647, fsNone},
    };
    for (const auto& c : cases)
        for (bool enabled : {true, false}) {
            // The pane is placed at (10, 10) as in the gauge test, so any pixel changed outside
            // those bounds counts against it.
            auto* pane = Add<TCustomStatusPane>(c.width, c.height);
            pane->SetBounds(10, 10, c.width, c.height);
            pane->SetBorderWidth(c.border);
            pane->SetFrameStyle(c.style);
            pane->SetCaption("Kelvane");
            pane->SetEnabled(enabled);
            PaintAfresh(*pane);
            int outside = 0;
            for (int y = 0; y < Surface().Height(); ++y)
                for (int x = 0; x < Surface().Width(); ++x)
                    if (!(x >= 10 && x < 10 + c.width && y >= 10 && y < 10 + c.height))
                        outside += Surface().Pixel(x, y) != test::UntouchedArgb;
            EXPECT_EQ(outside, 0) << c.border << " " << int(c.style);
            if (c.border >= 2147483646u) { // the frame lies far off: the pane shows only Color
                EXPECT_TRUE(AllOf(Surface(), {10, 10, 110, 30}, clBtnFace));
            }
            delete pane;
        }
}

} // namespace
} // namespace kelvane
