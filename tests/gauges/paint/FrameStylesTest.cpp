/*
 * Checks the frame-drawing functions pixel by pixel on small bare canvases. A parameterized table
 * draws each TFrameStyle on all or some sides of a 7×6 surface. It compares the inner rectangle
 * returned and an ASCII picture read through Legend. The other tests tie DrawStyledFrame to all
 * four sides and FrameThickness to how far each style moves in. They also cover the corner and pen
 * rules of DrawSideLines and RepeatSideLines, clipping, and edges that saturate on out-of-range
 * rectangles.
 */
#include "gauges/FrameStyles.h"

#include "PaintFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::TBareCanvas;

// S clBtnShadow, H clBtnHighlight, T clBtnText, L cl3DLight, D cl3DDkShadow,
// W clWindowFrame, '.' not drawn.
const test::TPictureLegend Legend = {
    {'S', clBtnShadow},  {'H', clBtnHighlight}, {'T', clBtnText},        {'L', cl3DLight},
    {'D', cl3DDkShadow}, {'W', clWindowFrame},  {'.', test::clUntouched}};

// Side sets for the partial frames; AllSides and the empty set cover the rest.
const TSides Left{sdLeft};
const TSides TopBottom{sdTop, sdBottom};
const TSides LeftTop{sdLeft, sdTop};

// One picture case. result is the inner rectangle expected back; picture has one string per row
// and one character per pixel of the 7×6 surface, read through Legend.
struct TFrameCase {
    const char* name;
    TFrameStyle style;
    TSides sides;
    TRect result;
    std::vector<std::string> picture;
};

// The one-pixel styles move the rectangle in by 1 to {1, 1, 6, 5}, the two-pixel ones by 2 to {2,
// 2, 5, 4}, and fsNone returns it whole. In every full frame the right column and bottom row own
// the top-right and bottom-left corners. Partial frames move in only on the sides drawn, so groove
// on Left gives {2, 0, 7, 6}.
const TFrameCase FrameCases[] = {
    {"status",
     fsStatus,
     AllSides,
     {1, 1, 6, 5},
     {"SSSSSSH", "S.....H", "S.....H", "S.....H", "S.....H", "HHHHHHH"}},
    {"popup",
     fsPopup,
     AllSides,
     {1, 1, 6, 5},
     {"HHHHHHS", "H.....S", "H.....S", "H.....S", "H.....S", "SSSSSSS"}},
    {"flat",
     fsFlat,
     AllSides,
     {1, 1, 6, 5},
     {"WWWWWWW", "W.....W", "W.....W", "W.....W", "W.....W", "WWWWWWW"}},
    {"groove",
     fsGroove,
     AllSides,
     {2, 2, 5, 4},
     {"SSSSSSH", "SHHHHSH", "SH...SH", "SH...SH", "SSSSSSH", "HHHHHHH"}},
    {"bump",
     fsBump,
     AllSides,
     {2, 2, 5, 4},
     {"HHHHHHS", "HSSSSHS", "HS...HS", "HS...HS", "HHHHHHS", "SSSSSSS"}},
    {"lowered",
     fsLowered,
     AllSides,
     {2, 2, 5, 4},
     {"SSSSSSH", "STTTTLH", "ST...LH", "ST...LH", "SLLLLLH", "HHHHHHH"}},
    {"raised",
     fsRaised,
     AllSides,
     {2, 2, 5, 4},
     {"LLLLLLT", "LHHHHST", "LH...ST", "LH...ST", "LSSSSST", "TTTTTTT"}},
    {"button_up",
     fsButtonUp,
     AllSides,
     {2, 2, 5, 4},
     {"HHHHHHD", "HLLLLSD", "HL...SD", "HL...SD", "HSSSSSD", "DDDDDDD"}},
    {"button_down",
     fsButtonDown,
     AllSides,
     {2, 2, 5, 4},
     {"TTTTTTT", "TSSSSST", "TS...ST", "TS...ST", "TSSSSST", "TTTTTTT"}},
    {"none",
     fsNone,
     AllSides,
     {0, 0, 7, 6},
     {".......", ".......", ".......", ".......", ".......", "......."}},
    // The etched frame on some sides: its corner pixels carry each line to the edge.
    {"groove_left",
     fsGroove,
     Left,
     {2, 0, 7, 6},
     {"SH.....", "SH.....", "SH.....", "SH.....", "SH.....", "SH....."}},
    {"groove_top_bottom",
     fsGroove,
     TopBottom,
     {0, 2, 7, 4},
     {"SSSSSSS", "HHHHHHH", ".......", ".......", "SSSSSSS", "HHHHHHH"}},
    {"groove_left_top",
     fsGroove,
     LeftTop,
     {2, 2, 7, 6},
     {"SSSSSSS", "SHHHHHH", "SH.....", "SH.....", "SH.....", "SH....."}},
    {"status_left_top",
     fsStatus,
     LeftTop,
     {1, 1, 7, 6},
     {"SSSSSSS", "S......", "S......", "S......", "S......", "S......"}},
    {"lowered_top_bottom",
     fsLowered,
     TopBottom,
     {0, 2, 7, 4},
     {"SSSSSSS", "TTTTTTT", ".......", ".......", "LLLLLLL", "HHHHHHH"}},
};

class FrameStylePicture : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(FrameStylePicture, DrawsItsPixelsAndReturnsTheInside) {
    const TFrameCase& c = GetParam();
    TBareCanvas bare(7, 6);
    const TRect result = DrawStyledFrameSides(bare.canvas, {0, 0, 7, 6}, c.style, c.sides);
    EXPECT_EQ(result, c.result);
    test::ExpectPicture(bare.surface, {0, 0, 7, 6}, c.picture, Legend, test::DistinctColors());
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameStylePicture, ::testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStyles, DrawStyledFrameIsAllFourSides) {
    // Loops from fsNone to fsPopup, treating them as the first and last of a contiguous range of
    // styles.
    for (int s = fsNone; s <= fsPopup; ++s) {
        TBareCanvas all(7, 6), four(7, 6);
        const auto style = static_cast<TFrameStyle>(s);
        EXPECT_EQ(DrawStyledFrame(all.canvas, {0, 0, 7, 6}, style),
                  DrawStyledFrameSides(four.canvas, {0, 0, 7, 6}, style, AllSides));
        // 42 is the 7×6 pixel count, so both surfaces must match pixel for pixel.
        EXPECT_TRUE(std::equal(all.surface.Data(), all.surface.Data() + 42, four.surface.Data()))
            << s;
    }
}

TEST(FrameStyles, NoSidesDrawNothingForEveryStyle) {
    for (int s = fsNone; s <= fsPopup; ++s) {
        TBareCanvas bare(7, 6);
        EXPECT_EQ(
            DrawStyledFrameSides(bare.canvas, {0, 0, 7, 6}, static_cast<TFrameStyle>(s), TSides{}),
            (TRect{0, 0, 7, 6}));
        // An empty side set returns the rectangle whole and touches no pixel, for every style.
        EXPECT_EQ(bare.Touched(), 0) << "style " << s;
    }
}

TEST(FrameStyles, ThicknessMatchesWhatEachStyleMovesIn) {
    for (int s = fsNone; s <= fsPopup; ++s) {
        TBareCanvas bare(20, 20);
        const auto style = static_cast<TFrameStyle>(s);
        // Every style moves each edge in by its thickness; for example, a two-pixel style turns
        // {2, 3, 17, 15} into {4, 5, 15, 13}.
        const int t = FrameThickness(style);
        EXPECT_EQ(DrawStyledFrame(bare.canvas, {2, 3, 17, 15}, style),
                  (TRect{2 + t, 3 + t, 17 - t, 15 - t}));
    }
}

TEST(SideLines, TheRightAndBottomLinesWinTheirCorners) {
    TBareCanvas bare(4, 3);
    // Shadow on the left and top, highlight on the right and bottom, each one pixel wide. {0, 0,
    // 4, 3} moves in to {1, 1, 3, 2}, and the picture shows the highlight on the top-right and
    // bottom-left corners.
    EXPECT_EQ(DrawSideLines(bare.canvas, {0, 0, 4, 3}, clBtnShadow, clBtnHighlight, AllSides),
              (TRect{1, 1, 3, 2}));
    test::ExpectPicture(bare.surface, {0, 0, 4, 3}, {"SSSH", "S..H", "HHHH"}, Legend,
                        test::DistinctColors());
    // The pen keeps the second colour, even when no line of that colour was drawn.
    TBareCanvas left(4, 3);
    DrawSideLines(left.canvas, {0, 0, 4, 3}, clBtnShadow, clBtnHighlight, Left);
    EXPECT_EQ(left.canvas.Pen().Color(), clBtnHighlight);
}

TEST(SideLines, RepeatDrawsNestedRings) {
    TBareCanvas bare(7, 7);
    bare.canvas.Pen().SetWidth(3);
    // Three passes each move in by one pixel, taking {0, 0, 7, 7} to {3, 3, 4, 4}. They draw three
    // rings that leave only the centre pixel (3, 3) untouched, and the pen width of 3 set above
    // ends as 1.
    EXPECT_EQ(RepeatSideLines(bare.canvas, {0, 0, 7, 7}, clBtnShadow, clBtnHighlight, 3, AllSides),
              (TRect{3, 3, 4, 4}));
    EXPECT_EQ(bare.canvas.Pen().Width(), 1);
    test::ExpectPicture(
        bare.surface, {0, 0, 7, 7},
        {"SSSSSSH", "SSSSSHH", "SSSSHHH", "SSS.HHH", "SSHHHHH", "SHHHHHH", "HHHHHHH"}, Legend,
        test::DistinctColors());
}

TEST(SideLines, RepeatWithNoPassesOnlySetsThePenWidth) {
    // Zero, negative and INT_MIN passes return the rectangle whole and draw nothing, yet still
    // reset a pen width of 4 to 1.
    for (int passes : {0, -1, INT_MIN}) {
        TBareCanvas bare(7, 6);
        bare.canvas.Pen().SetWidth(4);
        EXPECT_EQ(RepeatSideLines(bare.canvas, {0, 0, 7, 6}, clBtnShadow, clBtnHighlight, passes,
                                  AllSides),
                  (TRect{0, 0, 7, 6}));
        EXPECT_EQ(bare.canvas.Pen().Width(), 1);
        EXPECT_EQ(bare.Touched(), 0);
    }
}

TEST(FrameStyles, PenIsLeftInTheLastColourItWasGiven) {
    // Each style leaves the pen in the colour of its last line. fsNone draws nothing, so the red
    // set beforehand stays.
    const struct {
        TFrameStyle style;
        TColor pen;
    } cases[] = {{fsStatus, clBtnHighlight}, {fsGroove, clBtnShadow},   {fsBump, clBtnHighlight},
                 {fsLowered, cl3DLight},     {fsButtonUp, clBtnShadow}, {fsNone, clRed}};
    for (const auto& c : cases) {
        TBareCanvas bare(7, 6);
        bare.canvas.Pen().SetColor(clRed);
        DrawStyledFrame(bare.canvas, {0, 0, 7, 6}, c.style);
        EXPECT_EQ(bare.canvas.Pen().Color(), c.pen) << int(c.style);
    }
}

// A frame larger than the surface draws what falls on it, and nothing else.
TEST(FrameStyles, FrameBeyondTheSurfaceIsClipped) {
    TBareCanvas bare(7, 6);
    // fsStatus moves in by 1 to {-999999999, 2, 999999999, 3}. Only the top line on row 1 and the
    // bottom line on row 3 land on the surface; the side columns lie far off it.
    EXPECT_EQ(DrawStyledFrame(bare.canvas, {-1000000000, 1, 1000000000, 4}, fsStatus),
              (TRect{-999999999, 2, 999999999, 3}));
    test::ExpectPicture(bare.surface, {0, 0, 7, 6},
                        {".......", "SSSSSSS", ".......", "HHHHHHH", ".......", "......."}, Legend,
                        test::DistinctColors());
}

// Rectangles are not validated: empty, inverted and far-off ones are drawn by the same
// rules, and the edges they return saturate instead of wrapping around.
TEST(FrameStyles, BadRectanglesNeitherCrashNorWrap) {
    // Expected inner rectangles for thickness 1 and 2. Empty and inverted rectangles just move in
    // further, so {3, 3, 3, 3} becomes {4, 4, 2, 2}. Edges stop at INT_MAX and INT_MIN, so the
    // fully inverted extreme stays put, and a left edge of INT_MAX - 1 moved in by 2 stops at
    // INT_MAX.
    const struct {
        TRect bounds;
        TRect thin;  // moved in by 1
        TRect thick; // moved in by 2
    } cases[] = {
        {{3, 3, 3, 3}, {4, 4, 2, 2}, {5, 5, 1, 1}},
        {{5, 4, 1, 1}, {6, 5, 0, 0}, {7, 6, -1, -1}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {INT_MIN + 1, INT_MIN + 1, INT_MAX - 1, INT_MAX - 1},
         {INT_MIN + 2, INT_MIN + 2, INT_MAX - 2, INT_MAX - 2}},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
        {{INT_MAX - 1, 0, INT_MAX, 6}, {INT_MAX, 1, INT_MAX - 1, 5}, {INT_MAX, 2, INT_MAX - 2, 4}},
    };
    // Every case is drawn with every style; only the returned rectangle is checked, picked by
    // FrameThickness.
    for (const auto& c : cases)
        for (int s = fsNone; s <= fsPopup; ++s) {
            const auto style = static_cast<TFrameStyle>(s);
            const int t = FrameThickness(style);
            TBareCanvas bare(7, 6);
            EXPECT_EQ(DrawStyledFrame(bare.canvas, c.bounds, style), t == 0   ? c.bounds
                                                                     : t == 1 ? c.thin
                                                                              : c.thick)
                << "style " << s << " on (" << c.bounds.Left << ", " << c.bounds.Top << ")";
        }
}

TEST(FrameStyles, EmptyRectangleSetsNoPixelOfTheLineStyles) {
    // Only the one-pixel line styles are tried on the empty rectangle.
    for (TFrameStyle style : {fsFlat, fsStatus, fsPopup}) {
        TBareCanvas bare(7, 6);
        DrawStyledFrameSides(bare.canvas, {3, 3, 3, 3}, style, AllSides);
        // Each line starts and ends at the same point; the right and bottom lines run
        // from (2, 3) to (2, 3) and from (3, 2) to (3, 2): nothing is set.
        EXPECT_EQ(bare.Touched(), 0) << int(style);
    }
}

} // namespace
} // namespace kelvane
