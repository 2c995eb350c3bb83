// The canvas operations a gauge repaint is made of, on a surface the size of the window.
#include "platform/canvas/Canvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvane;

// The origin shift lets the benchmarks draw in gauge coordinates: Rect(0, 0, 303, 21) covers the
// first gauge's whole area.
struct TWindowCanvas {
    TSurface surface{370, 82};
    TCanvas canvas{surface, ClassicColors()};
    TWindowCanvas() { canvas.SetOrigin({63, 4}); } // the first gauge's top-left
};

void BM_FillRectGauge(benchmark::State& state) {
    TWindowCanvas w;
    w.canvas.Brush().SetColor(clBtnFace);
    for (auto _ : state) {
        w.canvas.FillRect(Rect(0, 0, 303, 21));
        benchmark::DoNotOptimize(w.surface.Data());
    }
    // Items are pixels: 303 × 21 = 6363 per fill, so the report reads as pixel throughput.
    state.SetItemsProcessed(state.iterations() * 303 * 21);
}
BENCHMARK(BM_FillRectGauge);

void BM_TextRectPercent(benchmark::State& state) {
    TWindowCanvas w;
    w.canvas.SetTextAlign(TA_CENTER);
    w.canvas.Brush().SetColor(clHighlight);
    w.canvas.Font().SetColor(clBtnFace);
    w.canvas.TextRect(Rect(2, 2, 287, 19), 150, 4, "95%"); // faces and glyphs cached first
    for (auto _ : state) {
        w.canvas.TextRect(Rect(2, 2, 287, 19), 150, 4, "95%");
        benchmark::DoNotOptimize(w.surface.Data());
    }
}
BENCHMARK(BM_TextRectPercent);

void BM_TextHeight(benchmark::State& state) {
    TWindowCanvas w;
    // Nothing is drawn; only the measurement is timed, its result kept from being optimized away.
    for (auto _ : state)
        benchmark::DoNotOptimize(w.canvas.TextHeight("X"));
}
BENCHMARK(BM_TextHeight);

void BM_RectangleOutline(benchmark::State& state) {
    TWindowCanvas w;
    // bsClear leaves the inside unfilled, so only the outline is timed.
    w.canvas.Brush().SetStyle(bsClear);
    w.canvas.Pen().SetColor(clBtnFace);
    for (auto _ : state) {
        w.canvas.Rectangle(2, 2, 301, 19);
        benchmark::DoNotOptimize(w.surface.Data());
    }
}
BENCHMARK(BM_RectangleOutline);

void BM_FrameLines(benchmark::State& state) {
    // The four lines of a one-pixel status frame.
    TWindowCanvas w;
    for (auto _ : state) {
        // The pen colours are set inside the loop, as each repaint sets them again.
        w.canvas.Pen().SetColor(clBtnShadow);
        w.canvas.MoveTo(1, 1);
        w.canvas.LineTo(1, 20);
        w.canvas.MoveTo(1, 1);
        w.canvas.LineTo(302, 1);
        w.canvas.Pen().SetColor(clBtnHighlight);
        w.canvas.MoveTo(301, 1);
        w.canvas.LineTo(301, 20);
        w.canvas.MoveTo(1, 19);
        w.canvas.LineTo(302, 19);
        benchmark::DoNotOptimize(w.surface.Data());
    }
}
BENCHMARK(BM_FrameLines);

} // namespace

BENCHMARK_MAIN();
