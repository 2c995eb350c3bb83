/*
 * Tests TTrayIcon against a fake notification area that a backend factory installs in SetUp; each
 * backend the component creates writes its calls as text into the fixture's TFakeTray and
 * registers the event sink there, so tests can compare exact call sequences and fire clicks or
 * dock changes by hand. Application() is one shared object, so SetUp and TearDown reset the
 * main-form, taskbar and minimise state that going live changes. A virtual clock stands in for the
 * event loop and drives the animation timer, and TrayMinimizeTest adds a real main form to test
 * minimising.
 */
#include "platform/TrayIcon.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/PopupMenu.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Records every call the component makes to the notification area.
struct TFakeTray {
    // Each entry is one backend call, formatted by TFakeBackend, in the order the component made
    // them.
    std::vector<std::string> calls;
    // Returned by Docked(); tests set it to false to act as a desktop without a notification area.
    bool docked = true;
    // Set by a backend's constructor and cleared by its destructor, so it is null whenever no
    // backend exists.
    ITrayIconEvents* events = nullptr;
    // The number of backends in existence; 0 after deactivating or deleting shows the component
    // destroyed its backend.
    int alive = 0;
    TPopupMenu* menu = nullptr;
};

class TFakeBackend : public ITrayIconBackend {
public:
    TFakeBackend(TFakeTray& t, ITrayIconEvents& e) : t_(t) {
        t_.events = &e;
        ++t_.alive;
    }
    ~TFakeBackend() override {
        --t_.alive;
        t_.events = nullptr;
    }
    // The count is the icon's image count, so "Show 0" means an icon with no images, as every tray
    // icon has before SetIcon.
    void Show(const TIcon& icon, const std::string& tip) override {
        t_.calls.push_back("Show " + std::to_string(icon.Images().size()) + " [" + tip + "]");
    }
    void Hide() override { t_.calls.push_back("Hide"); }
    void SetTip(const std::string& tip) override { t_.calls.push_back("SetTip [" + tip + "]"); }
    void SetIcon(const TIcon& icon) override {
        const TIconImage* img = icon.Largest();
        // Records the largest image's width, or 0 for an empty icon, which is how IconOfWidth's
        // frames are told apart.
        t_.calls.push_back("SetIcon " + std::to_string(img ? img->Width : 0));
    }
    bool Docked() const override { return t_.docked; }
    void SetMenu(TPopupMenu* menu) override { t_.menu = menu; }

private:
    TFakeTray& t_;
};

// A one-pixel-wide icon of the given width, enough to tell frames apart.
TIcon IconOfWidth(int width) {
    std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0};
    std::vector<std::uint8_t> bmp(40 + 4 * 2 + 8, 0); // header, 2 colours, 1 row, mask row
    bmp[0] = 40;
    bmp[4] = static_cast<std::uint8_t>(width);
    bmp[8] = 2;
    bmp[12] = 1;
    bmp[14] = 1;
    const auto size = static_cast<std::uint8_t>(bmp.size());
    std::vector<std::uint8_t> entry = {static_cast<std::uint8_t>(width), 1, 2, 0, 1, 0, 1, 0, size, 0, 0, 0, 22, 0, 0, 0};
    ico.insert(ico.end(), entry.begin(), entry.end());
    ico.insert(ico.end(), bmp.begin(), bmp.end());
    TIcon icon;
    // EXPECT_TRUE rather than ASSERT, because an ASSERT cannot return from a function that returns
    // a value.
    EXPECT_TRUE(icon.LoadFromIco(ico));
    return icon;
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetEventLoop(&clock_);
        // The lambda captures this, so every backend writes into this fixture's tray_.
        SetTrayIconBackendFactory([this](ITrayIconEvents& e) { return std::make_unique<TFakeBackend>(tray_, e); });
        Application().SetShowMainForm(true);
        Application().SetTaskbarEntryVisible(true);
        Application().OnMinimize = nullptr;
    }
    void TearDown() override {
        // Cleared so later code cannot build a backend that refers to this fixture's destroyed
        // tray_.
        SetTrayIconBackendFactory(nullptr);
        SetEventLoop(nullptr);
        Application().SetShowMainForm(true);
        Application().OnMinimize = nullptr;
    }
    // A tray icon as a window description builds it: loading, settings, Loaded.
    TTrayIcon* Load(TComponent* owner, bool active = true, const std::string& hint = "") {
        // Settings made between BeginLoading and Loaded reach the backend only once Loaded runs.
        auto* t = new TTrayIcon(owner);
        t->BeginLoading();
        t->SetActive(active);
        t->SetHint(hint);
        t->Loaded();
        return t;
    }

    TVirtualClock clock_;
    TFakeTray tray_;
    // Declared after tray_ and clock_, so it is destroyed before them.
    TComponent owner_{nullptr};
};

// Active defaults to true, yet before Loaded the icon is neither live nor shown, and the main form
// is left alone.
TEST_F(TrayIconTest, DefaultsAndNothingBeforeLoadingIsComplete) {
    auto* t = new TTrayIcon(&owner_);
    EXPECT_TRUE(t->Active());
    EXPECT_FALSE(t->Animated());
    EXPECT_EQ(t->Hint(), "");
    t->BeginLoading();
    t->SetHint("tip");
    EXPECT_TRUE(tray_.calls.empty());
    EXPECT_FALSE(t->Live());
    EXPECT_TRUE(Application().ShowMainForm());
}

TEST_F(TrayIconTest, GoingLiveAddsTheIconWithItsHintAndStopsTheMainFormShowingItself) {
    TTrayIcon* t = Load(&owner_, true, "first tip");
    EXPECT_TRUE(t->Live());
    ASSERT_EQ(tray_.calls.size(), 1u);
    EXPECT_EQ(tray_.calls[0], "Show 0 [first tip]");
    EXPECT_FALSE(Application().ShowMainForm());
    EXPECT_FALSE(Application().TaskbarEntryVisible());
}

// A hidden icon leaves ShowMainForm as it was; deactivating both hides the icon and destroys the
// backend.
TEST_F(TrayIconTest, InactiveAtLoadStaysOutOfTheAreaUntilActivated) {
    TTrayIcon* t = Load(&owner_, false);
    EXPECT_TRUE(tray_.calls.empty());
    EXPECT_TRUE(Application().ShowMainForm());
    t->SetActive(true);
    EXPECT_EQ(tray_.calls, std::vector<std::string>{"Show 0 []"});
    t->SetActive(false);
    EXPECT_EQ(tray_.calls.back(), "Hide");
    EXPECT_EQ(tray_.alive, 0);
}

// Three identical hints send one SetTip; only a changed text sends another.
TEST_F(TrayIconTest, HintChangesAreSentAtOnceAndTheSameTextSendsNothing) {
    TTrayIcon* t = Load(&owner_);
    tray_.calls.clear();
    const std::string tip = "Memory: 95%; Resources: 0%; GDI: 0%";
    t->SetHint(tip);
    t->SetHint(tip);
    t->SetHint(tip);
    t->SetHint("Memory: 94%; Resources: 0%; GDI: 0%");
    EXPECT_EQ(tray_.calls, (std::vector<std::string>{"SetTip [" + tip + "]",
                                                     "SetTip [Memory: 94%; Resources: 0%; GDI: 0%]"}));
}

TEST_F(TrayIconTest, DestroyingTheComponentRemovesTheIcon) {
    TTrayIcon* t = Load(&owner_);
    ASSERT_EQ(tray_.alive, 1);
    delete t;
    EXPECT_EQ(tray_.calls.back(), "Hide");
    EXPECT_EQ(tray_.alive, 0);
}

// Coordinates pass through unchanged, negative ones included, and the sender is the tray icon
// itself.
TEST_F(TrayIconTest, MouseMoveAndDoubleClickReachTheHandlers) {
    TTrayIcon* t = Load(&owner_);
    std::vector<std::string> seen;
    t->OnMouseMove = [&](TObject* sender, TShiftState shift, int x, int y) {
        EXPECT_EQ(sender, t);
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y) +
                       (shift.Contains(ssShift) ? " shift" : ""));
    };
    t->OnDblClick = [&](TObject* sender) {
        EXPECT_EQ(sender, t);
        seen.push_back("dbl");
    };
    tray_.events->TrayMouseMove({}, 1200, 790);
    tray_.events->TrayMouseMove({ssShift}, -5, 3);
    tray_.events->TrayDblClick();
    EXPECT_EQ(seen, (std::vector<std::string>{"move 1200,790", "move -5,3 shift", "dbl"}));
}

// The throw is caught inside the event, and the application's reporter gets its title as caption
// and the message with a full stop added.
TEST_F(TrayIconTest, AnExceptionInAHandlerGoesToTheApplicationObject) {
    struct TRecorder : IErrorReporter {
        std::vector<std::string> shown;
        void ShowError(const std::string& caption, const std::string& message) override {
            shown.push_back(caption + ": " + message);
        }
    } recorder;
    Application().SetErrorReporter(&recorder);
    Application().SetTitle("Kelvane");
    TTrayIcon* t = Load(&owner_);
    t->OnDblClick = [](TObject*) { throw std::runtime_error("no window"); };
    EXPECT_NO_THROW(tray_.events->TrayDblClick());
    // Removed before the checks, since the recorder is a local that goes out of scope.
    Application().SetErrorReporter(nullptr);
    EXPECT_EQ(recorder.shown, std::vector<std::string>{"Kelvane: no window."});
}

// With a 100 ms interval, SetAnimated(true) shows frame 2 at once, the ticks at 100 and 200 ms
// show 3 then wrap back to 2, and stopping shows the main icon (width 1); after that no timer
// fires.
TEST_F(TrayIconTest, AnimationShowsTheFramesInTurnAndReturnsToTheIcon) {
    TTrayIcon* t = Load(&owner_);
    t->SetIcon(IconOfWidth(1));
    t->SetIcons({IconOfWidth(2), IconOfWidth(3)});
    t->SetAnimInterval(100);
    // Cleared so the calls from SetIcon and SetIcons are not counted.
    tray_.calls.clear();
    t->SetAnimated(true);
    clock_.Advance(250);
    t->SetAnimated(false);
    EXPECT_EQ(tray_.calls, (std::vector<std::string>{"SetIcon 2", "SetIcon 3", "SetIcon 2", "SetIcon 1"}));
    clock_.Advance(500);
    EXPECT_EQ(tray_.calls.size(), 4u);
}

// The main window's minimise, as the form reports it.
class TMainForm : public TForm {
public:
    // Adds nothing to TForm; it gives CreateForm a concrete type to create.
    explicit TMainForm(TComponent* owner) : TForm(owner) {}
};

// A popup menu's screen side, recorded.
struct TFakePopup : IPopupMenuBackend {
    explicit TFakePopup(std::vector<std::string>& log) : log(log) {}
    void Popup(int x, int y) override { log.push_back(std::to_string(x) + "," + std::to_string(y)); }
    std::vector<std::string>& log;
};

// A menu set while loading reaches the area only at Loaded; a right click fires OnPopup, records
// the tray icon as PopupComponent and passes the point unchecked.
TEST_F(TrayIconTest, ThePopupMenuIsOfferedToTheAreaShownOnARightClickAndDroppedWhenItGoes) {
    std::vector<std::string> shown;
    SetPopupMenuBackendFactory([&](TPopupMenu&) { return std::make_unique<TFakePopup>(shown); });
    auto* menu = new TPopupMenu(&owner_);
    int popups = 0;
    menu->OnPopup = [&](TObject*) { ++popups; };
    // Set while loading: the area gets it as the icon goes live.
    auto* t = new TTrayIcon(&owner_);
    t->BeginLoading();
    t->SetPopupMenu(menu);
    EXPECT_EQ(tray_.menu, nullptr);
    t->Loaded();
    EXPECT_EQ(tray_.menu, menu);
    // Any point a host or the pointer gives, even off every screen.
    tray_.events->TrayContextMenu(-40000, 2147483647);
    EXPECT_EQ(shown, (std::vector<std::string>{"-40000,2147483647"}));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu->PopupComponent(), t);
    // The menu freed first: nobody keeps it, and a right click shows nothing.
    delete menu;
    // Deleting the menu clears both the component's reference and the one given to the backend.
    EXPECT_EQ(t->PopupMenu(), nullptr);
    EXPECT_EQ(tray_.menu, nullptr);
    tray_.events->TrayContextMenu(1, 1);
    EXPECT_EQ(shown.size(), 1u);
    SetPopupMenuBackendFactory(nullptr);
}

class TrayMinimizeTest : public TrayIconTest {
protected:
    void SetUp() override {
        TrayIconTest::SetUp();
        // Initialize before CreateForm so the form becomes the application's main form; the tray
        // icon is owned by that form.
        Application().Initialize();
        Application().CreateForm(form_);
        tray_icon_ = Load(form_);
        form_->Show();
    }
    void TearDown() override {
        // Forms, and with them the tray icon, go first, while the backend factory and event loop
        // are still set.
        Application().DestroyForms();
        TrayIconTest::TearDown();
    }
    TMainForm* form_ = nullptr;
    TTrayIcon* tray_icon_ = nullptr;
};

// Minimising while docked hides both the window and its taskbar entry; the window's own Show
// brings it back in the normal state.
TEST_F(TrayMinimizeTest, MinimisingHidesTheWindowAndItsTaskbarEntryWhileDocked) {
    ASSERT_TRUE(Application().TaskbarEntryVisible());
    form_->SetWindowState(wsMinimized);
    EXPECT_FALSE(form_->Visible());
    EXPECT_FALSE(Application().TaskbarEntryVisible());
    // The program's double-click handler shows the window again.
    tray_icon_->OnDblClick = [this](TObject*) { form_->Show(); };
    tray_.events->TrayDblClick();
    EXPECT_TRUE(form_->Visible());
    EXPECT_EQ(form_->WindowState(), wsNormal);
    EXPECT_TRUE(Application().TaskbarEntryVisible());
}

// Docked() false at minimise time makes the component leave the window alone.
TEST_F(TrayMinimizeTest, WithoutANotificationAreaMinimisingLeavesTheWindowInTheTaskbar) {
    tray_.docked = false;
    form_->SetWindowState(wsMinimized);
    EXPECT_TRUE(form_->Visible());
    EXPECT_TRUE(Application().TaskbarEntryVisible());
}

// When the area goes away while the window is hidden, the window is shown again but stays
// minimised, so it can still be reached from the taskbar.
TEST_F(TrayMinimizeTest, LosingTheAreaWhileHiddenBringsTheWindowBackMinimised) {
    form_->SetWindowState(wsMinimized);
    ASSERT_FALSE(form_->Visible());
    tray_.docked = false;
    tray_.events->TrayDockChanged(false);
    EXPECT_TRUE(form_->Visible());
    EXPECT_EQ(form_->WindowState(), wsMinimized);
}

TEST_F(TrayMinimizeTest, TheApplicationsOwnMinimiseHandlerStillRunsAndReturnsWhenTheIconGoes) {
    int calls = 0;
    TNotifyEvent own = [&](TObject*) { ++calls; };
    // Deactivated first so the handler below is already set when the icon goes live again and
    // takes over minimising.
    tray_icon_->SetActive(false);
    Application().OnMinimize = own;
    tray_icon_->SetActive(true);
    form_->SetWindowState(wsMinimized);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(form_->Visible());
    form_->Show();
    // Once deactivated, the application's own handler runs alone: it is called again and the
    // window stays visible.
    tray_icon_->SetActive(false);
    form_->SetWindowState(wsMinimized);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(form_->Visible());
}

} // namespace
} // namespace kelvane
