/*
 * Checks how controls on a parent window control paint, notify and inherit. Invalidate only adds
 * the control's rectangle to the parent's waiting area, which ProcessPaints paints and then
 * empties, while Repaint paints at once and leaves nothing waiting. TProbe counts PaintControl
 * calls and records every message reaching its WndProc, so tests can count notices such as
 * CM_TEXTCHANGED and CM_FONTCHANGED. Further tests cover font, colour and ShowHint following the
 * parent until set, hit testing and mouse-enter forwarding, client-to-screen conversion through
 * each parent, and packing a point into a message parameter.
 */
#include "platform/Control.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace kelvane;

namespace {

// A host that records the paints its children receive.
class THost : public TWinControl {
public:
    // The host sits at the origin, so a child's bounds in parent coordinates are also its
    // rectangle in the host's waiting area.
    THost() : TWinControl(nullptr) { SetBounds(0, 0, 200, 100); }
};

class TProbe : public TGraphicControl {
public:
    explicit TProbe(TWinControl* parent) : TGraphicControl(parent) { SetParent(parent); }
    int paints = 0;
    std::vector<std::uint32_t> messages;

    // The entry the parent calls to paint the control.
    void PaintControl() override { ++paints; }

protected:
    // The message is recorded before the base class handles it, so the log also holds messages the
    // base consumes.
    void WndProc(TMessage& m) override {
        messages.push_back(m.Msg);
        TGraphicControl::WndProc(m);
    }
};

TEST(ControlTest, InvalidateDefersThePaintRepaintPaintsAtOnce) {
    THost host;
    auto* a = new TProbe(&host);
    a->SetBounds(10, 10, 50, 20);
    auto* b = new TProbe(&host);
    b->SetBounds(100, 50, 50, 20);
    // The first ProcessPaints flushes the paints caused by creating and placing the probes;
    // resetting the counters makes later counts reflect only the test's own steps.
    host.ProcessPaints();
    a->paints = b->paints = 0;

    a->Invalidate();
    EXPECT_EQ(a->paints, 0);
    // SetBounds takes left, top, width and height, while TRect holds right and bottom: 10 + 50 =
    // 60 and 10 + 20 = 30.
    EXPECT_EQ(host.InvalidRect(), (TRect{10, 10, 60, 30}));
    host.ProcessPaints();
    EXPECT_EQ(a->paints, 1);
    EXPECT_EQ(b->paints, 0); // outside the waiting area
    EXPECT_TRUE(host.InvalidRect().IsEmpty());

    b->Repaint();
    EXPECT_EQ(b->paints, 1);
    // Repaint paints straight away and does not add to the waiting area.
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
}

TEST(ControlTest, HiddenControlsNeitherInvalidateNorPaint) {
    THost host;
    auto* a = new TProbe(&host);
    a->SetBounds(10, 10, 50, 20);
    a->SetVisible(false);
    host.ProcessPaints();
    a->Invalidate();
    a->Repaint();
    EXPECT_TRUE(host.InvalidRect().IsEmpty());
    EXPECT_EQ(a->paints, 0);
}

TEST(ControlTest, TextChangeIsAnnouncedOnlyWhenTheTextDiffers) {
    THost host;
    auto* a = new TProbe(&host);
    a->SetText("Memory:");
    a->SetText("Memory:");
    // The second SetText carries the same text, so only the first sends the notice.
    EXPECT_EQ(std::count(a->messages.begin(), a->messages.end(), CM_TEXTCHANGED), 1);
}

TEST(ControlTest, FontChangesReachTheControlAndParentFontFollows) {
    THost host;
    auto* a = new TProbe(&host);
    a->messages.clear();
    host.Font().SetColor(clRed);
    EXPECT_EQ(a->Font().Color(), clRed);
    EXPECT_TRUE(a->ParentFont()); // adopted, not set
    // Adopting the parent's new colour counts as one font change for the child.
    EXPECT_EQ(std::count(a->messages.begin(), a->messages.end(), CM_FONTCHANGED), 1);

    a->Font().SetColor(clBlue);
    // Setting the child's own font colour ends the inheritance, so the host's green below no
    // longer reaches it.
    EXPECT_FALSE(a->ParentFont());
    host.Font().SetColor(clGreen);
    EXPECT_EQ(a->Font().Color(), clBlue);
    a->Font().SetColor(clBlue);
    // The two notices come from adopting red and from setting blue; setting blue again changes
    // nothing and sends none.
    EXPECT_EQ(std::count(a->messages.begin(), a->messages.end(), CM_FONTCHANGED), 2);
}

TEST(ControlTest, ColourAndShowHintFollowTheParentUntilSet) {
    THost host;
    host.SetColor(clBtnFace);
    host.SetShowHint(true);
    auto* a = new TProbe(&host);
    EXPECT_EQ(a->Color(), clBtnFace);
    EXPECT_TRUE(a->ShowHint());
    a->SetShowHint(false);
    EXPECT_FALSE(a->ParentShowHint());
    a->SetColor(clWhite);
    EXPECT_FALSE(a->ParentColor());
    host.SetColor(clBlack);
    EXPECT_EQ(a->Color(), clWhite);
}

TEST(ControlTest, HitTestAnswersClientAndMouseEnterReachesTheParent) {
    THost host;
    auto* a = new TProbe(&host);
    // The point (3, 4) travels packed into the LParam; any client point answers HTCLIENT.
    EXPECT_EQ(a->Perform(CM_HITTEST, 0, PointToParam({3, 4})), HTCLIENT);

    class TWatcher : public TWinControl {
    public:
        TWatcher() : TWinControl(nullptr) {}
        std::vector<std::intptr_t> entered;
    protected:
        void WndProc(TMessage& m) override {
            if (m.Msg == CM_MOUSEENTER)
                entered.push_back(m.LParam);
            TWinControl::WndProc(m);
        }
    } watcher;
    auto* b = new TProbe(&watcher);
    b->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_EQ(watcher.entered.size(), 1u);
    // The parent receives the child's CM_MOUSEENTER with the child's own pointer in LParam, which
    // identifies the control that was entered.
    EXPECT_EQ(watcher.entered[0], reinterpret_cast<std::intptr_t>(b));
}

TEST(ControlTest, ScreenCoordinatesGoThroughEveryParent) {
    THost form;
    form.SetBounds(100, 50, 300, 200);
    TWinControl* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 180, 300, 20);
    auto* pane = new TProbe(bar);
    pane->SetBounds(20, 2, 50, 16);
    // Each parent's offset is added in turn: x = 100 + 0 + 20 + 1 = 121 and y = 50 + 180 + 2 + 1 =
    // 233.
    EXPECT_EQ(pane->ClientToScreen({1, 1}), (TPoint{121, 233}));
    EXPECT_EQ(pane->ScreenToClient({121, 233}), (TPoint{1, 1}));
}

TEST(ControlTest, PointParametersKeepTheirSign) {
    // The points include negatives and the extremes 32767 and -32768, all of which must come back
    // with their sign intact.
    for (TPoint p : {TPoint{0, 0}, TPoint{-1, 5}, TPoint{32767, -32768}, TPoint{-300, -2}})
        EXPECT_EQ(ParamToPoint(PointToParam(p)), p);
}

} // namespace
