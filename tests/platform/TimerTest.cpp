/*
 * Tests TTimer on a virtual clock that TVirtualClockScope installs for each test. Advance moves
 * time forward and fires each callback that falls due, so tests can record exact tick times. The
 * tests cover regular ticks while enabled, staying idle with interval 0 or with no handler,
 * restarting the count when the interval changes, the order of timers due together, refusal
 * reported as EOutOfResources, exceptions in a handler reported while the timer keeps running, and
 * stopping when the owner frees the timer.
 */
#include "platform/Exception.h"
#include "platform/Timer.h"

#include "support/ErrorRecorder.h"
#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

struct TimerTest : ::testing::Test {
    test::TVirtualClockScope scope;
    TVirtualClock& clock = scope.clock;
};

TEST_F(TimerTest, TicksEveryIntervalWhileEnabled) {
    TTimer t(nullptr);
    std::vector<std::uint64_t> ticks;
    t.SetInterval(500);
    // With an interval set, assigning the handler starts the timer at time 0.
    t.SetOnTimer([&](TObject*) { ticks.push_back(clock.Now()); });
    clock.Advance(1600);
    // Advancing 1600 reaches due times 500, 1000 and 1500, but not 2000.
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{500, 1000, 1500}));
    t.SetEnabled(false);
    clock.Advance(1000);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(TimerTest, IntervalZeroNeverTicksAndWithoutHandlerNothingRuns) {
    TTimer t(nullptr);
    int ticks = 0;
    t.SetOnTimer([&](TObject*) { ++ticks; });
    t.SetInterval(0);
    EXPECT_FALSE(t.Running());
    clock.Advance(10000);
    EXPECT_EQ(ticks, 0);
    t.SetInterval(100);
    clock.Advance(250);
    // The interval is set at time 10000, so ticks fall at 10100 and 10200 within the 250 that
    // follow.
    EXPECT_EQ(ticks, 2);

    TTimer idle(nullptr);
    EXPECT_FALSE(idle.Running()); // enabled, interval 1000, but no handler
}

TEST_F(TimerTest, ChangingTheIntervalRestartsTheCount) {
    TTimer t(nullptr);
    std::vector<std::uint64_t> ticks;
    t.SetInterval(500);
    t.SetOnTimer([&](TObject*) { ticks.push_back(clock.Now()); });
    clock.Advance(300);
    t.SetInterval(400);
    clock.Advance(800);
    // The change at 300 counts 400 from then: ticks at 700 and 1100, and the original 500 never
    // fires.
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{700, 1100}));
}

TEST_F(TimerTest, DueTimersFireInOrderOfDueTime) {
    TTimer slow(nullptr), fast(nullptr);
    std::string order;
    slow.SetInterval(300);
    slow.SetOnTimer([&](TObject*) { order += 'S'; });
    fast.SetInterval(200);
    fast.SetOnTimer([&](TObject*) { order += 'F'; });
    clock.Advance(600);
    // 200 F, 300 S, 400 F; at 600 both are due and S was rescheduled first.
    EXPECT_EQ(order, "FSFSF");
}

TEST_F(TimerTest, RefusedTimerRaisesNotEnoughTimers) {
    // A limit of 0 makes the clock refuse every timer request.
    clock.SetTimerLimit(0);
    TTimer t(nullptr);
    t.SetInterval(500);
    try {
        // The interval is already set, so assigning the handler is the call that starts the timer
        // and meets the refusal.
        t.SetOnTimer([](TObject*) {});
        FAIL() << "no exception";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Not enough timers available");
    }
}

TEST_F(TimerTest, ExceptionInATickIsReportedAndTheTimerRunsOn) {
    test::TErrorRecorder recorder;
    TTimer t(nullptr);
    int ticks = 0;
    t.SetInterval(100);
    t.SetOnTimer([&](TObject*) {
        if (++ticks == 1)
            throw std::runtime_error("Sample failed");
    });
    clock.Advance(300);
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(recorder.errors.size(), 1u);
    // Only the first tick throws; the message is reported with a full stop added, and the later
    // ticks still run.
    EXPECT_EQ(recorder.errors[0].second, "Sample failed.");
}

TEST_F(TimerTest, DestroyingATimerStopsIt) {
    int ticks = 0;
    {
        TComponent owner(nullptr);
        auto* t = new TTimer(&owner);
        t->SetInterval(100);
        t->SetOnTimer([&](TObject*) { ++ticks; });
        // owner frees t at the end of the block, which must release its clock timer.
        EXPECT_EQ(clock.ActiveTimers(), 1u);
    }
    EXPECT_EQ(clock.ActiveTimers(), 0u);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 0);
}

} // namespace
