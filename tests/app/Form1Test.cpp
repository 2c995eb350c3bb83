/*
 * Tests the main form as it is built at start-up: its components and their places, window and
 * gauge settings, handler bindings, visibility with the tray icon, the ways to exit, the tray tip
 * and menu, and the stored window position. Each test runs against fake system figures, an
 * in-memory registry, a recording tray and a recording window backend. A virtual clock drives the
 * gauges' poll ticks, so each test controls every figure and every tick.
 */
#include "app/Form1.h"

#include "platform/forms/FakeBackend.h"
#include "support/AutostartSandbox.h"
#include "support/FakeSystem.h"
#include "support/VirtualClockScope.h"

#include "gauges/ResourceSampling.h"
#include "platform/Application.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"
#include "app/Autostart.h"
#include "persist/PropertyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// The notification area, recorded; the test plays the user's mouse through events.
struct FakeTray : ITrayIconBackend {
    // Records each call as a line in the shared log, ignores icon changes, always reports itself
    // docked and keeps the menu it is given.
    explicit FakeTray(std::vector<std::string>& log) : log(log) {}
    void Show(const TIcon&, const std::string& tip) override { log.push_back("show '" + tip + "'"); }
    void Hide() override { log.push_back("hide"); }
    void SetTip(const std::string& tip) override { log.push_back("tip '" + tip + "'"); }
    void SetIcon(const TIcon&) override {}
    bool Docked() const override { return true; }
    void SetMenu(TPopupMenu* m) override { menu = m; }
    TPopupMenu* menu = nullptr;
    std::vector<std::string>& log;
};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        system.libraryPresent = false; // no provider: system and GDI read 0
        // 570 of 1000 free gives the memory gauge 57%.
        system.memory = {1000ull * 1024, 570ull * 1024};
        // Every fake is installed before CreateForm, because creating the form already samples
        // figures and shows the tray icon.
        SetSystemOperations(&system);
        SetDefaultRegistryStores(&registry);
        // The factory keeps the events object the tray reports to, so tests can play mouse events.
        // It also keeps a pointer to the fake, for its menu.
        SetTrayIconBackendFactory([this](ITrayIconEvents& events) {
            trayEvents = &events;
            auto fake = std::make_unique<FakeTray>(trayLog);
            tray = fake.get();
            return fake;
        });
        Application().SetTitle("Kelvane");
        Application().CreateForm(Form1);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: forms go first, while the fakes their destruction writes
        // to are still installed.
        Application().DestroyForms();
        Form1 = nullptr;
        SetTrayIconBackendFactory(nullptr);
        SetSystemOperations(nullptr);
        SetDefaultRegistryStores(nullptr);
        Application().SetTitle("");
    }

    // Advancing this clock runs the gauges' timers. An advance of 500 is enough for a poll tick in
    // these tests.
    test::TVirtualClockScope time;
    test::TFakeSystem system;
    TMemoryRegistryStores registry;
    testing::AppFixtureState app;
    std::vector<std::string> trayLog;
    ITrayIconEvents* trayEvents = nullptr;
    FakeTray* tray = nullptr;
    TPopupMenu* trayMenu() const { return tray ? tray->menu : nullptr; }
};

TEST_F(Form1Test, ComponentsInCreationOrderWithTheirPlaces) {
    std::vector<std::string> names;
    // Components() lists them in creation order, which the expected list follows.
    for (TComponent* c : Form1->Components())
        names.push_back(c->Name());
    const std::vector<std::string> expected = {
        "mem",       "Label1",    "Res",   "Label2", "GDI",    "Label3",
        "IniOut1",   "TrayIcon1", "MainMenu1", "Exit1", "About1", "About",
        "PopupMenu1", "ShowKelvane1", "StartAtLogin1", "About2", "Exit2"};
    EXPECT_EQ(names, expected);

    struct Place {
        TControl* control;
        TRect bounds;
    };
    const Place places[] = {
        {Form1->mem, {63, 4, 366, 25}},    {Form1->Label1, {15, 8, 56, 21}},
        {Form1->Res, {63, 28, 366, 49}},   {Form1->Label2, {3, 32, 59, 45}},
        {Form1->GDI, {63, 52, 366, 73}},   {Form1->Label3, {31, 56, 59, 69}},
    };
    for (const Place& p : places) {
        EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();
        EXPECT_EQ(p.control->Parent(), Form1);
        EXPECT_FALSE(p.control->IsLoading()) << p.control->Name();
    }
    // All three labels have a fixed size, wrap words and paint their own background.
    for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3}) {
        EXPECT_FALSE(label->AutoSize());
        EXPECT_TRUE(label->WordWrap());
        EXPECT_FALSE(label->Transparent());
    }
    EXPECT_EQ(Form1->Label2->Caption(), "Resources:");
}

TEST_F(Form1Test, WindowAndGaugeSettings) {
    EXPECT_EQ(Form1->Caption(), "Kelvane");
    EXPECT_EQ(Form1->ClientWidth(), 370);
    EXPECT_EQ(Form1->ClientHeight(), 82);
    EXPECT_EQ(Form1->BorderStyle(), bsSingle);
    EXPECT_EQ(Form1->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(Form1->Color(), clBtnFace);
    EXPECT_EQ(Form1->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(Form1->Font().Height(), -11);
    EXPECT_EQ(Form1->Font().Color(), clWindowText);
    EXPECT_FALSE(Form1->Icon().Empty());
    EXPECT_FALSE(Form1->OldCreateOrder());
    // The first recorded window is the form, and its main menu offers Exit and About.
    EXPECT_EQ(app.backend.windows[0].menuCaptions, (std::vector<std::string>{"Exit", "About"}));

    struct Gauge {
        TResourceStatus* gauge;
        TResourceType type;
    };
    // Each gauge's kind matches its place: mem is memory, Res is system and GDI is the GDI figure.
    for (const Gauge& g : {Gauge{Form1->mem, rtMemory}, Gauge{Form1->Res, rtSystem},
                           Gauge{Form1->GDI, rtGDI}}) {
        EXPECT_EQ(g.gauge->ResourceType(), g.type);
        EXPECT_EQ(g.gauge->BorderWidth(), 1u);
        EXPECT_TRUE(g.gauge->ShowHint());
        EXPECT_FALSE(g.gauge->ParentShowHint());
        EXPECT_EQ(g.gauge->BackColor(), clBtnFace);
        EXPECT_TRUE(g.gauge->ShowPercent());
        EXPECT_EQ(g.gauge->DisplayStyle(), dsBar);
        EXPECT_EQ(g.gauge->FrameStyle(), fsStatus);
    }
    // Memory and GDI were sampled when their kinds were set, and a gauge's first sample
    // always rewrites its hint, also a 0 without a provider; Res (rtSystem from the
    // start) keeps its design-time hint until the first tick.
    EXPECT_EQ(Form1->mem->FreePercent(), 57);
    EXPECT_EQ(Form1->mem->Hint(), "Memory: 57%");
    EXPECT_EQ(Form1->Res->Hint(), "System: 12%");
    EXPECT_EQ(Form1->GDI->Hint(), "GDI: 0%");
    // After one tick Res samples as well and, without a provider, reads 0.
    time.clock.Advance(500);
    EXPECT_EQ(Form1->Res->Hint(), "System: 0%");
    EXPECT_EQ(Form1->GDI->Hint(), "GDI: 0%");
}

TEST_F(Form1Test, HandlersAreBoundAsNamedMethods) {
    struct Row { TComponent* component; const char* event; const char* method; };
    const Row rows[] = {
        {Form1, "OnCreate", "FormCreate"},
        {Form1, "OnDestroy", "FormDestroy"},
        {Form1->Exit1, "OnClick", "Exit1Click"},
        {Form1->About1, "OnClick", "About1Click"},
        {Form1->TrayIcon1, "OnDblClick", "TrayIcon1DblClick"},
        {Form1->TrayIcon1, "OnMouseMove", "TrayIcon1MouseMove"},
        {Form1->GDI, "OnTimerExpired", "GDITimerExpired"},
        {Form1->PopupMenu1, "OnPopup", "PopupMenu1Popup"},
        {Form1->ShowKelvane1, "OnClick", "TrayIcon1DblClick"},
        {Form1->StartAtLogin1, "OnClick", "StartAtLogin1Click"},
        {Form1->About2, "OnClick", "About1Click"},
        {Form1->Exit2, "OnClick", "Exit1Click"},
        {Form1->TrayIcon1, "PopupMenu", "PopupMenu1"},
    };
    for (const Row& r : rows) {
        // Each event property is found by name in the component's class and prints as the name of
        // the method bound to it. ShowKelvane1, About2 and Exit2 reuse other items' handlers, and
        // TrayIcon1's PopupMenu prints as the menu's name.
        const TPropInfo* event = FindProperty(*ClassOf(*r.component), r.event);
        ASSERT_NE(event, nullptr) << r.event;
        EXPECT_EQ(PropertyToText(*r.component, event), r.method) << r.event;
    }
}

TEST_F(Form1Test, StartsVisibleAlthoughTheTrayIconTookTheShowingOver) {
    EXPECT_EQ(Application().MainForm(), Form1);
    // ShowMainForm is off, yet the form is visible with its taskbar entry.
    EXPECT_FALSE(Application().ShowMainForm());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(app.backend.windows[0].visible);
    EXPECT_TRUE(Application().TaskbarEntryVisible());
    ASSERT_FALSE(trayLog.empty());
    EXPECT_EQ(trayLog[0], "show ''"); // live with an empty tip before the window shows
}

TEST_F(Form1Test, ExitAndTheCloseBoxEndTheLoop) {
    // Runs the loop twice: once leaving by the Exit item and once by a close request from the
    // window, each made from inside the loop.
    for (bool viaMenu : {true, false}) {
        // A fresh run with a fresh main form for each way out.
        Application().DestroyForms();
        Application().Initialize();
        Application().CreateForm(Form1);
        // Cleared before each run so that the check below sees this run's quit.
        app.backend.quit = false;
        app.backend.duringLoop = [viaMenu] {
            if (viaMenu)
                Form1->Exit1->Click();
            else
                Form1->PeerCloseRequested();
        };
        Application().Run();
        EXPECT_TRUE(Application().Terminated()) << (viaMenu ? "Exit" : "close box");
        EXPECT_TRUE(app.backend.quit);
    }
}

TEST_F(Form1Test, TrayTipTakesTheFiguresOfTheMomentAndDoubleClickShows) {
    ASSERT_NE(trayEvents, nullptr);
    trayLog.clear();
    trayEvents->TrayMouseMove({}, 5, 5);
    trayEvents->TrayMouseMove({}, 6, 5); // same figures: nothing new is sent
    // Two moves produce only one tip line, which joins memory, resources and GDI in that order.
    EXPECT_EQ(trayLog, (std::vector<std::string>{"tip 'Memory: 57%; Resources: 0%; GDI: 0%'"}));
    // Each poll tick refreshes the tip too (hosts that read it themselves send no
    // movement), sending only when a figure changed.
    system.memory.AvailPageFile = 610ull * 1024;
    time.clock.Advance(500);
    EXPECT_EQ(Form1->mem->FreePercent(), 61);
    EXPECT_EQ(trayLog.back(), "tip 'Memory: 61%; Resources: 0%; GDI: 0%'");
    time.clock.Advance(500);
    trayEvents->TrayMouseMove({}, 5, 5);
    // The log holds only the first tip and the 61% tip: neither the unchanged tick nor the move
    // added a line.
    EXPECT_EQ(trayLog.size(), 2u);

    Form1->SetWindowState(wsMinimized); // the tray hides a minimised window
    EXPECT_FALSE(Form1->Visible());
    // Double-clicking the tray icon shows the window and returns it to the normal state.
    trayEvents->TrayDblClick();
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->WindowState(), wsNormal);
}

TEST_F(Form1Test, TrayMenuShowsTheWindowSwitchesAutostartAndExits) {
    // Keeps the autostart entry in a sandbox for the length of the test.
    test::TAutostartSandbox sandbox;

    TPopupMenu& menu = *Form1->PopupMenu1;
    ASSERT_EQ(menu.Items().Count(), 4);
    std::vector<std::string> captions;
    for (int i = 0; i < menu.Items().Count(); ++i)
        captions.push_back(menu.Items().Items(i)->Caption());
    EXPECT_EQ(captions, (std::vector<std::string>{"Show Kelvane", "Start at login", "About", "Exit"}));
    EXPECT_EQ(trayMenu(), &menu); // offered to the notification area
    // AutoCheck is set, and after the click below the item shows as checked.
    EXPECT_TRUE(Form1->StartAtLogin1->AutoCheck());

    // The check follows the entry on disk each time the menu opens, and a click turns
    // the entry on and off.
    menu.DoPopup();
    EXPECT_FALSE(Form1->StartAtLogin1->Checked());
    // Each dispatched command is expected to be taken by its item, returning true.
    EXPECT_TRUE(menu.DispatchCommand(Form1->StartAtLogin1->Command()));
    EXPECT_TRUE(AutostartEnabled());
    EXPECT_TRUE(Form1->StartAtLogin1->Checked());
    ASSERT_TRUE(SetAutostart(false, nullptr)); // switched off elsewhere
    menu.DoPopup();
    // Opening the menu again reads the entry back, so the check clears.
    EXPECT_FALSE(Form1->StartAtLogin1->Checked());

    Form1->SetWindowState(wsMinimized);
    ASSERT_FALSE(Form1->Visible());
    // Show Kelvane brings back a minimised, hidden window.
    EXPECT_TRUE(menu.DispatchCommand(Form1->ShowKelvane1->Command()));
    EXPECT_TRUE(Form1->Visible());

    // Cleared first so that the checks below see the quit caused by Exit2.
    app.backend.quit = false;
    EXPECT_TRUE(menu.DispatchCommand(Form1->Exit2->Command()));
    EXPECT_TRUE(Application().Terminated());
    EXPECT_TRUE(app.backend.quit);
}

TEST_F(Form1Test, PositionIsRestoredBeforeShowingAndStoredAtDestruction) {
    // First run: nothing stored, so the entries' defaults, not the designed 192, 100.
    EXPECT_EQ(Form1->Left(), 10);
    EXPECT_EQ(Form1->Top(), 10);
    const auto& calls = app.backend.windows[0].calls;
    const auto show = std::find(calls.begin(), calls.end(), "show");
    ASSERT_NE(show, calls.end());
    // In the backend's call log, the move to 10,10 comes before the first show, so the window
    // never appears at its designed place.
    EXPECT_NE(std::find(calls.begin(), show, "pos 10,10"), show) << "moved before it is shown";

    // The window manager moved it off to the left; destroying the window stores that.
    Form1->PeerMoved(-100, 150);
    Application().DestroyForms();
    TRegistry reg;
    // Opens the form's registry key without creating it. The stored values are text.
    ASSERT_TRUE(reg.OpenKey("SOFTWARE/Morvath/Kelvane", false));
    EXPECT_EQ(reg.ReadString("Left"), "-100");
    EXPECT_EQ(reg.ReadString("Top"), "150");
    reg.CloseKey();

    // The next run opens there.
    Application().Initialize();
    Application().CreateForm(Form1);
    EXPECT_EQ(Form1->Left(), -100);
    EXPECT_EQ(Form1->Top(), 150);
}

} // namespace
} // namespace kelvane
