/*
 * Drives TPopupMenu through a fake screen backend, installed by the global backend factory. The
 * fixture sets the factory in its constructor and clears it in its destructor. Each backend a menu
 * makes logs its Popup calls, with the point and the shown captions, into the shared TFakeScreen
 * and counts its own life there. AddItem creates items owned by the fixture's form, each with a
 * handler that records its caption, so clicks tells which dispatches ran. The cases also cover
 * listener notices, listeners removed while being told, throwing and menu-deleting handlers,
 * command numbers, and the reflection tables.
 */
#include "platform/PopupMenu.h"

#include "platform/rtti/FormClasses.h"
#include "support/ErrorRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Records what popup menus ask of the screen, and lets a test choose as a user would.
struct TFakeScreen {
    std::vector<std::string> calls;
    // Backends built so far.
    int made = 0;
    // Backends built and not yet destroyed; 0 means every screen side has closed.
    int alive = 0;
};

class TFakePopupBackend : public IPopupMenuBackend {
public:
    TFakePopupBackend(TFakeScreen& s, TPopupMenu& menu) : s_(s), menu_(menu) {
        ++s_.made;
        ++s_.alive;
    }
    ~TFakePopupBackend() override { --s_.alive; }
    void Popup(int x, int y) override {
        std::string shown;
        for (int i = 0; i < menu_.Items().Count(); ++i)
            shown += (i ? "," : "") + menu_.Items().Items(i)->Caption();
        // Logged as, for example, "Popup 120,-4 [Show,Exit]".
        s_.calls.push_back("Popup " + std::to_string(x) + "," + std::to_string(y) + " [" + shown + "]");
    }

private:
    TFakeScreen& s_;
    TPopupMenu& menu_;
};

class PopupMenuTest : public ::testing::Test {
protected:
    PopupMenuTest() {
        // The factory captures this fixture and builds one fake backend per menu, tied to the
        // fixture's screen.
        SetPopupMenuBackendFactory([this](TPopupMenu& m) -> std::unique_ptr<IPopupMenuBackend> {
            return std::make_unique<TFakePopupBackend>(screen, m);
        });
    }
    // Clearing the factory keeps it from holding a pointer to this destroyed fixture into later
    // tests.
    ~PopupMenuTest() override { SetPopupMenuBackendFactory(nullptr); }

    TMenuItem* AddItem(TMenuItem& parent, const std::string& caption) {
        auto* item = new TMenuItem(&form);
        item->SetCaption(caption);
        // The caption is captured by value, so the recorded name does not depend on the argument's
        // lifetime.
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        parent.Add(item);
        return item;
    }

    TFakeScreen screen;
    TComponent form{nullptr};
    std::vector<std::string> clicks;
};

struct TCountingListener : IPopupMenuListener {
    int changes = 0;
    int destroyed = 0;
    void PopupMenuChanged(TPopupMenu&) override { ++changes; }
    void PopupMenuDestroyed(TPopupMenu&) override { ++destroyed; }
};

TEST_F(PopupMenuTest, OnPopupRunsBeforeTheMenuShowsAtThePoint) {
    auto* menu = new TPopupMenu(&form);
    AddItem(menu->Items(), "Show");
    TMenuItem* extra = nullptr;
    // Adds "Exit" only on the first call. The first Popup line already lists Exit, which shows
    // that OnPopup runs before the backend reads the items.
    menu->OnPopup = [&](TObject* sender) {
        EXPECT_EQ(sender, menu);
        screen.calls.push_back("OnPopup");
        if (!extra)
            extra = AddItem(menu->Items(), "Exit"); // set up as it should show
    };
    menu->Popup(120, -4);
    menu->Popup(5, 6);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"OnPopup", "Popup 120,-4 [Show,Exit]", "OnPopup",
                                                      "Popup 5,6 [Show,Exit]"}));
    // Both Popup calls went to the same backend.
    EXPECT_EQ(screen.made, 1); // one backend for the menu's life
    delete menu;
    EXPECT_EQ(screen.alive, 0); // its screen side closed with it
}

TEST_F(PopupMenuTest, WithoutABackendPopupOnlyRunsOnPopup) {
    // With no factory, the menu below gets no backend.
    SetPopupMenuBackendFactory(nullptr);
    TPopupMenu menu(nullptr);
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };
    menu.Popup(0, 0);
    EXPECT_EQ(popups, 1);
}

TEST_F(PopupMenuTest, AChoiceRunsOnlyAnEnabledItemThatIsStillInTheMenu) {
    auto* menu = new TPopupMenu(&form);
    TMenuItem* show = AddItem(menu->Items(), "Show");
    TMenuItem* sep = AddItem(menu->Items(), "-");
    TMenuItem* sub = AddItem(menu->Items(), "More");
    TMenuItem* deep = AddItem(*sub, "Deep");
    TMenuItem* gone = AddItem(menu->Items(), "Gone");
    TMenuItem* moved = AddItem(menu->Items(), "Moved");
    TPopupMenu other(nullptr);
    // Moving the item into other takes it out of menu's tree.
    other.Items().Add(moved);
    // The number is kept so that it can still be dispatched after the item is deleted.
    const std::uint32_t goneId = gone->Command();
    delete gone;

    struct TCase {
        const char* what;
        std::uint32_t command;
        bool runs;
    };
    const TCase cases[] = {
        {"an item", show->Command(), true},
        {"an item of a submenu", deep->Command(), true},
        {"a destroyed item", goneId, false},
        {"an item now in another menu", moved->Command(), false},
        {"a separator", sep->Command(), false},
        {"the root", menu->Items().Command(), false},
        {"no item", 0, false},
        {"a number never given", 0xFFFFFFF0u, false},
    };
    for (const TCase& c : cases) {
        clicks.clear();
        // The return value says whether a click ran; the recorded clicks must agree with it.
        EXPECT_EQ(menu->DispatchCommand(c.command), c.runs) << c.what;
        EXPECT_EQ(clicks.size(), c.runs ? 1u : 0u) << c.what;
    }

    show->SetEnabled(false);
    // A disabled submenu blocks every item below it, even one that is still enabled.
    sub->SetEnabled(false); // hides Deep as well
    clicks.clear();
    EXPECT_FALSE(menu->DispatchCommand(show->Command()));
    EXPECT_FALSE(menu->DispatchCommand(deep->Command()));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PopupMenuTest, CommandNumbersAreNeverReused) {
    std::uint32_t first;
    {
        // a is destroyed at the end of this block, before b is made, so b could only match first
        // by reusing the number.
        TMenuItem a(nullptr);
        first = a.Command();
    }
    TMenuItem b(nullptr);
    EXPECT_NE(b.Command(), first);
    EXPECT_NE(b.Command(), 0u);
}

TEST_F(PopupMenuTest, AutoCheckTogglesBeforeTheHandlerAndEveryChangeIsTold) {
    TPopupMenu menu(nullptr);
    TCountingListener listener;
    menu.AddListener(&listener);
    TMenuItem* login = AddItem(menu.Items(), "Start at login"); // 1 change: added
    login->SetAutoCheck(true);                                  // 2
    bool seenInHandler = false;
    // Reads Checked from inside the handler, to see whether the toggle happened before the handler
    // ran.
    login->OnClick = [&](TObject*) { seenInHandler = login->Checked(); };
    EXPECT_TRUE(menu.DispatchCommand(login->Command())); // 3: checked
    EXPECT_TRUE(login->Checked());
    EXPECT_TRUE(seenInHandler);
    login->SetChecked(true); // unchanged: no notice
    login->SetChecked(false); // 4
    EXPECT_EQ(listener.changes, 4);

    // A plain item is checked only by code.
    TMenuItem* plain = AddItem(menu.Items(), "Plain");
    menu.DispatchCommand(plain->Command());
    EXPECT_FALSE(plain->Checked());

    menu.RemoveListener(&listener);
    // The listener was removed just before, so this change is not counted.
    login->SetChecked(true);
    EXPECT_EQ(listener.changes, 5); // only the "Plain" addition since
    // Both items are taken out of the tree before being deleted, while the stack-held menu still
    // lives.
    menu.Items().Remove(login);
    menu.Items().Remove(plain);
    delete login;
    delete plain;
}

TEST_F(PopupMenuTest, ListenersHearTheEndAndMayLeaveWhileTold) {
    auto* menu = new TPopupMenu(nullptr);
    TCountingListener stays;
    // During a notice, this listener removes itself and removedByOther. It fails the test if it is
    // told of the destruction after leaving.
    struct TLeaving : IPopupMenuListener {
        TPopupMenu* menu = nullptr;
        IPopupMenuListener* also = nullptr;
        int changes = 0;
        void PopupMenuChanged(TPopupMenu&) override {
            ++changes;
            menu->RemoveListener(this);
            menu->RemoveListener(also);
        }
        void PopupMenuDestroyed(TPopupMenu&) override { ADD_FAILURE() << "removed, yet told"; }
    } leaving;
    leaving.menu = menu;
    TCountingListener removedByOther;
    leaving.also = &removedByOther;
    menu->AddListener(&leaving);
    menu->AddListener(&removedByOther);
    menu->AddListener(&stays);
    // A second AddListener of the same listener is ignored, so stays is told each event only once.
    menu->AddListener(&stays); // once only
    TMenuItem item(nullptr);
    item.SetCaption("x");
    // The caption was set before the item joined, so this Add is the only notice.
    menu->Items().Add(&item);
    EXPECT_EQ(leaving.changes, 1);
    // removedByOther was removed before its turn on the same pass, and it was never told.
    EXPECT_EQ(removedByOther.changes, 0);
    EXPECT_EQ(stays.changes, 1);
    // Deleting the menu detaches the item without a change notice, then tells the remaining
    // listener of the end, once.
    delete menu; // the item leaves the tree with it, no notice on the way
    EXPECT_EQ(stays.changes, 1);
    EXPECT_EQ(stays.destroyed, 1);
    EXPECT_EQ(item.Parent(), nullptr);
}

TEST_F(PopupMenuTest, AHandlerThatThrowsIsReportedAndOneThatDestroysTheMenuIsSafe) {
    test::TErrorRecorder errors;
    auto* menu = new TPopupMenu(&form);
    TMenuItem* bad = AddItem(menu->Items(), "Bad");
    bad->OnClick = [](TObject*) { throw std::runtime_error("boom"); };
    // The exception does not escape DispatchCommand, and it still reports that the item ran.
    EXPECT_TRUE(menu->DispatchCommand(bad->Command()));
    ASSERT_EQ(errors.errors.size(), 1u);
    // The recorder holds the thrown message with a period added.
    EXPECT_EQ(errors.errors[0].second, "boom.");

    TMenuItem* close = AddItem(menu->Items(), "Close");
    close->OnClick = [&](TObject*) { delete menu; };
    // Popup is called first so that a backend exists for the menu to take down.
    menu->Popup(0, 0);
    // The handler deletes the menu during dispatch; the call still returns true and the backend is
    // gone.
    EXPECT_TRUE(menu->DispatchCommand(close->Command()));
    EXPECT_EQ(screen.alive, 0);
}

TEST_F(PopupMenuTest, PopupComponentIsForgottenWhenItGoes) {
    TPopupMenu menu(nullptr);
    auto* pane = new TComponent(&form);
    menu.SetPopupComponent(pane);
    EXPECT_EQ(menu.PopupComponent(), pane);
    // Deleting the component clears the menu's reference to it.
    delete pane;
    EXPECT_EQ(menu.PopupComponent(), nullptr);
    // The other way round: the menu goes first and the component lives on.
    auto* early = new TPopupMenu(nullptr);
    TComponent lives(nullptr);
    early->SetPopupComponent(&lives);
    // The menu was deleted first; lives is destroyed at the end of the test and must not reach it.
    delete early; // lives' destructor must not reach the freed menu
}

TEST_F(PopupMenuTest, PropertyTablesNameTheNewMembers) {
    const TClassInfo& item = ClassInfoOf<TMenuItem>();
    // Both new TMenuItem properties must appear in its class table.
    for (const char* name : {"Checked", "AutoCheck"})
        EXPECT_NE(FindProperty(item, name), nullptr) << name;
    const TClassInfo* popup = FindClass("TPopupMenu");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(FindProperty(*popup, "Items"), nullptr);
    EXPECT_NE(FindProperty(*popup, "OnPopup"), nullptr);
    TPopupMenu menu(nullptr);
    // A TPopupMenu object resolves to the same class entry that FindClass returned by name.
    EXPECT_EQ(ClassOf(menu), popup);
}

} // namespace
} // namespace kelvane
