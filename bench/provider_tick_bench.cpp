// One poll tick of the window's three gauges (memory, system resources, GDI) through
// the real operating-system operations: with the provider library built beside the
// program, and with no provider to be found. Ticks come 120 ms apart, as far apart as
// the provider's shared display query lives (100 ms), so every tick pays its own
// query, as the 500 ms ticks of the program do; only the tick itself is timed.
// Run it on a display (DISPLAY set) to include the display server's round trip.
#include "gauges/ResourceStatus.h"
#include "platform/VirtualClock.h"
#include "platform/canvas/SurfaceHost.h"
#include "platform/os/LinuxSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace kelvane;

struct TWindowGauges {
    TVirtualClock clock;
    TLinuxSystem os;
    TSurfaceHost host{nullptr};

    explicit TWindowGauges(std::vector<std::string> libraryDirs) : os(std::move(libraryDirs), true) {
        SetEventLoop(&clock);
        SetSystemOperations(&os);
        host.SetBounds(0, 0, 370, 82);
        int top = 4;
        for (TResourceType type : {rtMemory, rtSystem, rtGDI}) {
            auto* gauge = new TResourceStatus(&host);
            gauge->SetParent(&host);
            gauge->SetBounds(63, top, 303, 21);
            gauge->SetShowPercent(true);
            gauge->SetResourceType(type);
            top += 24;
        }
        clock.Advance(500); // the first tick loads (or looks for) the library
    }
    ~TWindowGauges() {
        host.DestroyComponents();
        SetSystemOperations(nullptr);
        SetEventLoop(nullptr);
    }
};

void Tick(benchmark::State& state, std::vector<std::string> libraryDirs) {
    TWindowGauges window(std::move(libraryDirs));
    std::vector<double> seconds;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        const auto start = std::chrono::steady_clock::now();
        window.clock.Advance(500); // one tick of the poll timer: the three gauges sample
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        state.SetIterationTime(seconds.back());
    }
    // The median tick as well: a tick the scheduler delays weighs on the mean alone.
    std::sort(seconds.begin(), seconds.end());
    if (!seconds.empty())
        state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
}

// The program's own search, with no provider anywhere along it.
BENCHMARK_CAPTURE(Tick, without_provider, TLinuxSystem::ProgramLibraryDirs())
    ->UseManualTime()->Iterations(100)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Tick, with_provider, std::vector<std::string>{KELVANE_PROVIDER_DIR})
    ->UseManualTime()->Iterations(100)->Repetitions(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
