// The gauge's three looks on a surface of 2 and 3 device pixels per logical pixel:
// frames, fills and segments are the factor-1 picture magnified; the text is drawn at
// the device size, so its columns are not magnified copies.
#include "PaintFixture.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <set>

namespace kelvane {
namespace {

class ScaledLooks : public test::PaintHostFixture {
protected:
    ScaledLooks() { std::setlocale(LC_NUMERIC, "C"); }
};

struct TLookCase {
    const char* name;
    TDisplayStyle display;
    TBarStyle bar;
    bool hasText;
};

// The logical columns of rect where any row differs from the rect's top row: the ink.
std::pair<int, int> InkColumns(const TSurface& s, const TRect& rect) {
    int first = INT_MAX, last = INT_MIN;
    for (int x = rect.Left; x < rect.Right; ++x)
        for (int y = rect.Top + 1; y < rect.Bottom; ++y)
            if (s.Pixel(x, y) != s.Pixel(x, rect.Top)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(ScaledLooks, OnlyTheTextIsNotMagnified) {
    const TLookCase looks[] = {{"text", dsText, bsTraditional, true},
                               {"bar", dsBar, bsTraditional, true},
                               {"led", dsBar, bsLED, false}};
    for (const TLookCase& look : looks) {
        host.SetSurfaceScale(1);
        auto* gauge = WindowGauge();
        gauge->SetDisplayStyle(look.display);
        gauge->SetBarStyle(look.bar);
        gauge->SetShowPercent(true);
        Sample(*gauge, 50);
        host.ProcessPaints();
        const TSurface one = Surface();
        // The text's columns with room for a wider face; none without text.
        const TRect inner{2, 2, 301, 19};
        auto [first, last] = InkColumns(one, inner);
        if (look.hasText) {
            ASSERT_LE(first, last) << look.name;
            first = std::max(first - 8, inner.Left);
            last = std::min(last + 8, inner.Right - 1);
        } else {
            first = INT_MAX; // every column must be magnified
        }
        std::set<std::uint32_t> textColours;
        for (int y = inner.Top; y < inner.Bottom; ++y)
            for (int x = first; x <= last; ++x)
                textColours.insert(one.Pixel(x, y));

        for (int s : {2, 3}) {
            host.SetSurfaceScale(s);
            host.ProcessPaints();
            const TSurface& big = Surface();
            ASSERT_EQ(big.Width(), 320 * s);
            int wrong = 0, split = 0;
            for (int y = 0; y < 21 * s; ++y)
                for (int x = 0; x < 303 * s; ++x) {
                    const bool inText = x / s >= first && x / s <= last && y / s >= inner.Top &&
                                        y / s < inner.Bottom;
                    if (!inText)
                        wrong += big.Pixel(x, y) != one.Pixel(x / s, y / s);
                    else {
                        wrong += textColours.count(big.Pixel(x, y)) == 0; // still monochrome
                        split += x % s != 0 && big.Pixel(x, y) != big.Pixel(x - x % s, y);
                    }
                }
            EXPECT_EQ(wrong, 0) << look.name << " at " << s;
            EXPECT_EQ(split > 0, look.hasText) << look.name << " at " << s;
        }
        delete gauge;
    }
}

} // namespace
} // namespace kelvane
