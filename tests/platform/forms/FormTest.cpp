/*
 * Checks single forms over the fake backend. It covers the order of settings, Loaded and OnCreate
 * for forms built from a description, and how exceptions from form events are reported. It also
 * covers how position and client size map onto the frame, title-bar buttons, show and close, the
 * main menu, mouse enter and leave notices with hints, deferred painting and minimise events.
 * TProbe and TProbeForm write into a shared log, so the order of steps can be compared as one
 * list. For forms created with new, AfterConstruction and BeforeDestruction are called by hand
 * around their lifetime.
 */
#include "FakeBackend.h"

#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::AppFixtureState;

// A component that records, into a shared log, whether it was loading when it was
// given its setting and when it was told Loaded.
class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* owner) : TComponent(owner) {}
    // Logs whether the component was loading when it got its setting, and keeps the log for
    // Loaded. That means SetSetting must run before Loaded.
    void SetSetting(std::vector<std::string>* log) {
        log_ = log;
        log_->push_back(Name() + (IsLoading() ? " set while loading" : " set after loading"));
    }
    void Loaded() override {
        TComponent::Loaded();
        log_->push_back(Name() + " loaded");
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

// A form built from a description. Between BeginDescription and EndDescription its components are
// loading, and each probe gets its setting during that time.
class TProbeForm : public TForm {
public:
    TProbeForm(TComponent* owner, std::vector<std::string>* log, bool oldOrder = false)
        : TForm(owner), log_(log) {
        BeginDescription();
        SetOldCreateOrder(oldOrder);
        OnCreate = [this](TObject*) { log_->push_back("OnCreate"); };
        first = CreateComponent<TProbe>("first");
        first->SetSetting(log_);
        second = CreateComponent<TProbe>("second");
        second->SetSetting(log_);
        label = CreateComponent<TLabel>("label");
        EndDescription();
        // Logged when the constructor finishes. With the default order this comes before OnCreate;
        // with the old order OnCreate has already run.
        log_->push_back("constructed");
    }
    void Loaded() override {
        TForm::Loaded();
        log_->push_back("form loaded");
    }
    TProbe* first;
    TProbe* second;
    TLabel* label;

private:
    std::vector<std::string>* log_;
};

class FormTest : public ::testing::Test {
protected:
    AppFixtureState app;
    std::vector<std::string> log;
};

TEST_F(FormTest, LoadingOrderAndCreationEvent) {
    struct Case {
        bool oldCreateOrder;
        std::vector<std::string> expected;
    };
    // Common to both orders: every setting is given while loading, and the form's Loaded runs
    // before its components' Loaded.
    const std::vector<std::string> loadingPart = {
        "first set while loading", "second set while loading", "form loaded", "first loaded",
        "second loaded"};
    std::vector<Case> cases = {
        {false, {}},
        {true, {}},
    };
    // New order: OnCreate waits for AfterConstruction, which comes after the constructor.
    cases[0].expected = loadingPart;
    cases[0].expected.insert(cases[0].expected.end(), {"constructed", "OnCreate"});
    // Old order: OnCreate runs inside the constructor, before it finishes.
    cases[1].expected = loadingPart;
    cases[1].expected.insert(cases[1].expected.end(), {"OnCreate", "constructed"});
    for (const Case& c : cases) {
        log.clear();
        auto* form = new TProbeForm(nullptr, &log, c.oldCreateOrder);
        form->AfterConstruction();
        EXPECT_EQ(log, c.expected) << "OldCreateOrder " << c.oldCreateOrder;
        EXPECT_FALSE(form->IsLoading());
        EXPECT_FALSE(form->label->IsLoading());
        // The label created in the description is parented to the form.
        EXPECT_EQ(form->label->Parent(), form);
        form->AfterConstruction(); // OnCreate runs once only
        EXPECT_EQ(log.back(), c.expected.back());
        // BeforeDestruction is called by hand before delete, matching the AfterConstruction above.
        form->BeforeDestruction();
        delete form;
    }
}

TEST_F(FormTest, EventHandlerExceptionsAreReportedAndCreationGoesOn) {
    auto* form = new TForm(nullptr);
    // Both throws are caught and reported. The part before '|' is empty because no title is set.
    form->OnCreate = [](TObject*) { throw Exception("Create failed"); };
    form->OnDestroy = [](TObject*) { throw std::runtime_error("Destroy failed."); };
    form->AfterConstruction();
    form->BeforeDestruction();
    form->BeforeDestruction(); // once only
    delete form;
    EXPECT_EQ(app.errors.messages,
              (std::vector<std::string>{"|Create failed.", "|Destroy failed."}));
}

TEST_F(FormTest, PositionIsTheFrameAndReadingBackDoesNotMoveTheWindow) {
    TForm form(nullptr);
    testing::FakeWindow& w = app.backend.windows[0];
    // Extents are left, top, right, bottom: 4+4 across the width and 42+4 over the height of the
    // client area.
    w.extents = {4, 42, 4, 4}; // frame plus a menu bar on top
    // Tells the form that the frame sizes changed, so it reads them again.
    form.PeerFrameChanged();
    form.SetClientWidth(370);
    form.SetClientHeight(82);
    EXPECT_EQ(form.ClientWidth(), 370);
    EXPECT_EQ(form.ClientHeight(), 82);
    // The outer size adds the extents: 370+4+4=378 and 82+42+4=128.
    EXPECT_EQ(form.Width(), 378);
    EXPECT_EQ(form.Height(), 128);
    EXPECT_EQ(w.clientWidth, 370);
    EXPECT_EQ(w.clientHeight, 82);

    form.SetLeft(192);
    form.SetTop(100);
    // Left and Top place the frame, not the client area.
    EXPECT_EQ(w.frameLeft, 192);
    EXPECT_EQ(w.frameTop, 100);

    // The window manager moves the frame: the form reports it and does not echo it.
    w.calls.clear();
    // A move reported by the peer is stored. Setting the same values back afterwards sends nothing
    // to the window.
    form.PeerMoved(-300, 150);
    EXPECT_EQ(form.Left(), -300);
    EXPECT_EQ(form.Top(), 150);
    form.SetLeft(form.Left());
    form.SetTop(form.Top());
    EXPECT_TRUE(w.calls.empty());

    // A taller menu bar keeps the client area and grows the outer size.
    w.extents = {4, 60, 4, 4};
    form.PeerFrameChanged();
    EXPECT_EQ(form.ClientHeight(), 82);
    // The outer height becomes 82+60+4=146, and the surface keeps the client size.
    EXPECT_EQ(form.Height(), 146);
    EXPECT_EQ(form.Surface().Width(), 370);
    EXPECT_EQ(form.Surface().Height(), 82);

    // A frame found thicker only later does not resize the client area on a move.
    w.extents = {5, 70, 5, 5};
    w.calls.clear();
    // The move sends only the position, keeping the top of 150 from PeerMoved. The new extents
    // leave the client size as it was.
    form.SetLeft(0);
    EXPECT_EQ(form.ClientWidth(), 370);
    EXPECT_EQ(form.ClientHeight(), 82);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"pos 0,150"}));
}

TEST_F(FormTest, BorderStyleAndIconsGiveTheTitleBarButtons) {
    struct Case {
        TFormBorderStyle style;
        TBorderIcons icons;
        bool minBox, maxBox;
    };
    // Minimise and maximise boxes need biSystemMenu. bsSingle allows only minimise, bsSizeable
    // allows both, and bsDialog and bsToolWindow allow neither.
    const Case cases[] = {
        {bsSingle, {biSystemMenu, biMinimize}, true, false},
        {bsSingle, {biSystemMenu, biMinimize, biMaximize}, true, false}, // fixed: no maximise
        {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, true, true},
        {bsSizeable, {biMinimize, biMaximize}, false, false}, // no system menu, no buttons
        {bsDialog, {biSystemMenu, biMinimize, biMaximize}, false, false},
        {bsToolWindow, {biSystemMenu, biMinimize}, false, false},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        form.SetBorderStyle(c.style);
        form.SetBorderIcons(c.icons);
        // Each TForm built here takes the next fake window, so the latest one is at created - 1.
        const testing::FakeWindow& w = app.backend.windows[static_cast<std::size_t>(app.backend.created - 1)];
        EXPECT_EQ(w.border, c.style);
        EXPECT_EQ(w.minBox, c.minBox) << "style " << int(c.style);
        EXPECT_EQ(w.maxBox, c.maxBox) << "style " << int(c.style);
    }
}

TEST_F(FormTest, ShowRestoresMakesVisibleAndBringsToFront) {
    TForm form(nullptr);
    testing::FakeWindow& w = app.backend.windows[0];
    form.SetCaption("Kelvane");
    form.SetWindowState(wsMinimized);
    w.calls.clear();
    form.Show();
    // Show first restores the minimised window (state 0), then shows it, then brings it forward,
    // in that order.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"state 0", "show", "front"}));
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.WindowState(), wsNormal);
    form.Hide();
    EXPECT_FALSE(w.visible);
    w.calls.clear();
    form.BringToFront(); // a hidden window stays where it is
    EXPECT_TRUE(w.calls.empty());
}

TEST_F(FormTest, ClosingTheMainFormTerminatesAndAnyOtherHides) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    // The first form created becomes the main form.
    Application().CreateForm(main);
    Application().CreateForm(other);
    other->Show();
    // Close on a form that is not the main form only hides it.
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(Application().Terminated());
    // A close request from the main form's window terminates the application, and that in turn
    // asks the backend to quit.
    main->PeerCloseRequested();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_TRUE(app.backend.quit);
}

TEST_F(FormTest, MenuReachesTheWindowAfterLoadingAndFollowsChanges) {
    struct TMenuForm : TForm {
        explicit TMenuForm(TComponent* owner) : TForm(owner) {
            BeginDescription();
            // The menu is set while loading and its items are added after that. The window must
            // still get the menu once, complete, after EndDescription.
            menu = CreateComponent<TMainMenu>("MainMenu1");
            SetMenu(menu);
            exit = CreateComponent<TMenuItem>("Exit1");
            exit->SetCaption("Exit");
            menu->Items().Add(exit);
            about = CreateComponent<TMenuItem>("About1");
            about->SetCaption("About");
            menu->Items().Add(about);
            EndDescription();
        }
        TMainMenu* menu;
        TMenuItem* exit;
        TMenuItem* about;
    };
    auto* form = TForm::Create<TMenuForm>(nullptr);
    testing::FakeWindow& w = app.backend.windows[0];
    EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "menu"), 1); // once, after loading
    EXPECT_EQ(w.menuCaptions, (std::vector<std::string>{"Exit", "About"}));
    // Changing an item's caption sends the menu to the window again.
    form->about->SetCaption("Info");
    EXPECT_EQ(w.menuCaptions, (std::vector<std::string>{"Exit", "Info"}));
    // Deleting an item removes it from the window's menu.
    delete form->exit;
    EXPECT_EQ(w.menuCaptions, (std::vector<std::string>{"Info"}));
    // Deleting the menu clears both the form's Menu and the window's menu.
    delete form->menu;
    EXPECT_FALSE(w.hasMenu);
    EXPECT_EQ(form->Menu(), nullptr);
    form->BeforeDestruction();
    delete form;
}

// A control that records the mouse notices it hears.
class TMouseProbe : public TGraphicControl {
public:
    TMouseProbe(TComponent* owner, std::vector<std::string>* log) : TGraphicControl(owner), log_(log) {}

protected:
    // Passes each message on first, then logs enter and leave notices by the control's name.
    void WndProc(TMessage& m) override {
        TGraphicControl::WndProc(m);
        if (m.Msg == CM_MOUSEENTER)
            log_->push_back(Name() + " enter");
        if (m.Msg == CM_MOUSELEAVE)
            log_->push_back(Name() + " leave");
    }

private:
    std::vector<std::string>* log_;
};

TEST_F(FormTest, PointerNoticesAndHints) {
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    auto* a = new TMouseProbe(&form, &log);
    a->SetName("a");
    a->SetParent(&form);
    a->SetBounds(10, 10, 50, 20);
    a->SetHint("Memory: 95%");
    a->SetShowHint(true);
    auto* b = new TMouseProbe(&form, &log);
    b->SetName("b");
    b->SetParent(&form);
    b->SetBounds(10, 40, 50, 20);
    b->SetHint("quiet");

    // (5,5) is outside both controls. (15,15) enters a, and (16,16) stays inside a with no new
    // notice. (15,45) leaves a and enters b, and leaving the window leaves b.
    form.PeerMouseMove({5, 5});
    form.PeerMouseMove({15, 15});
    form.PeerMouseMove({16, 16});
    form.PeerMouseMove({15, 45});
    form.PeerMouseLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a leave", "b enter", "b leave"}));

    struct Case {
        TPoint p;
        bool shown;
        std::string hint;
    };
    // a covers x 10–59 and y 10–29. b has ShowHint off, and the form's background shows no hint
    // either.
    const Case cases[] = {
        {{15, 15}, true, "Memory: 95%"},
        {{59, 29}, true, "Memory: 95%"},
        {{60, 15}, false, ""}, // right edge is outside
        {{15, 45}, false, ""}, // ShowHint off
        {{150, 80}, false, ""}, // the form's background
    };
    for (const Case& c : cases) {
        std::string hint;
        TRect rect;
        EXPECT_EQ(form.HintAt(c.p, hint, rect), c.shown) << c.p.X << "," << c.p.Y;
        EXPECT_EQ(hint, c.hint);
        if (c.shown) {
            // The hint rect is the control's bounds, given as left, top, right, bottom.
            EXPECT_EQ(rect, (TRect{10, 10, 60, 30}));
        }
    }
    // A hint follows the control's current text.
    a->SetHint("Memory: 94%");
    std::string hint;
    TRect rect;
    ASSERT_TRUE(form.HintAt({15, 15}, hint, rect));
    EXPECT_EQ(hint, "Memory: 94%");

    // A control destroyed under the pointer is not told it was left.
    form.PeerMouseMove({15, 15});
    delete a;
    log.clear();
    form.PeerMouseMove({15, 45});
    // Moving to b gives only b's enter. The deleted a gets no leave.
    EXPECT_EQ(log, (std::vector<std::string>{"b enter"}));
}

TEST_F(FormTest, DeferredPaintsReachTheWindowAndPaintTheSurface) {
    TForm form(nullptr);
    form.SetClientWidth(100);
    form.SetClientHeight(40);
    testing::FakeWindow& w = app.backend.windows[0];
    // PeerPaint paints the waiting area onto the surface. Clearing invalidated afterwards leaves
    // only the requests that come later.
    form.PeerPaint();
    w.invalidated.clear();
    // The background is the form's colour once painted.
    EXPECT_EQ(form.Surface().Pixel(50, 20), ClassicColors().Resolve(clBtnFace));

    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetAutoSize(false);
    // At 10,5 with size 41×13 the label covers the rect 10,5,51,18.
    label->SetBounds(10, 5, 41, 13);
    form.PeerPaint();
    w.invalidated.clear();
    // A colour change asks the window to invalidate the label's rect but paints nothing until the
    // next PeerPaint.
    label->SetColor(clWhite);
    ASSERT_FALSE(w.invalidated.empty());
    EXPECT_EQ(w.invalidated.back(), (TRect{10, 5, 51, 18}));
    EXPECT_EQ(form.Surface().Pixel(10, 5), ClassicColors().Resolve(clBtnFace)); // deferred
    form.PeerPaint();
    EXPECT_EQ(form.Surface().Pixel(10, 5), ClassicColors().Resolve(clWhite));
    // The pixel just left of the label keeps the form's colour.
    EXPECT_EQ(form.Surface().Pixel(9, 5), ClassicColors().Resolve(clBtnFace));
}

TEST_F(FormTest, MinimisingTheMainFormFiresTheApplicationEvents) {
    std::vector<std::string> events;
    Application().OnMinimize = [&](TObject*) { events.push_back("minimize"); };
    Application().OnRestore = [&](TObject*) { events.push_back("restore"); };
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application().CreateForm(main);
    Application().CreateForm(other);
    // Only the main form raises the application events. Its repeated minimise gives no second
    // event, and Show, which restores it, gives restore.
    other->PeerWindowStateChanged(wsMinimized);
    main->PeerWindowStateChanged(wsMinimized);
    main->PeerWindowStateChanged(wsMinimized);
    EXPECT_EQ(main->WindowState(), wsMinimized);
    main->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore"}));
}

} // namespace
} // namespace kelvane
