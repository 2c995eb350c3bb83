/*
 * Exercises TCustomStatusPane through the fixture's host: a font colour set while loading, an
 * immediate repaint on a text change, the mouse enter and leave events, and CM_HITTEST. A pane
 * that reaches the right edge of a parent TStatusBar passes hit tests in a strip at its right end
 * to the bar as WM_NCHITTEST. TRecordingStatusBar records these and answers with a marker;
 * everywhere else the pane answers HTCLIENT.
 */
#include "gauges/StatusPane.h"

#include "GaugeFixture.h"

#include <vector>

using namespace kelvane;

namespace {

struct StatusPaneTest : test::GaugeFixture {};

TEST_F(StatusPaneTest, LoadedPaneKeepsItsCaptionBlackUntilTheFontChanges) {
    auto* p = new TCustomStatusPane(&host);
    // Between BeginLoading and Loaded the font colour becomes the normal font colour, but the
    // caption keeps its black default.
    p->BeginLoading();
    p->Font().SetColor(clRed); // a setting from the window description
    p->Loaded();
    EXPECT_EQ(p->NormalFontColor(), clRed);
    EXPECT_EQ(p->CaptionColor(), clBlack);

    // A font change after loading is followed by the caption as well.
    p->Font().SetColor(clBlue);
    EXPECT_EQ(p->NormalFontColor(), clBlue);
    EXPECT_EQ(p->CaptionColor(), clBlue);
}

TEST_F(StatusPaneTest, TextChangeRepaintsAtOnce) {
    auto* p = new TCustomStatusPane(&host);
    p->SetParent(&host);
    // Cleared after SetParent so the check below counts only paints caused by SetText.
    host.painted.clear();
    p->SetText("Memory");
    // Exactly one paint, done by the time SetText returns.
    ASSERT_EQ(host.painted.size(), 1u);
    EXPECT_EQ(host.painted[0], p);
}

TEST_F(StatusPaneTest, MouseEnterAndLeaveFireTheirEvents) {
    auto* p = new TCustomStatusPane(&host);
    std::vector<char> log;
    p->OnMouseEnter = [&](TObject* s) { log.push_back(s == p ? 'E' : '?'); };
    p->OnMouseLeave = [&](TObject* s) { log.push_back(s == p ? 'L' : '?'); };
    p->Perform(CM_MOUSEENTER, 0, 0);
    p->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(log, (std::vector<char>{'E', 'L'}));
}

// A status bar that answers every non-client hit test with a marker.
class TRecordingStatusBar : public TStatusBar {
public:
    explicit TRecordingStatusBar(TComponent* owner) : TStatusBar(owner) {}
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> asked;

protected:
    // Hit tests are recorded and answered with 17 without reaching TStatusBar; every other message
    // goes on to the base class.
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_NCHITTEST) {
            asked.emplace_back(m.WParam, m.LParam);
            m.Result = 17;
            return;
        }
        TStatusBar::WndProc(m);
    }
};

TEST_F(StatusPaneTest, HitTestOutsideAStatusBarIsAlwaysClient) {
    auto* p = new TCustomStatusPane(&host);
    p->SetParent(&host);
    p->SetBounds(300, 0, 100, 20); // reaches the host's right edge
    for (TPoint pt : {TPoint{0, 0}, TPoint{95, 10}, TPoint{99, 19}})
        EXPECT_EQ(p->Perform(CM_HITTEST, 0, PointToParam(pt)), HTCLIENT);
}

TEST_F(StatusPaneTest, HitTestHandsTheGripStripToTheStatusBar) {
    auto* bar = new TRecordingStatusBar(&host);
    bar->SetParent(&host);
    bar->SetBounds(0, 80, 400, 20);
    auto* p = new TCustomStatusPane(&host);
    p->SetParent(bar);
    // The points below are in the pane's own coordinates; the pane is 150 wide and 18 high.
    p->SetBounds(250, 2, 150, 18); // right edge at the bar's client edge (x = 400)

    struct Row { TPoint pt; std::intptr_t expected; };
    // These rows show that the strip handed to the bar spans x 138 to 149 over rows 0 to 17.
    // Points to its left, past the width, or above or below the pane are client.
    for (const Row& r : {Row{{137, 5}, HTCLIENT}, Row{{138, 0}, 17}, Row{{149, 17}, 17},
                         Row{{150, 5}, HTCLIENT}, Row{{140, 18}, HTCLIENT}, Row{{140, -1}, HTCLIENT}})
        EXPECT_EQ(p->Perform(CM_HITTEST, 9, PointToParam(r.pt)), r.expected)
            << r.pt.X << "," << r.pt.Y;
    ASSERT_EQ(bar->asked.size(), 2u);
    EXPECT_EQ(bar->asked[0].first, 9u); // the hit test's own parameters
    // The bar receives the pane-local point untranslated.
    EXPECT_EQ(bar->asked[0].second, PointToParam({138, 0}));

    // The right edge is now at 350, short of the bar's 400, so a point inside the strip is client.
    p->SetBounds(200, 2, 150, 18); // ends short of the edge
    EXPECT_EQ(p->Perform(CM_HITTEST, 0, PointToParam({145, 5})), HTCLIENT);
}

} // namespace
