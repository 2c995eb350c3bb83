// Painting one gauge of the window (303 × 21 at its place in the 370 × 82 client area)
// in each look, against a plain fill of the same rectangle.
#include "gauges/ResourceStatus.h"
#include "platform/VirtualClock.h"
#include "platform/canvas/SurfaceHost.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvane;

// A provider that reports a fixed free percentage and a fixed memory status.
class TFixedSystem : public ISystemOperations {
public:
    TModuleHandle LoadLibrary(const std::string&) override { return this; }
    TProcAddress GetProcAddress(TModuleHandle, const std::string&) override {
        return reinterpret_cast<TProcAddress>(&Entry);
    }
    void FreeLibrary(TModuleHandle) override {}
    void GlobalMemoryStatus(TMemoryStatus& status) override { status = {4ull << 30, 1ull << 30}; }

private:
    static std::int32_t Entry(std::int32_t) { return 57; }
};

// The window's client area with one gauge where the first one sits.
struct TWindowGauge {
    TVirtualClock clock;
    TFixedSystem os;
    TSurfaceHost host{nullptr};
    TResourceStatus* gauge;

    explicit TWindowGauge(TBarStyle bar, TDisplayStyle display = dsBar) {
        SetEventLoop(&clock);
        SetSystemOperations(&os);
        host.SetColor(clBtnFace);
        host.SetBounds(0, 0, 370, 82);
        gauge = new TResourceStatus(&host);
        gauge->SetParent(&host);
        gauge->SetBounds(63, 4, 303, 21);
        gauge->SetBarStyle(bar);
        gauge->SetDisplayStyle(display);
        gauge->SetShowPercent(bar == bsTraditional);
        gauge->SetResourceType(display == dsText ? rtMemory : rtUser);
        host.ProcessPaints(); // faces and glyphs are cached before timing
    }
    ~TWindowGauge() {
        delete gauge;
        SetSystemOperations(nullptr);
        SetEventLoop(nullptr);
    }
};

void Paint(benchmark::State& state, TWindowGauge& w) {
    for (auto _ : state) {
        w.host.RepaintControl(*w.gauge);
        benchmark::DoNotOptimize(w.host.Surface().Data());
    }
    state.SetItemsProcessed(state.iterations() * 303 * 21);
}

void BM_GaugePaintTraditional(benchmark::State& state) {
    TWindowGauge w(bsTraditional);
    Paint(state, w);
}
BENCHMARK(BM_GaugePaintTraditional);

void BM_GaugePaintLED(benchmark::State& state) {
    TWindowGauge w(bsLED);
    Paint(state, w);
}
BENCHMARK(BM_GaugePaintLED);

void BM_GaugePaintText(benchmark::State& state) {
    TWindowGauge w(bsTraditional, dsText);
    Paint(state, w);
}
BENCHMARK(BM_GaugePaintText);

// The floor: one fill of the gauge's rectangle on the same canvas.
void BM_FillRectGaugeArea(benchmark::State& state) {
    TWindowGauge w(bsTraditional);
    TCanvas& canvas = *w.host.SurfaceCanvas();
    canvas.SetOrigin({63, 4});
    canvas.Brush().SetColor(clBtnFace);
    for (auto _ : state) {
        canvas.FillRect(Rect(0, 0, 303, 21));
        benchmark::DoNotOptimize(w.host.Surface().Data());
    }
    state.SetItemsProcessed(state.iterations() * 303 * 21);
}
BENCHMARK(BM_FillRectGaugeArea);

} // namespace

BENCHMARK_MAIN();
