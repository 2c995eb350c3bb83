/*
 * Checks LineTo: it sets every pixel from the pen position up to, but not including, the end
 * point, and then leaves the pen at the end. Further tests cover the rounding of half steps in all
 * octants, clear and inside-frame pens, wide pens drawn as a square around each point, clipping
 * that sets the same pixels as the whole line would, and extreme coordinates, origins and pen
 * widths that must not overflow. InkOf collects every non-white pixel of a surface, so each test
 * compares the exact set that was drawn.
 */
#include "platform/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// Surface pixel values for opaque white, the starting colour, and opaque black, the default pen.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

using TPixels = std::set<std::pair<int, int>>;

TPixels InkOf(const TSurface& s) {
    TPixels ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) != kWhite)
                ink.insert({x, y});
    return ink;
}

struct LineCase {
    const char* name;
    TPoint to;
    TPixels expected; // from (4, 4); the end point never among them
};

class CanvasLineTest : public ::testing::TestWithParam<LineCase> {};

// All eight octants from the centre of a 9 × 9 surface, plus the four axis directions.
// A half step rounds toward the start's row (or column), as the error-term walk does.
INSTANTIATE_TEST_SUITE_P(
    Octants, CanvasLineTest,
    ::testing::Values(LineCase{"ShallowRightDown", {8, 6}, {{4, 4}, {5, 4}, {6, 5}, {7, 5}}},
                      LineCase{"SteepRightDown", {6, 8}, {{4, 4}, {4, 5}, {5, 6}, {5, 7}}},
                      LineCase{"SteepLeftDown", {2, 8}, {{4, 4}, {4, 5}, {3, 6}, {3, 7}}},
                      LineCase{"ShallowLeftDown", {0, 6}, {{4, 4}, {3, 4}, {2, 5}, {1, 5}}},
                      LineCase{"ShallowLeftUp", {0, 2}, {{4, 4}, {3, 4}, {2, 3}, {1, 3}}},
                      LineCase{"SteepLeftUp", {2, 0}, {{4, 4}, {4, 3}, {3, 2}, {3, 1}}},
                      LineCase{"SteepRightUp", {6, 0}, {{4, 4}, {4, 3}, {5, 2}, {5, 1}}},
                      LineCase{"ShallowRightUp", {8, 2}, {{4, 4}, {5, 4}, {6, 3}, {7, 3}}},
                      LineCase{"Diagonal", {8, 8}, {{4, 4}, {5, 5}, {6, 6}, {7, 7}}},
                      LineCase{"Right", {8, 4}, {{4, 4}, {5, 4}, {6, 4}, {7, 4}}},
                      LineCase{"Left", {1, 4}, {{4, 4}, {3, 4}, {2, 4}}},
                      LineCase{"Down", {4, 6}, {{4, 4}, {4, 5}}},
                      LineCase{"Up", {4, 0}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}}},
                      LineCase{"SamePoint", {4, 4}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CanvasLineTest, SetsEveryPixelUpToButNotIncludingTheEnd) {
    TSurface surface(9, 9);
    TCanvas canvas(surface, ClassicColors());
    canvas.MoveTo(4, 4);
    canvas.LineTo(GetParam().to.X, GetParam().to.Y);
    EXPECT_EQ(InkOf(surface), GetParam().expected);
    // The pen moves to the end point even though that pixel is not drawn.
    EXPECT_EQ(canvas.PenPos(), GetParam().to);
    for (auto [x, y] : GetParam().expected)
        EXPECT_EQ(surface.Pixel(x, y), kBlack);
}

TEST(CanvasLine, FollowsTheNearestRowAlongALongShallowSlope) {
    TSurface surface(9, 4);
    TCanvas canvas(surface, ClassicColors());
    canvas.MoveTo(0, 0);
    canvas.LineTo(8, 3); // y = 3x/8: 0, .375, .75, 1.125, 1.5, 1.875, 2.25, 2.625
    // At x = 4 the exact y is 1.5, a half step, so it stays on row 1; 0.75 rounds to 1, 1.875 to 2
    // and 2.625 to 3.
    EXPECT_EQ(InkOf(surface), (TPixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}}));
}

TEST(CanvasLine, ClearPenDrawsNothingButMovesThePen) {
    TSurface surface(9, 9);
    TCanvas canvas(surface, ClassicColors());
    canvas.Pen().SetStyle(psClear);
    canvas.MoveTo(0, 0);
    // A clear pen leaves the surface untouched.
    canvas.LineTo(8, 5);
    EXPECT_TRUE(InkOf(surface).empty());
    EXPECT_EQ(canvas.PenPos(), (TPoint{8, 5}));
}

TEST(CanvasLine, InsideFramePenOfWidthOneDrawsLikeSolid) {
    TSurface solid(9, 9), inside(9, 9);
    TCanvas a(solid, ClassicColors()), b(inside, ClassicColors());
    b.Pen().SetStyle(psInsideFrame);
    for (TCanvas* c : {&a, &b}) {
        c->MoveTo(1, 1);
        c->LineTo(7, 4);
        // The second segment starts at (7, 4), the pixel the first one leaves out, so the joint is
        // drawn once.
        c->LineTo(7, 8);
    }
    EXPECT_EQ(InkOf(solid), InkOf(inside));
    EXPECT_FALSE(InkOf(solid).empty());
}

TEST(CanvasLine, WidePenDrawsASquareAroundEachPoint) {
    TSurface surface(9, 9);
    TCanvas canvas(surface, ClassicColors());
    canvas.Pen().SetWidth(3);
    canvas.MoveTo(2, 4);
    canvas.LineTo(6, 4); // points 2..5, each with a 3 × 3 square centred on it
    TPixels expected;
    for (int y = 3; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x)
            expected.insert({x, y});
    // Points 2 to 5, each widened by one on every side, cover columns 1 to 6 and rows 3 to 5.
    EXPECT_EQ(InkOf(surface), expected);
}

// A line whose start lies far outside the surface must set exactly the pixels that the
// same line sets where the whole of it is visible.
TEST(CanvasLine, ClippedLineMatchesTheUnclippedOne) {
    const std::vector<std::pair<TPoint, TPoint>> lines = {
        {{-150, -60}, {160, 64}}, {{170, -60}, {-140, 75}}, {{-20, 95}, {31, -99}}, {{33, -99}, {-5, 95}}};
    for (auto [from, to] : lines) {
        // Each line is drawn on a surface big enough to hold all of it and on a small one it only
        // crosses.
        TSurface whole(400, 200), part(40, 30);
        TCanvas big(whole, ClassicColors()), small(part, ClassicColors());
        // Both origins put logical (0, 0) at the centre, so the big surface shows logical
        // -200..199 by -100..99, which holds every end point.
        big.SetOrigin({200, 100});
        small.SetOrigin({20, 15});
        for (TCanvas* c : {&big, &small}) {
            c->MoveTo(from.X, from.Y);
            c->LineTo(to.X, to.Y);
        }
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // Small pixel (x, y) is logical (x - 20, y - 15), which sits at (x - 20 + 200, y -
                // 15 + 100) on the big surface.
                ASSERT_EQ(part.Pixel(x, y), whole.Pixel(x - 20 + 200, y - 15 + 100))
                    << "line (" << from.X << "," << from.Y << ")-(" << to.X << "," << to.Y << ") at " << x << "," << y;
                inked += part.Pixel(x, y) == kBlack;
            }
        // Each line must ink some pixel of the small surface, so the comparison is not trivially
        // met by two blank surfaces.
        EXPECT_GT(inked, 0);
    }
}

TEST(CanvasLine, ExtremeCoordinatesDrawOnlyTheVisiblePart) {
    TSurface surface(9, 7);
    TCanvas canvas(surface, ClassicColors());
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX); // the exact diagonal through (0, 0)
    canvas.MoveTo(INT_MIN, 6);
    // The excluded end points lie far off the surface, so the bottom row is drawn across the whole
    // width.
    canvas.LineTo(INT_MAX, 6);
    canvas.MoveTo(8, INT_MAX);
    // The same holds for column 8, drawn upward through every row.
    canvas.LineTo(8, INT_MIN);
    TPixels expected;
    for (int i = 0; i < 7; ++i)
        expected.insert({i, i});
    for (int x = 0; x < 9; ++x)
        expected.insert({x, 6});
    for (int y = 0; y < 7; ++y)
        expected.insert({8, y});
    EXPECT_EQ(InkOf(surface), expected);
}

TEST(CanvasLine, HugePenAndOriginStayInsideTheSurface) {
    TSurface surface(9, 7);
    TCanvas canvas(surface, ClassicColors());
    // Logical INT_MIN plus origin INT_MAX is -1, and INT_MAX plus INT_MIN is -1 as well, so the
    // line starts at surface (-1, -1).
    canvas.SetOrigin({INT_MAX, INT_MIN});
    canvas.Pen().SetWidth(INT_MAX);
    canvas.MoveTo(INT_MIN, INT_MAX);
    canvas.LineTo(INT_MIN + 3, INT_MAX - 1000000); // the square covers the whole surface
    // The INT_MAX-wide square must be cut to the surface without overflow, inking all 63 pixels.
    EXPECT_EQ(InkOf(surface).size(), 9u * 7u);
}

} // namespace
} // namespace kelvane
