// The traditional bar and the LED bar, drawn straight on a canvas.
#include "gauges/GaugeBars.h"

#include "PaintFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::AllOf;
using test::TBareCanvas;

// '#' the bar colour, '-' the back colour.
constexpr TColor Bar = clNavy;
constexpr TColor Back = clYellow;
// Each colour gets its own character, and '.' marks pixels never drawn.
const test::TPictureLegend BarLegend = {{'#', Bar}, {'-', Back}, {'.', test::clUntouched}};

// ---- the traditional bar ----

TEST(TraditionalBar, FillsRoundedShareOfTenColumns) {
    // Filled columns are percent × 10 / 100, rounded half to even and capped at all 10. So 94
    // gives 9.4, hence 9; 99 gives 9.9, hence 10; and 101 and 65535 fill the whole bar.
    const struct {
        std::uint16_t percent;
        const char* row;
    } cases[] = {
        {25, "##--------"}, // 2.5 rounds to the even 2
        {35, "####------"}, // 3.5 rounds to the even 4
        {5, "----------"},  // 0.5 rounds to 0
        {0, "----------"},   {50, "#####-----"},  {99, "##########"},    {94, "#########-"},
        {100, "##########"}, {101, "##########"}, {65535, "##########"},
    };
    for (const auto& c : cases) {
        TBareCanvas bare(10, 3);
        // Percent text is off, so all 3 rows match the same row string.
        DrawTraditionalBar(bare.canvas, {0, 0, 10, 3}, orHorizontal, Bar, Back, c.percent, false);
        SCOPED_TRACE(c.percent);
        test::ExpectPicture(bare.surface, {0, 0, 10, 3}, {c.row, c.row, c.row}, BarLegend,
                            test::DistinctColors());
    }
}

TEST(TraditionalBar, LongBarsRoundHalvesToEven) {
    const struct {
        int width;
        std::uint16_t percent;
        int filled;
    } cases[] = {{297, 50, 148}, {299, 50, 150}, {299, 57, 170}, {1000, 33, 330}};
    for (const auto& c : cases) {
        TBareCanvas bare(c.width, 1);
        DrawTraditionalBar(bare.canvas, {0, 0, c.width, 1}, orHorizontal, Bar, Back, c.percent,
                           false);
        EXPECT_EQ(test::CountOf(bare.surface, {0, 0, c.width, 1}, Bar), c.filled)
            << c.width << " " << c.percent;
        // The filled columns are the leftmost ones, with no gap.
        EXPECT_TRUE(AllOf(bare.surface, {0, 0, c.filled, 1}, Bar));
    }
}

TEST(TraditionalBar, VerticalBarGrowsFromTheBottom) {
    TBareCanvas bare(3, 17);
    // Half of 17 rows is 8.5, which rounds to the even 8, so the bottom 8 rows fill and the top 9
    // keep the back colour.
    DrawTraditionalBar(bare.canvas, {0, 0, 3, 17}, orVertical, Bar, Back, 50, false);
    std::vector<std::string> rows(9, "---");
    rows.resize(17, "###");
    test::ExpectPicture(bare.surface, {0, 0, 3, 17}, rows, BarLegend, test::DistinctColors());
}

// The window gauge's bar: (2, 2, 301, 19), 50 % fills columns 2 .. 151.
class WindowBar : public ::testing::Test {
protected:
    TBareCanvas bare{303, 21};
    const TRect bounds{2, 2, 301, 19};
    // 50 % of the bounds' width of 299 is 149.5, which rounds to 150 columns starting at x = 2, so
    // the fill stops before 152.
    const TRect fill{2, 2, 152, 19};
    const TRect empty{152, 2, 301, 19};
    void Draw(std::uint16_t percent, bool show) {
        DrawTraditionalBar(bare.canvas, bounds, orHorizontal, Bar, Back, percent, show);
    }
};

TEST_F(WindowBar, TextColoursSwapWhereItCrossesTheEndOfTheFill) {
    Draw(50, true);
    // The text adds no third colour: each part holds only bar and back pixels.
    EXPECT_EQ(test::CountOf(bare.surface, fill, Bar) + test::CountOf(bare.surface, fill, Back),
              fill.Width() * fill.Height());
    EXPECT_EQ(test::CountOf(bare.surface, empty, Bar) + test::CountOf(bare.surface, empty, Back),
              empty.Width() * empty.Height());
    // "50%" straddles column 152: its left part in the back colour over the fill, its
    // right part in the bar colour over the empty part.
    EXPECT_GT(test::CountOf(bare.surface, fill, Back), 10);
    EXPECT_GT(test::CountOf(bare.surface, empty, Bar), 10);
    // Nothing outside the bounds, and the rows above the text cell are plain.
    EXPECT_EQ(bare.Touched(), bounds.Width() * bounds.Height());
    // Rows 2 and 3 lie above the text cell, which starts at y = 4.
    EXPECT_TRUE(AllOf(bare.surface, {2, 2, 152, 4}, Bar));
    EXPECT_TRUE(AllOf(bare.surface, {152, 2, 301, 4}, Back));
}

TEST_F(WindowBar, TextIsCentredOnHalfTheRightEdge) {
    Draw(100, true);
    // The same text written centred at x = 150 (301 div 2), its cell top at
    // y = 2 + (17 - 13) div 2 = 4.
    TBareCanvas reference(303, 21);
    reference.canvas.Font().Assign(bare.canvas.Font());
    // A text height of 13 is what puts the cell's top (17 - 13) div 2 = 2 rows below the top of
    // the bounds.
    ASSERT_EQ(reference.canvas.TextHeight("X"), 13);
    // At 100 % all of the text lies over the fill, so it is drawn in the back colour on a
    // bar-coloured brush.
    reference.canvas.Brush().SetColor(Bar);
    reference.canvas.Font().SetColor(Back);
    reference.canvas.SetTextAlign(TA_CENTER);
    reference.canvas.TextRect(bounds, 150, 4, "100%");
    // Both surfaces must match at every pixel, including those outside the bounds.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 303; ++x)
            ASSERT_EQ(bare.surface.Pixel(x, y), reference.surface.Pixel(x, y))
                << "(" << x << ", " << y << ")";
    EXPECT_GT(test::CountOf(bare.surface, bounds, Back), 10);
}

TEST_F(WindowBar, WithoutPercentBothPartsArePlain) {
    Draw(50, false);
    EXPECT_TRUE(AllOf(bare.surface, fill, Bar));
    EXPECT_TRUE(AllOf(bare.surface, empty, Back));
    EXPECT_EQ(bare.Touched(), bounds.Width() * bounds.Height());
}

TEST_F(WindowBar, TextOverAnEmptyBarIsInTheBarColour) {
    // At 0 % nothing is filled, so the text is drawn in the bar colour over the back colour.
    Draw(0, true);
    EXPECT_GT(test::CountOf(bare.surface, bounds, Bar), 10);
    EXPECT_EQ(test::CountOf(bare.surface, bounds, Bar) + test::CountOf(bare.surface, bounds, Back),
              bounds.Width() * bounds.Height());
}

TEST(TraditionalBar, BadBoundsStayInsideTheClip) {
    // Empty, inverted, far-off and full-range bounds, each drawn in both orientations at several
    // percentages with the text on.
    const TRect cases[] = {
        {5, 5, 5, 5},
        {8, 6, 2, 1},
        {-1000000000, 0, 1000000000, 6},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {0, 0, INT_MAX, 6},
    };
    for (const TRect& r : cases)
        for (TOrientation o : {orHorizontal, orVertical})
            for (std::uint16_t p : {0, 50, 99, 100, 65535}) {
                TBareCanvas bare(10, 6);
                // The four checks below cover the one-pixel ring outside this clip.
                bare.canvas.SetClipRect({1, 1, 9, 5});
                DrawTraditionalBar(bare.canvas, r, o, Bar, Back, p, true);
                EXPECT_TRUE(AllOf(bare.surface, {0, 0, 10, 1}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {0, 5, 10, 6}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {0, 0, 1, 6}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {9, 0, 10, 6}, test::clUntouched));
            }
}

// ---- the LED bar ----

TEST(SegmentLayout, CountSizeAndMarginForALongSide) {
    // Where size is positive, the margin is the room left over, halved and rounded down. For
    // example, 297 - 15 × 19 = 12 gives 6, 100 - 16 × 6 = 4 gives 2, and 81 - 16 × 5 = 1 gives 0.
    // A request of 0 or below comes back as the count, with size 0. The length 4294967295 is
    // filled exactly by 15 × 286331153.
    const struct {
        std::int64_t length, requested, count, size, margin;
    } cases[] = {
        {80, 15, 10, 8, 0}, // 80 pixels or less hold at most 10
        {81, 15, 16, 5, 0}, // spare room takes a sixteenth segment
        {100, 15, 16, 6, 2},
        {297, 15, 15, 19, 6},
        {19, 15, 19, 1, 0}, // more segments than asked for, of one pixel
        {80, 10, 10, 8, 0},
        {80, 11, 10, 8, 0},
        {10, 11, 10, 1, 0},
        {200, 100, 100, 2, 0},
        {299, 100, 149, 2, 0},
        {4294967295, 15, 15, 286331153, 0},
        // No room for a segment of one pixel: size 0, nothing to lay out.
        {9, 15, 10, 0, 0},
        {90, 100, 100, 0, 0},
        {0, 15, 10, 0, 0},
        {-50, 15, 10, 0, 0},
        {100, 0, 0, 0, 0},
        {100, -3, -3, 0, 0},
    };
    for (const auto& c : cases) {
        const TSegmentLayout layout = SegmentLayout(c.length, c.requested);
        EXPECT_EQ(layout.Count, c.count) << c.length << "/" << c.requested;
        EXPECT_EQ(layout.Size, c.size) << c.length << "/" << c.requested;
        EXPECT_EQ(layout.Margin, c.margin) << c.length << "/" << c.requested;
    }
}

TEST(SegmentBar, HorizontalSegmentsAreOutlinedInTheBackColour) {
    TBareCanvas bare(23, 4);
    // 3 segments of 7 pixels, margin 1; 67 % of 3 lights 2.
    DrawSegmentBar(bare.canvas, {0, 0, 23, 4}, orHorizontal, Bar, Back, 3, 67);
    // Each 7-pixel segment shows a lit core 5 wide and 2 high, with its outer pixels in the back
    // colour. The first segment spans x = 1 to 7 and lights 2 to 6; the third stays unlit.
    const std::string lit = "--#####--#####---------";
    test::ExpectPicture(bare.surface, {0, 0, 23, 4},
                        {std::string(23, '-'), lit, lit, std::string(23, '-')}, BarLegend,
                        test::DistinctColors());
}

TEST(SegmentBar, VerticalSegmentsLightFromTheBottom) {
    TBareCanvas bare(4, 23);
    DrawSegmentBar(bare.canvas, {0, 0, 4, 23}, orVertical, Bar, Back, 3, 67);
    std::vector<std::string> rows(23, "----");
    // Above the bottom margin on row 22, the first segment spans rows 15 to 21 and lights 16 to
    // 20. The second spans 8 to 14 and lights 9 to 13, and the third, rows 1 to 7, stays unlit.
    for (int y : {9, 10, 11, 12, 13, 16, 17, 18, 19, 20})
        rows[y] = "-##-";
    test::ExpectPicture(bare.surface, {0, 0, 4, 23}, rows, BarLegend, test::DistinctColors());
}

// The lit segments of a 297-pixel bar of 15 segments (19 pixels each after a margin of 6),
// told by the middle pixel of each segment.
int LitSegments(TOrientation orientation, int percent) {
    const bool vertical = orientation == orVertical;
    TBareCanvas bare(vertical ? 5 : 297, vertical ? 297 : 5);
    DrawSegmentBar(bare.canvas, {0, 0, bare.surface.Width(), bare.surface.Height()}, orientation,
                   Bar, Back, 15, percent);
    const std::uint32_t bar = test::DistinctColors().Resolve(Bar);
    int lit = 0;
    bool gap = false; // a lit segment after an unlit one (from the start of the run)
    for (int k = 1; k <= 15; ++k) {
        // Middle pixel of segment k. Segment 1 covers pixels 6 to 24, so its middle is 15; segment
        // 15's middle is 6 + 14 × 19 + 9 = 281.
        const int along = 6 + (k - 1) * 19 + 9;
        // Vertical bars count from the bottom, so the position along the bar is mirrored to row
        // 296 - along.
        const bool on = vertical ? bare.surface.Pixel(2, 296 - along) == bar
                                 : bare.surface.Pixel(along, 2) == bar;
        // A lit segment with fewer than k - 1 lit before it means the lit ones are not a run from
        // the start, and -1 then flags it.
        gap |= on && lit < k - 1;
        lit += on;
    }
    return gap ? -1 : lit;
}

TEST(SegmentBar, LitCountTruncates) {
    const struct {
        int percent, lit;
    } cases[] = {{99, 14},  {100, 15}, {0, 0},        {50, 7}, {7, 1},      {6, 0},
                 {101, 15}, {250, 15}, {INT_MAX, 15}, {-5, 0}, {INT_MIN, 0}};
    for (const auto& c : cases)
        for (TOrientation o : {orHorizontal, orVertical})
            EXPECT_EQ(LitSegments(o, c.percent), c.lit)
                << c.percent << (o == orVertical ? " vertical" : "");
}

TEST(SegmentBar, OnePixelSegmentsShowNoBarColour) {
    TBareCanvas bare(19, 4);
    // 19 pixels with 15 asked for lays out 19 segments of 1 pixel. Each is all outline, so even
    // 100 % shows no bar colour.
    DrawSegmentBar(bare.canvas, {0, 0, 19, 4}, orHorizontal, Bar, Back, 15, 100);
    EXPECT_TRUE(AllOf(bare.surface, {0, 0, 19, 4}, Back));
}

TEST(SegmentBar, BandsAndSegmentsCoverTheBounds) {
    // Every pixel of the bounds is bar or back, and Touched shows that nothing outside them is
    // drawn.
    for (int length : {80, 81, 100, 101, 297, 298, 19, 40}) {
        TBareCanvas bare(length + 4, 9);
        DrawSegmentBar(bare.canvas, {2, 2, length + 2, 7}, orHorizontal, Bar, Back, 15, 64);
        EXPECT_EQ(test::CountOf(bare.surface, {2, 2, length + 2, 7}, Bar) +
                      test::CountOf(bare.surface, {2, 2, length + 2, 7}, Back),
                  length * 5)
            << length;
        EXPECT_EQ(bare.Touched(), length * 5) << length;
    }
}

// With no room for one-pixel segments the bar shows only the back colour, whatever the
// count or percentage.
TEST(SegmentBar, NoLayoutDrawsTheBackgroundOnly) {
    const struct {
        int width, segments, percent;
    } cases[] = {{9, 15, 100}, {5, 10, 100}, {90, 100, 100},
                 {40, 0, 50},  {40, -7, 50}, {100, INT_MAX, 100}};
    for (const auto& c : cases) {
        TBareCanvas bare(c.width + 2, 5);
        DrawSegmentBar(bare.canvas, {1, 1, c.width + 1, 4}, orHorizontal, Bar, Back, c.segments,
                       c.percent);
        EXPECT_TRUE(AllOf(bare.surface, {1, 1, c.width + 1, 4}, Back))
            << c.width << "/" << c.segments;
        EXPECT_EQ(bare.Touched(), c.width * 3);
    }
}

TEST(SegmentBar, BadBoundsStayInsideTheClip) {
    const TRect cases[] = {
        {5, 5, 5, 5},
        {8, 6, 2, 1},
        {-1000000000, 0, 1000000000, 6},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {0, 0, INT_MAX, 6},
        {INT_MIN, 0, 0, 6},
    };
    for (const TRect& r : cases)
        for (TOrientation o : {orHorizontal, orVertical})
            for (int p : {0, 99, 100, INT_MAX}) {
                TBareCanvas bare(10, 6);
                bare.canvas.SetClipRect({1, 1, 9, 5});
                // 15 segments against the same bad bounds, plus one running from INT_MIN to 0;
                // nothing may land outside the clip {1, 1, 9, 5}.
                DrawSegmentBar(bare.canvas, r, o, Bar, Back, 15, p);
                EXPECT_TRUE(AllOf(bare.surface, {0, 0, 10, 1}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {0, 5, 10, 6}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {0, 0, 1, 6}, test::clUntouched));
                EXPECT_TRUE(AllOf(bare.surface, {9, 0, 10, 6}, test::clUntouched));
            }
}

} // namespace
} // namespace kelvane
