// Shared pieces of the painting tests: a palette that tells every frame colour apart,
// a bare canvas for the free routines, and a surface host for panes and gauges.
#pragma once

#include "gauges/ResourceStatus.h"
#include "gauges/StatusPane.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ColorResolver.h"
#include "platform/canvas/SurfaceHost.h"

#include "support/FakeSystem.h"
#include "support/PixelAssert.h"
#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

namespace kelvane::test {

// Never drawn by the code under test: shows where nothing was painted.
constexpr TColor clUntouched = clFuchsia;
constexpr std::uint32_t UntouchedArgb = 0xFFFF00FFu;

// The classic table, except that the colours it shares between system colours get
// their own values: cl3DLight (else the face grey), cl3DDkShadow and clWindowFrame (else
// the text black) and clGrayText (else the shadow grey). A frame drawn in the wrong one
// of a pair then shows.
inline const TPaletteColorResolver& DistinctColors() {
    static const TPaletteColorResolver colors = [] {
        TPaletteColorResolver c;
        c.SetSystemColor(SystemColorIndex(cl3DLight), 0xFFE0E0E0u);
        c.SetSystemColor(SystemColorIndex(cl3DDkShadow), 0xFF404040u);
        c.SetSystemColor(SystemColorIndex(clWindowFrame), 0xFF202020u);
        c.SetSystemColor(SystemColorIndex(clGrayText), 0xFF707070u);
        return c;
    }();
    return colors;
}

// How many pixels of rect have the colour (resolved through the distinct palette).
inline int CountOf(const TSurface& surface, const TRect& rect, TColor color) {
    const std::uint32_t argb = DistinctColors().Resolve(color);
    int n = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            n += surface.Pixel(x, y) == argb;
    return n;
}

// A surface in clUntouched and a canvas on it, for the free drawing routines.
struct TBareCanvas {
    TSurface surface;
    TCanvas canvas;
    TBareCanvas(int width, int height, const IColorResolver& colors = DistinctColors())
        : surface(width, height, UntouchedArgb), canvas(surface, colors) {}
    // How many pixels of the surface are not clUntouched.
    int Touched() const {
        int n = 0;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                n += surface.Pixel(x, y) != UntouchedArgb;
        return n;
    }
};

// A surface host (clBtnFace) holding panes and gauges, a virtual clock for their poll
// timer and a scripted system for their samples.
struct PaintHostFixture : ::testing::Test {
    TVirtualClockScope clockScope;
    TFakeSystem os;
    TSurfaceHost host{nullptr, DistinctColors()};

    PaintHostFixture() {
        SetSystemOperations(&os);
        os.libraryPresent = true;
        host.SetColor(clBtnFace);
        host.SetBounds(0, 0, 320, 40);
    }
    ~PaintHostFixture() override {
        SetSystemOperations(nullptr);
        TFakeSystem::percentForKind[0] = 0;
    }

    template <typename T> T* Add(int width, int height) {
        auto* control = new T(&host);
        control->SetParent(&host);
        control->SetBounds(0, 0, width, height);
        return control;
    }
    // The window's gauge: 303 × 21, BorderWidth 1, fsStatus.
    TResourceStatus* WindowGauge() { return Add<TResourceStatus>(303, 21); }

    // A system gauge's next sample reads `percent` (any value, as the provider gives it).
    void Sample(TResourceStatus& gauge, std::int32_t percent) {
        TFakeSystem::percentForKind[0] = percent;
        gauge.TimerExpired();
    }
    void SampleMemory(TResourceStatus& gauge, std::uint64_t freeKB, std::uint64_t totalKB) {
        os.memory = {totalKB << 10, freeKB << 10};
        gauge.SetResourceType(rtMemory);
        gauge.TimerExpired();
    }

    // Paints one control afresh on a surface smeared with clUntouched.
    void PaintAfresh(TControl& control) {
        std::fill_n(host.Surface().Data(), host.Surface().Width() * host.Surface().Height(),
                    UntouchedArgb);
        host.RepaintControl(control);
    }
    const TSurface& Surface() const { return host.Surface(); }
    void ExpectArea(const TRect& rect, const std::vector<std::string>& rows,
                    const TPictureLegend& legend,
                    std::source_location where = std::source_location::current()) {
        ExpectPicture(host.Surface(), rect, rows, legend, DistinctColors(), where);
    }
};

// Every pixel of rect has the colour.
inline ::testing::AssertionResult AllOf(const TSurface& surface, const TRect& rect, TColor color,
                                        const IColorResolver& colors = DistinctColors()) {
    const std::uint32_t want = colors.Resolve(color);
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (surface.Pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << HexArgb(surface.Pixel(x, y))
                       << ", not " << HexArgb(want);
    return ::testing::AssertionSuccess();
}

} // namespace kelvane::test
