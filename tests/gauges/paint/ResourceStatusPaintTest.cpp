// The gauge's three looks: text, traditional bar and LED bar.
#include "gauges/ResourceStatus.h"

#include "PaintFixture.h"

#include <clocale>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using test::AllOf;

// The window gauge's frame (fsStatus on (1, 1, 302, 20) in clBtnFace), inside unchecked.
std::vector<std::string> FrameOnly() {
    // Rows are built in order: face everywhere, the inside blanked to '.', then shadow on the top
    // and left edges, then highlight on the right and bottom, so the shared corners (301, 1) and
    // (1, 19) end up as highlight.
    std::vector<std::string> rows(21, std::string(303, 'F'));
    // Rows 2..18 and columns 2..300 (299 columns) are the inner rectangle (2, 2, 301, 19), which
    // each test checks by its own rules.
    for (int y = 2; y < 19; ++y)
        rows[y].replace(2, 299, 299, '.');
    for (int x = 1; x <= 300; ++x)
        rows[1][x] = 'S';
    for (int y = 1; y <= 18; ++y)
        rows[y][1] = 'S';
    for (int y = 1; y <= 19; ++y)
        rows[y][301] = 'H';
    for (int x = 1; x <= 301; ++x)
        rows[19][x] = 'H';
    return rows;
}
const test::TPictureLegend FrameLegend = {
    {'F', clBtnFace}, {'S', clBtnShadow}, {'H', clBtnHighlight}};

class ResourceStatusPaint : public test::PaintHostFixture {
protected:
    // The C numeric locale fixes the thousands separator to a comma, so captions such as
    // "1,048,576 KB" do not depend on the machine running the tests.
    ResourceStatusPaint() { std::setlocale(LC_NUMERIC, "C"); }
};

// Only one of percent and freeKB is used: percent for rtSystem, freeKB for rtMemory.
struct TTextCase {
    const char* name;
    TResourceType type;
    std::int32_t percent;
    std::uint64_t freeKB;
    const char* caption;
};

class TextLook : public ResourceStatusPaint, public ::testing::WithParamInterface<TTextCase> {};

// The text look sets the caption to the figure, without a repaint request, and paints
// exactly as a plain pane with that caption.
TEST_P(TextLook, ShowsTheFigureAsAPaneCaption) {
    const TTextCase& c = GetParam();
    auto* gauge = WindowGauge();
    gauge->SetDisplayStyle(dsText);
    // The total is 4 × free + 4 KB, always above the free amount; the expected caption is the free
    // amount alone.
    if (c.type == rtMemory)
        SampleMemory(*gauge, c.freeKB, 4 * c.freeKB + 4);
    else
        Sample(*gauge, c.percent);
    host.ProcessPaints();

    // The gauge was painted once by ProcessPaints; this second paint is the one compared, and the
    // empty invalid rectangle afterwards shows that setting the caption while painting queued no
    // further paint.
    PaintAfresh(*gauge);
    EXPECT_EQ(gauge->Caption(), c.caption);
    EXPECT_TRUE(host.InvalidRect().IsEmpty()) << "painting asked for another paint";
    const TSurface painted = Surface();

    // The pane is added after the gauge is measured, so repainting it on a fresh surface gives a
    // reference for every pixel of the same 303 × 21 area.
    auto* pane = Add<TCustomStatusPane>(303, 21);
    pane->SetCaption(c.caption);
    PaintAfresh(*pane);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 303; ++x)
            ASSERT_EQ(painted.Pixel(x, y), Surface().Pixel(x, y)) << "(" << x << ", " << y << ")";
    // Without this check, a gauge and a pane that both painted no text would still match.
    EXPECT_GT(test::CountOf(painted, {2, 2, 301, 19}, clBlack), 20) << "no text was written";
}

// For -3 the sample is formatted unsigned: 2^32 - 3 = 4294967293.
INSTANTIATE_TEST_SUITE_P(
    Figures, TextLook,
    ::testing::Values(TTextCase{"memory_millions", rtMemory, 0, 1048576, "1,048,576 KB"},
                      TTextCase{"memory_hundreds", rtMemory, 0, 999, "999 KB"},
                      TTextCase{"memory_thousand", rtMemory, 0, 1000, "1,000 KB"},
                      TTextCase{"system_percent", rtSystem, 7, 0, "7%"},
                      TTextCase{"system_full", rtSystem, 100, 0, "100%"},
                      TTextCase{"system_negative", rtSystem, -3, 0, "4294967293%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceStatusPaint, TraditionalBarInsideTheWindowFrame) {
    auto* gauge = WindowGauge();
    gauge->SetShowPercent(true);
    Sample(*gauge, 50);
    PaintAfresh(*gauge);
    ExpectArea({0, 0, 303, 21}, FrameOnly(), FrameLegend);
    // 50 % of 299 columns fills 150 (the even neighbour of 149.5): columns 2 .. 151.
    const TRect fill{2, 2, 152, 19}, empty{152, 2, 301, 19};
    // Rows 2 and 3 lie above the percentage text, so they show pure fill on the left and pure face
    // on the right of column 152.
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 152, 4}, clHighlight));
    EXPECT_TRUE(AllOf(Surface(), {152, 2, 301, 4}, clBtnFace));
    // Each side holds only the two colours: the text is drawn in face over the fill and in
    // highlight over the empty part.
    EXPECT_EQ(test::CountOf(Surface(), fill, clHighlight) + test::CountOf(Surface(), fill, clBtnFace),
              150 * 17);
    EXPECT_EQ(test::CountOf(Surface(), empty, clHighlight) + test::CountOf(Surface(), empty, clBtnFace),
              149 * 17);
    EXPECT_GT(test::CountOf(Surface(), fill, clBtnFace), 10);    // text over the fill
    EXPECT_GT(test::CountOf(Surface(), empty, clHighlight), 10); // text over the empty part
    // The bar look leaves the caption empty; only the text look sets it.
    EXPECT_EQ(gauge->Caption(), "");
}

// The gauge hands its percentage over as 16 bits: out-of-range samples wrap there, and
// every value of 100 and over fills the bar.
TEST_F(ResourceStatusPaint, TraditionalBarTakesTheLow16BitsOfThePercentage) {
    // Filled columns are the low 16 bits of the percentage scaled to 299 and capped at 299: 25
    // gives 74.75, which becomes 75; 65536 + 30 keeps 30, giving 89.7, which becomes 90; 65536
    // keeps 0; -5 keeps 65531, which fills the bar.
    const struct {
        std::int32_t percent;
        int filled;
    } cases[] = {{0, 0}, {25, 75}, {100, 299}, {250, 299}, {-5, 299}, {65536 + 30, 90}, {65536, 0}};
    auto* gauge = WindowGauge();
    for (const auto& c : cases) {
        Sample(*gauge, c.percent);
        PaintAfresh(*gauge);
        // Row 10 alone measures the filled width. The next check needs every row of that width in
        // the highlight colour, so no percentage text is drawn over it.
        EXPECT_EQ(test::CountOf(Surface(), {2, 10, 301, 11}, clHighlight), c.filled) << c.percent;
        EXPECT_TRUE(AllOf(Surface(), {2, 2, 2 + c.filled, 19}, clHighlight)) << c.percent;
    }
}

// The inside (2, 2, 301, 19) is 299 × 17. A one-pixel ring leaves 297 × 15 from (3, 3). Fifteen
// segments of 19 take 285, leaving margins of 6 on each side. A segment starting at left keeps a
// back-colour column at left and lights columns left + 1 .. left + 17 on rows 4..16. 99 % of 15 is
// 14.85, and it lights 14, so the count is rounded down.
TEST_F(ResourceStatusPaint, LedLookRingsTheInsideThenLaysOutSegments) {
    auto* gauge = WindowGauge();
    gauge->SetBarStyle(bsLED);
    gauge->SetBackColor(clYellow);
    Sample(*gauge, 99);
    PaintAfresh(*gauge);
    ExpectArea({0, 0, 303, 21}, FrameOnly(), FrameLegend);
    // The ring along (2, 2, 301, 19).
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 301, 3}, clYellow));
    EXPECT_TRUE(AllOf(Surface(), {2, 18, 301, 19}, clYellow));
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 3, 19}, clYellow));
    EXPECT_TRUE(AllOf(Surface(), {300, 2, 301, 19}, clYellow));
    // Inside it 297 pixels: 15 segments of 19 after a margin of 6; 99 % lights 14.
    EXPECT_TRUE(AllOf(Surface(), {3, 3, 9, 18}, clYellow));
    for (int k = 1; k <= 15; ++k) {
        const int left = 9 + (k - 1) * 19;
        EXPECT_TRUE(
            AllOf(Surface(), {left + 1, 4, left + 18, 17}, k <= 14 ? clHighlight : clYellow))
            << k;
        EXPECT_TRUE(AllOf(Surface(), {left, 3, left + 1, 18}, clYellow)) << k;
    }
    EXPECT_EQ(test::CountOf(Surface(), {3, 3, 300, 18}, clHighlight), 14 * 17 * 13);
}

// With no segments to lay out, nothing is lit even at 100 %, and the whole inside, ring included,
// is the back colour.
TEST_F(ResourceStatusPaint, LedLookWithoutRoomForSegmentsShowsOnlyTheBackColour) {
    auto* gauge = WindowGauge();
    gauge->SetBarStyle(bsLED);
    gauge->SetBackColor(clYellow);
    gauge->SetNumSegments(0); // outside 1..100, but the accessor takes it
    Sample(*gauge, 100);
    PaintAfresh(*gauge);
    EXPECT_TRUE(AllOf(Surface(), {2, 2, 301, 19}, clYellow));
}

// Bad sizes and percentages are painted by the same rules, inside the gauge only.
TEST_F(ResourceStatusPaint, BadInputStaysInsideTheGauge) {
    const struct {
        TDisplayStyle display;
        TBarStyle bar;
        TOrientation orientation;
    } looks[] = {{dsText, bsTraditional, orHorizontal},
                 {dsBar, bsTraditional, orHorizontal},
                 {dsBar, bsTraditional, orVertical},
                 {dsBar, bsLED, orHorizontal},
                 {dsBar, bsLED, orVertical}};
    const struct {
        int width, height;
        TBorderWidth border;
    } sizes[] = {{100, 20, 2147483647}, {100, 20, 15}, {100, 20, 9},
                 {100, 20, 8},          {3, 3, 1},     {0, 0, 1},
                 {100, 20, 0}};
    for (const auto& look : looks)
        for (const auto& size : sizes)
            for (std::int32_t percent : {-5, 250, 2147483647}) {
                auto* gauge = Add<TResourceStatus>(size.width, size.height);
                // The gauge is moved to (10, 10), so spills to the left and above are caught as
                // well as those to the right and below.
                gauge->SetBounds(10, 10, size.width, size.height);
                gauge->SetDisplayStyle(look.display);
                gauge->SetBarStyle(look.bar);
                gauge->SetOrientation(look.orientation);
                gauge->SetShowPercent(true);
                gauge->SetBorderWidth(size.border);
                Sample(*gauge, percent);
                PaintAfresh(*gauge);
                int outside = 0;
                for (int y = 0; y < Surface().Height(); ++y)
                    for (int x = 0; x < Surface().Width(); ++x)
                        if (!(x >= 10 && x < 10 + size.width && y >= 10 && y < 10 + size.height))
                            outside += Surface().Pixel(x, y) != test::UntouchedArgb;
                EXPECT_EQ(outside, 0)
                    << int(look.display) << int(look.bar) << " border " << size.border;
                // Each gauge is deleted before the next is added, so the host holds one at a time.
                delete gauge;
            }
}

// The three looks at the window's size, one under the other, written as a PNG to look at.
TEST_F(ResourceStatusPaint, ThreeLooksPicture) {
    // The host is cut to the three gauges, stacked at tops 0, 25 and 50, so the picture holds
    // nothing else.
    host.SetBounds(0, 0, 303, 71);
    auto* text = WindowGauge();
    text->SetDisplayStyle(dsText);
    SampleMemory(*text, 1048576, 4194304);
    auto* bar = WindowGauge();
    bar->SetTop(25);
    bar->SetShowPercent(true);
    Sample(*bar, 50);
    auto* led = WindowGauge();
    led->SetTop(50);
    led->SetBarStyle(bsLED);
    Sample(*led, 64);
    host.Repaint();

    EXPECT_EQ(text->Caption(), "1,048,576 KB");
    // The offsets follow the tops: the bar's inside starts at row 27 and the LED's lit rows start
    // at 53. 64 % of 15 segments is 9.6, which lights 9, each 17 × 13.
    EXPECT_GT(test::CountOf(Surface(), {2, 2, 301, 19}, clBlack), 20);
    EXPECT_GT(test::CountOf(Surface(), {2, 27, 152, 44}, clBtnFace), 10);
    EXPECT_GT(test::CountOf(Surface(), {152, 27, 301, 44}, clHighlight), 10);
    EXPECT_EQ(test::CountOf(Surface(), {3, 53, 300, 68}, clHighlight), 9 * 17 * 13);
    // The PNG is written for a person to look at; it is not compared with anything.
    const std::string path = (test::TestOutputDir() / "gauge-looks.png").string();
    EXPECT_TRUE(test::SaveArea(Surface(), {0, 0, 303, 71}, path)) << path;
    std::printf("three looks written to %s\n", path.c_str());
}

} // namespace
} // namespace kelvane
