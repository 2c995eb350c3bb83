// The percentage text of the window's gauge reads on both sides of the bar's end under
// light and dark desktop palettes.
#include "platform/canvas/DesktopPalette.h"

#include "PaintFixture.h"
#include "support/TestPalettes.h"

#include <map>

namespace kelvane {
namespace {

class GaugeContrast : public test::PaintHostFixture {};

// The colours of rect, by how many pixels have each.
std::map<std::uint32_t, int> ColoursIn(const TSurface& surface, const TRect& rect) {
    std::map<std::uint32_t, int> colours;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            ++colours[surface.Pixel(x, y) & 0xFFFFFFu];
    return colours;
}

TEST_F(GaugeContrast, PercentTextReadsOnBothSidesOfTheBarEnd) {
    for (const auto& [name, palette] : test::kTestPalettes) {
        const TPaletteColorResolver colors = SystemColorsFromPalette(palette);
        host.SetColorResolver(colors);
        auto* gauge = WindowGauge();
        gauge->SetBackColor(clBtnFace); // as the window's gauges
        gauge->SetShowPercent(true);
        Sample(*gauge, 50); // "50%" centred on x 150; the bar fills columns 2..151
        host.ProcessPaints();
        const std::uint32_t face = colors.Resolve(clBtnFace) & 0xFFFFFFu;
        const std::uint32_t bar = colors.Resolve(clHighlight) & 0xFFFFFFu;
        const struct {
            TRect area;
            std::uint32_t ground, ink;
        } sides[] = {{{2, 2, 152, 19}, bar, face}, {{152, 2, 301, 19}, face, bar}};
        for (const auto& side : sides) {
            const auto found = ColoursIn(Surface(), side.area);
            // Text pixels on the ground and nothing else; some of each.
            EXPECT_EQ(found.size(), 2u) << name;
            EXPECT_GT(found.count(side.ink) ? found.at(side.ink) : 0, 10) << name;
            EXPECT_GT(found.count(side.ground) ? found.at(side.ground) : 0, 1000) << name;
            EXPECT_GE(ContrastRatio(side.ink, side.ground), kMinTextContrast) << name;
        }
        delete gauge;
    }
    host.SetColorResolver(test::DistinctColors());
}

} // namespace
} // namespace kelvane
