/*
 * Drives TResourceStatus through the GaugeFixture's host, fake clock and fake OS. Setting a
 * different resource kind samples at once. Each clock advance of 500 samples every gauge. A sample
 * fires OnTimerExpired, but it rewrites the hint as "Kind: n%" and invalidates the bounds only on
 * the gauge's first sample or when the percentage changes. The fake feeds memory through
 * SetMemoryPercent and the other kinds through percentForKind once libraryPresent is set. Setters
 * must invalidate only when they are given a new value.
 */
#include "gauges/ResourceStatus.h"

#include "GaugeFixture.h"

#include <string>
#include <vector>

using namespace kelvane;

namespace {

struct ResourceStatusTest : test::GaugeFixture {};

TEST_F(ResourceStatusTest, ConstructorDefaults) {
    // The gauge has only an owner, with no parent and no bounds, so the defaults below, the pane's
    // included, are read before any sample.
    auto* g = new TResourceStatus(&host);
    EXPECT_EQ(g->ResourceType(), rtSystem);
    EXPECT_EQ(g->BackColor(), clBtnFace);
    EXPECT_EQ(g->BarColor(), clHighlight);
    EXPECT_EQ(g->BarStyle(), bsTraditional);
    EXPECT_EQ(g->DisplayStyle(), dsBar);
    EXPECT_EQ(g->Orientation(), orHorizontal);
    EXPECT_EQ(g->NumSegments(), 15);
    EXPECT_FALSE(g->ShowPercent());
    EXPECT_EQ(g->FreePercent(), 0);
    EXPECT_EQ(g->FreeKB(), 0);
    EXPECT_TRUE(g->ShowHint());
    EXPECT_FALSE(g->ParentShowHint());
    // The pane's part.
    EXPECT_EQ(g->BorderWidth(), 1u);
    EXPECT_EQ(g->FrameStyle(), fsStatus);
    EXPECT_EQ(g->FillColor(), clBtnFace);
    EXPECT_EQ(g->FlatColor(), clBlack);
    EXPECT_EQ(g->BlinkColor(), clHighlight);
    EXPECT_EQ(g->CaptionOffset(), 2);
    EXPECT_EQ(g->Width(), 100);
    EXPECT_EQ(g->Height(), 20);
    EXPECT_TRUE(g->ParentColor());
    EXPECT_TRUE(g->ControlStyle() & csOpaque);
    EXPECT_EQ(g->CaptionColor(), clBlack);
    EXPECT_EQ(os.loadCalls, 0); // no sample taken
}

TEST_F(ResourceStatusTest, SettingResourceTypeSamplesAtOnceOnlyOnAChange) {
    auto* g = new TResourceStatus(&host);
    int fired = 0;
    // The handler counts samples, which shows that setting the kind samples at once rather than
    // waiting for a clock advance.
    g->OnTimerExpired = [&](TObject*) { ++fired; };
    SetMemoryPercent(95);
    g->SetResourceType(rtSystem); // the current value: nothing
    EXPECT_EQ(fired, 0);
    g->SetResourceType(rtMemory);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(g->FreePercent(), 95);
    // FreeKB follows the fake's memory figure, which here reads the same 95 as the percentage.
    EXPECT_EQ(g->FreeKB(), 95);
    EXPECT_EQ(g->Hint(), "Memory: 95%");
}

TEST_F(ResourceStatusTest, HintAndPaintOnlyWhenThePercentageChanges) {
    auto* g = NewGauge(rtGDI);
    g->SetHint("GDI: 28%");
    host.ProcessPaints();
    // The hint was set by hand, and the gauge already sampled 0, so an unchanged figure neither
    // rewrites the hint nor invalidates anything.
    clock.Advance(500); // no library: 0, as before
    EXPECT_EQ(g->Hint(), "GDI: 28%");
    EXPECT_TRUE(host.InvalidRect().IsEmpty());

    os.libraryPresent = true;
    // Index 1 of percentForKind feeds the GDI figure once libraryPresent is set.
    test::TFakeSystem::percentForKind[1] = 40;
    clock.Advance(500);
    EXPECT_EQ(g->Hint(), "GDI: 40%");
    // A changed figure invalidates exactly the gauge's bounds.
    EXPECT_EQ(host.InvalidRect(), g->BoundsRect());
}

TEST_F(ResourceStatusTest, TheFirstSampleRewritesTheHintAndRepaintsWhateverTheFigure) {
    // Sampled first by a tick, and first by setting the kind; both figures 0, equal to
    // the initial one: the design-time hints must not outlive them.
    auto* byTick = new TResourceStatus(&host);
    byTick->SetParent(&host);
    byTick->SetBounds(0, 0, 100, 20);
    byTick->SetHint("System: 12%");
    auto* byKind = new TResourceStatus(&host);
    byKind->SetParent(&host);
    byKind->SetBounds(0, 30, 100, 20);
    byKind->SetHint("GDI: 28%");
    // Clearing the invalid rectangle here means each later check sees only what a sample caused.
    host.ProcessPaints();

    // byKind's first sample happens here, on the kind change. Its 0 equals the initial
    // FreePercent, yet the hint is rewritten and the bounds invalidated.
    byKind->SetResourceType(rtGDI);
    EXPECT_EQ(byKind->Hint(), "GDI: 0%");
    EXPECT_EQ(host.InvalidRect(), byKind->BoundsRect());
    host.ProcessPaints();
    // The tick samples both gauges: byTick for the first time, so it rewrites and repaints, and
    // byKind for the second time, with the same 0.
    clock.Advance(500);
    EXPECT_EQ(byTick->Hint(), "System: 0%");
    EXPECT_EQ(host.InvalidRect(), byTick->BoundsRect()); // byKind's 0 again: not touched

    // Later samples rewrite and repaint only on a change, as before.
    host.ProcessPaints();
    // From now on a hint set by hand survives samples whose figure stays at 0.
    byTick->SetHint("kept");
    clock.Advance(500);
    EXPECT_EQ(byTick->Hint(), "kept");
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
}

TEST_F(ResourceStatusTest, HintsAreRewrittenInRegistrationOrder) {
    std::vector<std::string> log;
    auto* mem = NewGauge(rtMemory);
    auto* sys = NewGauge(rtSystem);
    for (auto* g : {mem, sys})
        g->OnTimerExpired = [&log](TObject* s) {
            log.push_back(static_cast<TResourceStatus*>(s)->Hint());
        };
    SetMemoryPercent(61);
    os.libraryPresent = true;
    test::TFakeSystem::percentForKind[0] = 12;
    // One tick samples mem first and sys second, the order NewGauge created them in. Index 0 of
    // percentForKind feeds the System figure.
    clock.Advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"Memory: 61%", "System: 12%"}));
}

TEST_F(ResourceStatusTest, FreeKilobytesAreZeroAfterAPollOfAnotherResource) {
    SetMemoryPercent(50);
    auto* g = NewGauge(rtMemory);
    EXPECT_EQ(g->FreeKB(), 50);
    // Switching to rtUser samples at once. With no library its figure is 0, and FreeKB drops to 0
    // as well rather than keeping the memory figure.
    g->SetResourceType(rtUser);
    EXPECT_EQ(g->FreeKB(), 0);
    EXPECT_EQ(g->FreePercent(), 0);
}

TEST_F(ResourceStatusTest, BarStyleChangeSwitchesShowPercentOff) {
    auto* g = NewGauge();
    g->SetShowPercent(true);
    g->SetBarStyle(bsTraditional); // same value: left alone
    EXPECT_TRUE(g->ShowPercent());
    // A different style switches ShowPercent off and invalidates the bounds; setting the same
    // style above left it on.
    g->SetBarStyle(bsLED);
    EXPECT_FALSE(g->ShowPercent());
    EXPECT_EQ(host.InvalidRect(), g->BoundsRect());
    // The switch-off happens only with the style change: ShowPercent can be turned on again under
    // bsLED.
    g->SetShowPercent(true);
    EXPECT_TRUE(g->ShowPercent());
}

TEST_F(ResourceStatusTest, AccessorsInvalidateOnlyOnAChange) {
    auto* g = NewGauge();
    using Set = void (*)(TResourceStatus*);
    // Each setter is given the value the gauge already holds, which means the defaults
    // ConstructorDefaults checks plus an empty caption and left alignment. None of them may
    // invalidate.
    const Set same[] = {
        [](TResourceStatus* p) { p->SetBackColor(clBtnFace); },
        [](TResourceStatus* p) { p->SetBarColor(clHighlight); },
        [](TResourceStatus* p) { p->SetNumSegments(15); },
        [](TResourceStatus* p) { p->SetOrientation(orHorizontal); },
        [](TResourceStatus* p) { p->SetDisplayStyle(dsBar); },
        [](TResourceStatus* p) { p->SetFrameStyle(fsStatus); },
        [](TResourceStatus* p) { p->SetCaption(""); },
        [](TResourceStatus* p) { p->SetAlignment(taLeftJustify); },
        [](TResourceStatus* p) { p->SetBorderWidth(1); },
    };
    for (Set s : same)
        s(g);
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
    // All 13 setters are given new values, the four pane colour and offset setters only here. Each
    // must invalidate the bounds on its own.
    const Set changed[] = {
        [](TResourceStatus* p) { p->SetBackColor(clRed); },
        [](TResourceStatus* p) { p->SetBarColor(clRed); },
        [](TResourceStatus* p) { p->SetNumSegments(20); },
        [](TResourceStatus* p) { p->SetOrientation(orVertical); },
        [](TResourceStatus* p) { p->SetDisplayStyle(dsText); },
        [](TResourceStatus* p) { p->SetFrameStyle(fsFlat); },
        [](TResourceStatus* p) { p->SetCaption("x"); },
        [](TResourceStatus* p) { p->SetAlignment(taCenter); },
        [](TResourceStatus* p) { p->SetBorderWidth(3); },
        [](TResourceStatus* p) { p->SetFillColor(clRed); },
        [](TResourceStatus* p) { p->SetFlatColor(clRed); },
        [](TResourceStatus* p) { p->SetCaptionOffset(5); },
        [](TResourceStatus* p) { p->SetBlinkColor(clRed); },
    };
    for (std::size_t i = 0; i < std::size(changed); ++i) {
        changed[i](g);
        EXPECT_EQ(host.InvalidRect(), g->BoundsRect()) << "setter " << i;
        // Clearing the invalid rectangle keeps each setter's effect apart from the one before.
        host.ProcessPaints();
    }
}

} // namespace
