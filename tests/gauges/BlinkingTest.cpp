/*
 * Exercises the shared blink list that switches every blinking status pane between its normal
 * caption colour and its blink colour on one timer. A pane joins the list through SetBlinking. The
 * list's phase starts at phBlink, the first tick after 500 ms moves it to phNormal, and each later
 * tick flips it and repaints only the blinking panes. The on and off durations belong to the list
 * rather than to a pane, and the list goes away with the last pane.
 */
#include "gauges/BlinkingControlsList.h"
#include "gauges/StatusPane.h"

#include "GaugeFixture.h"

#include <vector>

using namespace kelvane;

namespace {

struct BlinkingTest : test::GaugeFixture {
    // Builds a pane on the fixture's host with clRed as its blink colour. The second SetColor
    // replaces the first, so clWindowText is the normal colour every test checks. ProcessPaints
    // runs the pending paints before the test goes on.
    TCustomStatusPane* NewPane() {
        auto* p = new TCustomStatusPane(&host);
        p->SetParent(&host);
        p->Font().SetColor(clBlack); // normal colour black
        p->Font().SetColor(clWindowText);
        p->SetBlinkColor(clRed);
        host.ProcessPaints();
        return p;
    }
};

// Two panes switched on at different moments still show the same colour. A pane that joins
// mid-phase keeps its normal colour until the next tick and then follows the shared phase.
TEST_F(BlinkingTest, BlinkingPanesAlternateInStep) {
    auto* a = NewPane();
    auto* b = NewPane();
    auto* still = NewPane();
    a->SetBlinking(true);
    EXPECT_EQ(BlinkingControls->Phase(), phBlink);
    std::vector<TColor> seen;
    clock.Advance(500); // the first tick enters the normal phase
    EXPECT_EQ(BlinkingControls->Phase(), phNormal);
    EXPECT_EQ(a->CaptionColor(), clWindowText);
    b->SetBlinking(true); // mid-phase: waits for the next tick
    EXPECT_EQ(b->CaptionColor(), clWindowText);
    // Cleared here so the check below sees only the paints of the 1000 ms tick, in list order.
    host.painted.clear();
    clock.Advance(500);
    EXPECT_EQ(a->CaptionColor(), clRed);
    EXPECT_EQ(b->CaptionColor(), clRed);
    EXPECT_EQ(still->CaptionColor(), clWindowText);
    // Repainted at once, and only the blinking panes.
    EXPECT_EQ(host.painted, (std::vector<TControl*>{a, b}));
    clock.Advance(500);
    EXPECT_EQ(a->CaptionColor(), clWindowText);
}

TEST_F(BlinkingTest, NonBlinkingPaneAnswersZeroAndIsNeverTold) {
    auto* p = NewPane();
    EXPECT_EQ(p->Perform(CM_QUERYBLINKING, 0, 0), 0);
    p->SetBlinking(true);
    EXPECT_EQ(p->Perform(CM_QUERYBLINKING, 0, 0), 1);
    // 0x101 has low byte 1, which gives the blink colour; 0x100 has low byte 0, which gives the
    // normal colour.
    p->Perform(CM_SETBLINKPHASE, 0x101, 0); // only the low byte counts
    EXPECT_EQ(p->CaptionColor(), clRed);
    p->Perform(CM_SETBLINKPHASE, 0x100, 0);
    EXPECT_EQ(p->CaptionColor(), clWindowText);
}

TEST_F(BlinkingTest, SwitchingOffReturnsToTheNormalColour) {
    auto* p = NewPane();
    p->SetBlinking(true);
    clock.Advance(1000); // blink colour showing
    ASSERT_EQ(p->CaptionColor(), clRed);
    p->Font().SetColor(clGreen); // ignored while blinking, undone on switching off
    EXPECT_EQ(p->NormalFontColor(), clWindowText);
    p->SetBlinking(false);
    EXPECT_EQ(p->CaptionColor(), clWindowText);
    EXPECT_EQ(p->Font().Color(), clWindowText);
    // Switching off invalidates exactly the pane's bounds, so the pane is redrawn in its normal
    // colour.
    EXPECT_EQ(host.InvalidRect(), p->BoundsRect());
    clock.Advance(2000);
    EXPECT_EQ(p->CaptionColor(), clWindowText);
}

TEST_F(BlinkingTest, DurationsAreSharedAndApplyFromTheNextSwitch) {
    auto* a = NewPane();
    auto* b = NewPane();
    a->SetBlinking(true);
    // Set through b but read back through a, because the durations are one setting of the list.
    b->SetBlinkIntervalOn(200);
    EXPECT_EQ(a->BlinkIntervalOn(), 200);
    clock.Advance(500); // -> normal, lasting OffTime 500
    clock.Advance(500); // -> blink, lasting 200
    EXPECT_EQ(a->CaptionColor(), clRed);
    clock.Advance(200);
    EXPECT_EQ(a->CaptionColor(), clWindowText);
}

// With the on duration at 0, reaching the blink phase stops the timer. Raising the duration
// afterwards leaves the timer stopped, so the blink colour stays.
TEST_F(BlinkingTest, ZeroDurationStopsTheTimerInThatPhase) {
    auto* a = NewPane();
    a->SetBlinking(true);
    a->SetBlinkIntervalOn(0);
    clock.Advance(500); // -> normal
    clock.Advance(500); // -> blink, interval 0: the timer stops
    EXPECT_EQ(a->CaptionColor(), clRed);
    EXPECT_FALSE(BlinkingControls->BlinkTimer().Running());
    a->SetBlinkIntervalOn(500); // does not restart it
    clock.Advance(5000);
    EXPECT_EQ(a->CaptionColor(), clRed);
    EXPECT_EQ(BlinkingControls->Phase(), phBlink);
}

TEST_F(BlinkingTest, TimerRunsOnlyWhileAPaneBlinks) {
    auto* a = NewPane();
    auto* b = NewPane();
    EXPECT_FALSE(BlinkingControls->BlinkTimer().Running());
    EXPECT_EQ(clock.ActiveTimers(), 0u);
    a->SetBlinking(true);
    b->SetBlinking(true);
    EXPECT_TRUE(BlinkingControls->BlinkTimer().Running());
    clock.Advance(500); // -> normal
    a->SetBlinking(false);
    EXPECT_TRUE(BlinkingControls->BlinkTimer().Running()); // b still blinks
    // Destroying a pane also takes it off the list; with no blinking pane left, the timer stops.
    delete b; // the last blinking pane goes
    EXPECT_FALSE(BlinkingControls->BlinkTimer().Running());
    clock.Advance(5000);
    EXPECT_EQ(BlinkingControls->Phase(), phNormal); // the phase stood still
    // Blinking again: the normal phase runs its full length, then the blink colour.
    a->SetBlinking(true);
    // At 499 ms the restarted normal phase is still running; the 500th millisecond switches the
    // pane to blink.
    clock.Advance(499);
    EXPECT_EQ(a->CaptionColor(), clWindowText);
    clock.Advance(1);
    EXPECT_EQ(a->CaptionColor(), clRed);
}

// Pane a never blinks, so its 100 ms durations never drive a tick. Deleting it, the last pane,
// frees the list, and the next pane gets a new list with 500 ms durations and the starting
// phBlink.
TEST_F(BlinkingTest, NewListAfterTheLastPaneStartsWithDefaults) {
    auto* a = NewPane();
    a->SetBlinkIntervalOff(100);
    a->SetBlinkIntervalOn(100);
    clock.Advance(100);
    delete a;
    EXPECT_EQ(BlinkingControls, nullptr);
    auto* b = NewPane();
    EXPECT_EQ(b->BlinkIntervalOff(), 500);
    EXPECT_EQ(b->BlinkIntervalOn(), 500);
    EXPECT_EQ(BlinkingControls->Phase(), phBlink);
}

} // namespace
