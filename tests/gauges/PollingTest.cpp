/*
 * Checks the polling list that drives every TPollingStatus from one timer. Panes register on
 * construction in that order and share the Active and Interval settings. The list and its timer
 * are freed with the last pane, and a failing handler cuts short only the tick it fails in.
 */
#include "gauges/PollingStatus.h"
#include "platform/Exception.h"

#include "GaugeFixture.h"

#include <stdexcept>
#include <string>

using namespace kelvane;

namespace {

struct PollingTest : test::GaugeFixture {};

// The first tick comes at 500 ms, the default interval, and calls the handlers in creation order;
// the next 1000 ms bring two more ticks.
TEST_F(PollingTest, OneTimerServesEveryPaneInRegistrationOrder) {
    std::string order;
    auto* a = new TPollingStatus(&host);
    auto* b = new TPollingStatus(&host);
    auto* c = new TPollingStatus(&host);
    a->OnTimerExpired = [&](TObject*) { order += 'a'; };
    b->OnTimerExpired = [&](TObject*) { order += 'b'; };
    c->OnTimerExpired = [&](TObject*) { order += 'c'; };
    EXPECT_EQ(PollingList->Count(), 3);
    // One poll timer however many panes; the blink timer waits for a blinking pane.
    EXPECT_EQ(clock.ActiveTimers(), 1u);
    clock.Advance(499);
    EXPECT_EQ(order, "");
    clock.Advance(1);
    EXPECT_EQ(order, "abc");
    clock.Advance(1000);
    EXPECT_EQ(order, "abcabcabc");
}

// Interval 100 gives ten ticks in 1000 ms. At interval 250, the following 500 ms give two more.
TEST_F(PollingTest, ActiveAndIntervalAreOneSettingForAllPanes) {
    int ticks = 0;
    auto* a = new TPollingStatus(&host);
    auto* b = new TPollingStatus(&host);
    a->OnTimerExpired = [&](TObject*) { ++ticks; };
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(b->Interval(), 500);

    a->SetActive(false);
    EXPECT_FALSE(b->Active());
    clock.Advance(2000);
    EXPECT_EQ(ticks, 0);
    b->SetActive(true);
    EXPECT_TRUE(a->Active());

    b->SetInterval(100);
    EXPECT_EQ(a->Interval(), 100);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 10);

    a->SetInterval(0); // the timer does not run at interval 0
    clock.Advance(5000);
    EXPECT_EQ(ticks, 10);
    a->SetInterval(250);
    clock.Advance(500);
    EXPECT_EQ(ticks, 12);
}

// 65535 is kept whole in the pane and in the timer.
TEST_F(PollingTest, IntervalReadsTheLowSixteenBits) {
    auto* a = new TPollingStatus(&host);
    a->SetInterval(65535);
    EXPECT_EQ(a->Interval(), 65535);
    EXPECT_EQ(PollingList->PollTimer().Interval(), 65535u);
}

// Settings made before the panes go do not outlive the list, so the next pane sees Active and 500
// again.
TEST_F(PollingTest, LastPaneFreesTheListAndANewOneStartsAfresh) {
    auto* a = new TPollingStatus(&host);
    auto* b = new TPollingStatus(&host);
    a->SetInterval(100);
    a->SetActive(false);
    delete a;
    ASSERT_NE(PollingList, nullptr);
    delete b;
    EXPECT_EQ(PollingList, nullptr);
    EXPECT_EQ(clock.ActiveTimers(), 0u); // poll and blink timers both gone

    auto* c = new TPollingStatus(&host);
    EXPECT_TRUE(c->Active());
    EXPECT_EQ(c->Interval(), 500);
}

// At 500 ms, a raises tick to 1 and b throws, so c is skipped and the order reads "ab". At 1000 ms
// all three run and add "abc". The one error is recorded with its message ending in a full stop.
TEST_F(PollingTest, ExceptionSkipsTheLaterPanesOfThatTickOnly) {
    std::string order;
    auto* a = new TPollingStatus(&host);
    auto* b = new TPollingStatus(&host);
    auto* c = new TPollingStatus(&host);
    int tick = 0;
    a->OnTimerExpired = [&](TObject*) { order += 'a'; ++tick; };
    b->OnTimerExpired = [&](TObject*) {
        order += 'b';
        if (tick == 1)
            throw Exception("Pane failed");
    };
    c->OnTimerExpired = [&](TObject*) { order += 'c'; };
    clock.Advance(1000);
    EXPECT_EQ(order, "ababc");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0].second, "Pane failed.");
}

// With no timer available, the first pane's constructor throws EOutOfResources. The pane leaves
// the polling list, the blink list and the host's components, and both lists are gone.
TEST_F(PollingTest, RefusedTimerLeavesTheConstructorOfTheFirstPane) {
    clock.SetTimerLimit(0);
    EXPECT_THROW(new TPollingStatus(&host), EOutOfResources);
    EXPECT_EQ(PollingList, nullptr);
    EXPECT_EQ(BlinkingControls, nullptr); // the half-built pane left the blink list
    EXPECT_EQ(host.ComponentCount(), 0);
}

} // namespace
