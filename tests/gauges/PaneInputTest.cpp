// The pane in a form: the pointer's events, anchors, size constraints, dragging from
// one pane to another and the popup menu on a right click.
#include "gauges/StatusPane.h"

#include "platform/DragDrop.h"
#include "platform/Form.h"
#include "platform/PopupMenu.h"

#include "support/ErrorRecorder.h"
#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

// Names an event's object for the log: "none" for null, the component name for a TComponent,
// otherwise the class name. The class name is how a bare TDragObject shows up.
std::string Name(TObject* o) {
    if (!o)
        return "none";
    if (auto* c = dynamic_cast<TComponent*>(o))
        return c->Name();
    return o->ClassName();
}

// Joins the names of the set shift flags with '+'. Because names is indexed by the flag value, its
// order must match TShiftStateFlag up to ssDouble. With no flags set the result is empty, which is
// why some log lines hold two spaces in a row.
std::string ShiftText(TShiftState s) {
    std::string t;
    const char* names[] = {"Shift", "Alt", "Ctrl", "Left", "Right", "Middle", "Double"};
    for (int i = 0; i <= ssDouble; ++i)
        if (s.Contains(static_cast<TShiftStateFlag>(i)))
            t += std::string(t.empty() ? "" : "+") + names[i];
    return t;
}

// A form with two panes, one above the other, and a log of what they hear.
class PaneInputTest : public ::testing::Test {
protected:
    // The form's frame and client area are both 300 x 200. Pane A covers client y 20 to 40 and
    // pane B y 60 to 80, both from x 10 to 110, so the point (15, 65) is (5, 5) inside B.
    PaneInputTest() {
        form = new TForm(nullptr);
        form->SetBounds(100, 50, 300, 200);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        a = NewPane("A", 10, 20);
        b = NewPane("B", 10, 60);
    }
    ~PaneInputTest() override { delete form; }

    TCustomStatusPane* NewPane(const std::string& name, int left, int top) {
        auto* p = new TCustomStatusPane(form);
        p->SetName(name);
        p->SetParent(form);
        p->SetBounds(left, top, 100, 20);
        // Captured by value, so each handler keeps its own copy of the pane's name.
        const std::string n = name;
        // Each mouse handler logs the pane, the button as a number (0 for left and 2 for middle in
        // these tests), the shift text and the point in the pane's own coordinates.
        p->OnMouseDown = [this, n](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            Log(n + " down " + std::to_string(b) + " " + ShiftText(s) + " " + At(x, y));
        };
        p->OnMouseMove = [this, n](TObject*, TShiftState s, int x, int y) {
            Log(n + " move " + ShiftText(s) + " " + At(x, y));
        };
        p->OnMouseUp = [this, n](TObject*, TMouseButton b, TShiftState s, int x, int y) {
            Log(n + " up " + std::to_string(b) + " " + ShiftText(s) + " " + At(x, y));
        };
        p->OnClick = [this, n](TObject*) { Log(n + " click"); };
        p->OnDblClick = [this, n](TObject*) { Log(n + " dblclick"); };
        return p;
    }
    // Drag events only, for the drag tests.
    void LogDragsOf(TCustomStatusPane* p) {
        // Clears the mouse handlers so drag logs are not mixed with moves. OnClick and OnDblClick
        // stay, which is how a later ordinary press still logs a click.
        const std::string n = p->Name();
        p->OnMouseDown = nullptr;
        p->OnMouseMove = nullptr;
        p->OnMouseUp = nullptr;
        p->OnStartDrag = [this, n](TObject*, TDragObject*& o) { Log(n + " startdrag " + Name(o)); };
        p->OnEndDrag = [this, n](TObject*, TObject* t, int x, int y) { Log(n + " enddrag " + Name(t) + " " + At(x, y)); };
        p->OnDragDrop = [this, n](TObject*, TObject* s, int x, int y) { Log(n + " drop " + Name(s) + " " + At(x, y)); };
    }
    void Accepts(TCustomStatusPane* p, bool accept) {
        const std::string n = p->Name();
        // Logs each drag-over with its state. The states array is indexed by TDragState as enter,
        // leave, move, so it must follow that order. " offered" records the value ok had on entry,
        // before the handler sets it to accept.
        p->OnDragOver = [this, n, accept](TObject*, TObject* s, int x, int y, TDragState st, bool& ok) {
            const char* states[] = {"enter", "leave", "move"};
            Log(n + " over " + states[st] + " " + Name(s) + " " + At(x, y) + (ok ? " offered" : ""));
            ok = accept;
        };
    }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    void Log(const std::string& s) { log.push_back(s); }
    // Returns the log so far and empties it, so each expectation covers only the events since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    test::TVirtualClockScope clock; // the blink list's timer
    test::TErrorRecorder errors;
    TForm* form;
    TCustomStatusPane* a;
    TCustomStatusPane* b;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// Once pressed, A keeps receiving the moves and the release even over B, in coordinates relative
// to A: (30, 70) is (20, 50) from A's corner at (10, 20).
TEST_F(PaneInputTest, ThePressedPaneGetsTheMovesAndTheReleaseInItsOwnCoordinates) {
    form->PeerMouseMove({15, 65}, {});
    form->PeerMouseDown(mbLeft, {ssLeft, ssShift}, {15, 25});
    form->PeerMouseMove({30, 70}, {ssLeft}); // over B, but A holds the pointer
    form->PeerMouseUp(mbLeft, {ssShift}, {30, 70}); // released away from A: no click
    EXPECT_EQ(Take(), (Lines{"B move  5,5", "A down 0 Shift+Left 5,5", "A move Left 20,50", "A up 0 Shift 20,50"}));

    // A press and release inside A give a click. The next press carries ssDouble, so dblclick is
    // logged before its own down, and its release adds no second click.
    form->PeerMouseDown(mbLeft, {ssLeft}, {12, 22});
    form->PeerMouseUp(mbLeft, {}, {14, 24});
    form->PeerMouseDown(mbLeft, {ssLeft, ssDouble}, {14, 24});
    form->PeerMouseUp(mbLeft, {}, {14, 24});
    EXPECT_EQ(Take(), (Lines{"A down 0 Left 2,2", "A up 0  4,4", "A click", "A dblclick",
                           "A down 0 Left+Double 4,4", "A up 0  4,4"}));

    // The middle and right buttons are reported but make no click.
    form->PeerMouseDown(mbMiddle, {ssMiddle}, {15, 65});
    form->PeerMouseUp(mbMiddle, {}, {15, 65});
    EXPECT_EQ(Take(), (Lines{"B down 2 Middle 5,5", "B up 2  5,5"}));
}

// A disabled pane, the form background and a hidden pane all receive nothing. Once B is invisible,
// (16, 66) falls on the background.
TEST_F(PaneInputTest, TheBackgroundAndDisabledPanesHearNothing) {
    b->SetEnabled(false);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 65});
    form->PeerMouseMove({16, 66}, {ssLeft});
    form->PeerMouseUp(mbLeft, {}, {16, 66});
    form->PeerMouseDown(mbLeft, {ssLeft}, {250, 150}); // the form's own background
    form->PeerMouseUp(mbLeft, {}, {250, 150});
    b->SetEnabled(true);
    b->SetVisible(false);
    form->PeerMouseMove({16, 66}, {});
    EXPECT_TRUE(Take().empty());
}

// The press handler runs, then the pane is deleted while the button is still held. The later move
// and release must not be delivered to it.
TEST_F(PaneInputTest, APaneDestroyedByItsOwnPressIsNotReachedAgain) {
    a->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
        Log("A down");
        // Destroyed later in the same press: the form must not reach it after.
    };
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    delete a;
    form->PeerMouseMove({16, 26}, {ssLeft});
    form->PeerMouseUp(mbLeft, {}, {16, 26});
    EXPECT_EQ(Take(), (Lines{"A down"}));
}

// The throwing handler leaves no log line of its own. The error recorder keeps the one exception,
// and the release and click are still delivered to A.
TEST_F(PaneInputTest, AHandlerThatThrowsIsReportedAndTheReleaseStillComes) {
    a->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("bad"); };
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseUp(mbLeft, {}, {15, 25});
    EXPECT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(Take(), (Lines{"A up 0  5,5", "A click"}));
}

// ---- anchors and constraints ----

TEST_F(PaneInputTest, AnchorsFollowTheParentsResize) {
    // Each case starts from the same 300 x 200 client area, so the anchors take their distances
    // there before the growth to 360 x 240. A pair of sides with no anchor moves the pane by half
    // the growth: with no vertical anchor the top goes from 20 to 40.
    struct TCase {
        TAnchors anchors;
        TRect after; // the pane at (10, 20) 100 x 20 after the form grew by 60 x 40
    };
    const TCase cases[] = {
        {{akLeft, akTop}, {10, 20, 110, 40}},
        {{akRight, akBottom}, {70, 60, 170, 80}},
        {{akLeft, akRight}, {10, 40, 170, 60}}, // no vertical anchor: keeps to the centre
        {{akLeft, akTop, akRight, akBottom}, {10, 20, 170, 80}},
        {{}, {40, 40, 140, 60}},
        {{akTop, akBottom}, {40, 20, 140, 80}},
    };
    for (const TCase& c : cases) {
        form->SetClientWidth(300);
        form->SetClientHeight(200);
        a->SetBounds(10, 20, 100, 20);
        a->SetAnchors(c.anchors);
        form->SetClientWidth(360);
        form->SetClientHeight(240);
        const TRect r = a->BoundsRect();
        EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::vector<int>{c.after.Left, c.after.Top, c.after.Right, c.after.Bottom}))
            << "anchors " << c.anchors.Bits();
    }
}

// Anchored left and right, the width is the client width minus 200, the left margin 10 plus the
// right margin 190, so 299 gives 99. The pass through width 3 clamps the pane to 0 but must not
// change the margins, so 300 again gives 100 at left 10.
TEST_F(PaneInputTest, AnchoredSizeShrinksToNothingAndComesBackWithoutDrift) {
    a->SetAnchors({akLeft, akTop, akRight});
    for (int w : {250, 50, 3, 171, 299})
        form->SetClientWidth(w);
    EXPECT_EQ(a->Width(), 99);
    form->SetClientWidth(50);
    EXPECT_EQ(a->Width(), 0); // 100 - 250 would be negative
    form->SetClientWidth(300);
    EXPECT_EQ(a->Width(), 100);
    EXPECT_EQ(a->Left(), 10);
}

// While both are loading, the size set after the pane is the one its anchors measure from. The
// right margin is therefore 260 - 250 = 10 and the pane stays at 200; growing to 300 afterwards
// moves it by 40.
TEST_F(PaneInputTest, AFormStillBeingDescribedMovesNoAnchoredPane) {
    auto* loading = new TForm(nullptr);
    loading->BeginLoading();
    auto* p = new TCustomStatusPane(loading);
    p->BeginLoading();
    p->SetParent(loading);
    p->SetBounds(200, 10, 50, 20);
    p->SetAnchors({akRight, akTop});
    loading->SetClientWidth(260); // the description sets the size after the panes
    p->Loaded();
    loading->Loaded();
    EXPECT_EQ(p->Left(), 200);
    loading->SetClientWidth(300); // a real resize now
    EXPECT_EQ(p->Left(), 240);
    delete loading;
}

// Bounds outside the limits are clamped to them, negative sizes included: a width of -7 becomes
// the minimum 40.
TEST_F(PaneInputTest, ConstraintsHoldTheSizeWhenBoundsOrTheParentChange) {
    TSizeConstraints& c = a->Constraints();
    c.SetMinWidth(40);
    c.SetMaxWidth(150);
    c.SetMinHeight(10);
    c.SetMaxHeight(30);
    struct TCase {
        int width, height, wantWidth, wantHeight;
    };
    for (const TCase& t : {TCase{100, 20, 100, 20}, TCase{10, 5, 40, 10}, TCase{400, 90, 150, 30},
                           TCase{-7, -7, 40, 10}, TCase{150, 30, 150, 30}}) {
        a->SetBounds(10, 20, t.width, t.height);
        EXPECT_EQ(a->Width(), t.wantWidth) << t.width;
        EXPECT_EQ(a->Height(), t.wantHeight) << t.height;
    }
    // A new limit applies at once; 0 lifts it.
    a->SetBounds(10, 20, 100, 20);
    // Lowering the maximum below the current 100 shrinks the pane to 60 at once.
    c.SetMaxWidth(60);
    EXPECT_EQ(a->Width(), 60);
    c.SetMaxWidth(0);
    a->SetWidth(500);
    EXPECT_EQ(a->Width(), 500);
    // Crossed limits: the one set last wins.
    c.SetMaxWidth(30);
    // A maximum of 30, below the minimum of 40, pulls the minimum down to 30. A minimum of 70 then
    // pushes the maximum up to 70, and the width ends at 70.
    EXPECT_EQ(c.MinWidth(), 30);
    c.SetMinWidth(70);
    EXPECT_EQ(c.MaxWidth(), 70);
    EXPECT_EQ(a->Width(), 70);
    // A negative minimum is stored as 0.
    c.SetMinHeight(-5);
    EXPECT_EQ(c.MinHeight(), 0);

    // Anchored to both sides, the pane grows with the form only up to its maximum and
    // returns to its own size.
    c.SetMinWidth(0);
    // The anchored width would be 400 - 200 = 200 but stops at the maximum of 130. Back at 300 it
    // is the unclamped 100 again, so clamping left no drift.
    c.SetMaxWidth(130);
    a->SetBounds(10, 20, 100, 20);
    a->SetAnchors({akLeft, akTop, akRight});
    form->SetClientWidth(400);
    EXPECT_EQ(a->Width(), 130);
    form->SetClientWidth(300);
    EXPECT_EQ(a->Width(), 100);
}

// ---- dragging ----

class PaneDragTest : public PaneInputTest {
protected:
    // Only A drags by itself. The destructor ends, without a drop, any drag still open on the
    // shared tracker, which outlives the test.
    PaneDragTest() {
        LogDragsOf(a);
        LogDragsOf(b);
        a->SetDragMode(dmAutomatic);
    }
    ~PaneDragTest() override { TDragTracker::Instance().EndHere(false); }
};

// The 4-pixel move from the press stays under the drag threshold. The move to (20, 45) starts the
// drag over no target (crNoDrop), and reaching B, which accepts, changes the cursor to crDrag. The
// release first reports a move to (14, 7) in B, then leave, then the drop, and A's end names B as
// the target.
TEST_F(PaneDragTest, ADragFromOnePaneToAnotherThatAccepts) {
    Accepts(b, true);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({19, 21}, {ssLeft}); // within the threshold: no drag yet
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(a->Dragging());
    form->PeerMouseMove({20, 45}, {ssLeft}); // between the panes
    EXPECT_TRUE(a->Dragging());
    EXPECT_EQ(TDragTracker::Instance().DragObject()->Cursor(), crNoDrop);
    form->PeerMouseMove({20, 65}, {ssLeft});
    EXPECT_EQ(TDragTracker::Instance().DragObject()->Cursor(), crDrag);
    form->PeerMouseMove({22, 66}, {ssLeft});
    form->PeerMouseUp(mbLeft, {}, {24, 67});
    EXPECT_EQ(Take(), (Lines{"A startdrag none", "B over enter A 10,5 offered", "B over move A 12,6 offered",
                           "B over move A 14,7 offered", "B over leave A 14,7 offered", "B drop A 14,7",
                           "A enddrag B 14,7"}));
    EXPECT_FALSE(a->Dragging());
    // The release ended the drag: no click for it; the next press is an ordinary one.
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 65});
    form->PeerMouseUp(mbLeft, {}, {15, 65});
    EXPECT_EQ(Take(), (Lines{"B click"}));
}

// A release far enough from the press starts and ends a drag in one step. In each case A's end
// reports no target at 0,0, and only a pane with OnDragOver sees enter and leave.
TEST_F(PaneDragTest, ARefusedOrMissedDropEndsWithNoTarget) {
    struct TCase {
        const char* what;
        TPoint release;
        bool bAccepts;
        bool bListens;
        Lines want;
    };
    const TCase cases[] = {
        {"refused", {20, 65}, false, true,
         {"A startdrag none", "B over enter A 10,5 offered", "B over leave A 10,5 offered", "A enddrag none 0,0"}},
        {"on the background", {250, 150}, true, true, {"A startdrag none", "A enddrag none 0,0"}},
        {"on a pane without OnDragOver", {20, 65}, true, false, {"A startdrag none", "A enddrag none 0,0"}},
    };
    for (const TCase& c : cases) {
        // Accepts is installed again each round, so a case that cleared OnDragOver does not carry
        // over.
        Accepts(b, c.bAccepts);
        if (!c.bListens)
            b->OnDragOver = nullptr;
        form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
        form->PeerMouseUp(mbLeft, {}, c.release); // a release far enough away is a move too
        EXPECT_EQ(Take(), c.want) << c.what;
    }
}

// Coordinates stay relative to the pane being told, so leaving B at (40, 25) gives (30, -35). A,
// the source, accepts itself, so it is entered, dropped on and named as the end's target.
TEST_F(PaneDragTest, APaneMayBeDroppedOnItselfAndLeavingTellsTheOldTarget) {
    Accepts(a, true);
    Accepts(b, true);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({15, 65}, {ssLeft});
    form->PeerMouseMove({40, 25}, {ssLeft});
    form->PeerMouseUp(mbLeft, {}, {40, 25});
    EXPECT_EQ(Take(), (Lines{"A startdrag none", "B over enter A 5,5 offered", "B over leave A 30,-35 offered",
                           "A over enter A 30,5 offered", "A over move A 30,5 offered",
                           "A over leave A 30,5 offered", "A drop A 30,5", "A enddrag A 30,5"}));
}

// A drag object set in OnStartDrag replaces the default, so there is no startdrag line. The
// targets see that object, not A, as the source, while the end still goes to A with target B.
TEST_F(PaneDragTest, ADragObjectOfTheSourcesOwnSpeaksForIt) {
    TDragObject own(a);
    a->OnStartDrag = [&](TObject*, TDragObject*& o) { o = &own; };
    Accepts(b, true);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseUp(mbLeft, {}, {15, 65});
    EXPECT_EQ(Take(), (Lines{"B over enter TDragObject 5,5 offered", "B over leave TDragObject 5,5 offered",
                           "B drop TDragObject 5,5", "A enddrag B 5,5"}));
}

// With dkDock the drag object is a TDragDockObject, and OnStartDock and OnEndDock take the place
// of the drag events. B's OnDragOver never appears in the log, and the end reports no target at
// 0,0.
TEST_F(PaneDragTest, DockingStartsAsADragThatEndsWithOnEndDock) {
    a->SetDragKind(dkDock);
    a->OnStartDock = [this](TObject*, TDragDockObject*& o) { Log("A startdock " + Name(o)); };
    a->OnEndDock = [this](TObject*, TObject* t, int x, int y) { Log("A enddock " + Name(t) + " " + At(x, y)); };
    Accepts(b, true); // a pane is no dock site
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({15, 65}, {ssLeft});
    EXPECT_EQ(TDragTracker::Instance().DragObject()->ClassName(), "TDragDockObject");
    form->PeerMouseUp(mbLeft, {}, {15, 65});
    EXPECT_EQ(Take(), (Lines{"A startdock none", "A enddock none 0,0"}));
}

// A deleted target is dropped from the drag, so the end names none. Deleting the source ends the
// drag at once with no end event, and the later move and release do nothing.
TEST_F(PaneDragTest, ControlsThatGoMidDragAreForgotten) {
    Accepts(b, true);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({15, 65}, {ssLeft});
    delete b; // the target
    form->PeerMouseUp(mbLeft, {}, {15, 65});
    EXPECT_EQ(Take(), (Lines{"A startdrag none", "B over enter A 5,5 offered", "A enddrag none 0,0"}));

    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({15, 95}, {ssLeft});
    delete a; // the source: the drag ends quietly
    EXPECT_FALSE(TDragTracker::Instance().Dragging());
    form->PeerMouseMove({15, 96}, {ssLeft});
    form->PeerMouseUp(mbLeft, {}, {15, 96});
    EXPECT_EQ(Take(), (Lines{"A startdrag none"}));
}

// In dmManual the pointer alone starts nothing. BeginDrag(true) starts the drag at once, and
// EndDrag(true) drops on the pane under the last move.
TEST_F(PaneDragTest, BeginDragAndEndDragInCode) {
    a->SetDragMode(dmManual);
    Accepts(b, true);
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseMove({15, 65}, {ssLeft}); // a manual pane does not drag by itself
    form->PeerMouseUp(mbLeft, {}, {15, 65});
    EXPECT_TRUE(Take().empty());

    a->BeginDrag(true);
    EXPECT_TRUE(a->Dragging());
    form->PeerMouseMove({15, 65}, {ssLeft});
    a->EndDrag(true);
    EXPECT_EQ(Take(), (Lines{"A startdrag none", "B over enter A 5,5 offered", "B over leave A 5,5 offered",
                           "B drop A 5,5", "A enddrag B 5,5"}));
}

// ---- the popup menu ----

struct TFakePopup : IPopupMenuBackend {
    // Records each popup as the menu's name, the screen point and the component it was shown for,
    // instead of showing a real menu.
    std::vector<std::string>& shown;
    TPopupMenu& menu;
    TFakePopup(std::vector<std::string>& s, TPopupMenu& m) : shown(s), menu(m) {}
    void Popup(int x, int y) override {
        shown.push_back(menu.Name() + " at " + std::to_string(x) + "," + std::to_string(y) + " for " +
                        Name(menu.PopupComponent()));
    }
};

TEST_F(PaneInputTest, ARightClickShowsThePopupMenuAtThePointer) {
    std::vector<std::string> shown;
    // Every TPopupMenu created from here on gets the fake back end, which writes into shown.
    SetPopupMenuBackendFactory([&](TPopupMenu& m) -> std::unique_ptr<IPopupMenuBackend> {
        return std::make_unique<TFakePopup>(shown, m);
    });
    auto* paneMenu = new TPopupMenu(form);
    paneMenu->SetName("PaneMenu");
    auto* formMenu = new TPopupMenu(form);
    formMenu->SetName("FormMenu");
    a->SetPopupMenu(paneMenu);
    form->SetPopupMenu(formMenu);

    auto rightClick = [&](TPoint p) {
        form->PeerMouseDown(mbRight, {ssRight}, p);
        form->PeerMouseUp(mbRight, {}, p);
    };
    rightClick({15, 25}); // the form's client area starts at its frame here: (100, 50)
    rightClick({15, 65}); // B has none: its parent's
    form->PeerMouseDown(mbLeft, {ssLeft}, {15, 25});
    form->PeerMouseUp(mbLeft, {}, {15, 25}); // the left button shows nothing
    delete paneMenu; // A forgets it
    EXPECT_EQ(a->PopupMenu(), nullptr);
    rightClick({16, 26});
    // Client points are offset by the form's (100, 50), so (16, 26) is shown at (116, 76).
    EXPECT_EQ(shown, (std::vector<std::string>{"PaneMenu at 115,75 for A", "FormMenu at 115,115 for B",
                                               "FormMenu at 116,76 for A"}));
    // Restores the default factory, because the fake one refers to shown, which ends with this
    // test.
    SetPopupMenuBackendFactory(nullptr);
}

} // namespace
} // namespace kelvane
