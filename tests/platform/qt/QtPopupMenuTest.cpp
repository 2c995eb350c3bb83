// The Qt mirror of a popup menu, on Qt's offscreen platform: what the actions show, that
// they follow the items, and that choices reach only items that are still there.
#include "platform/qt/QtPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

// Gives one QApplication for the whole test binary, made on first call. The offscreen platform is
// set before construction so that no display is needed. argc and argv are static because
// QApplication keeps references to them for as long as it lives.
QApplication& App() {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs objects queued by deleteLater; no event loop runs in these tests, so nothing else would
// delete them.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Captions of the menu's actions in order, with "-" for a separator, matching the caption that
// makes an item a separator.
std::vector<std::string> Texts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* a : menu.actions())
        texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

QAction* ActionOf(const QMenu& menu, const std::string& text) {
    for (QAction* a : menu.actions())
        if (a->text().toStdString() == text)
            return a;
    return nullptr;
}

class QtPopupMenuTest : public ::testing::Test {
protected:
    // Builds the popup menu and its items, every one created with owner as its owner. "More" gets
    // the sub-item "Deep", which must turn into a submenu in the mirror.
    QtPopupMenuTest() {
        App();
        menu = new TPopupMenu(&owner);
        show = Add(menu->Items(), "Show");
        Add(menu->Items(), "-");
        login = Add(menu->Items(), "Start at login");
        login->SetAutoCheck(true);
        more = Add(menu->Items(), "More");
        deep = Add(*more, "Deep");
        off = Add(menu->Items(), "Off");
        off->SetEnabled(false);
    }
    // Runs the queued deletes, so actions retired by a rebuild are gone before the next test
    // starts.
    ~QtPopupMenuTest() override { RunDeferredDeletes(); }

    // Each item's click handler records its caption in clicks, so a test can see which items a
    // choice reached and in what order.
    TMenuItem* Add(TMenuItem& parent, const std::string& caption) {
        auto* item = new TMenuItem(&owner);
        item->SetCaption(caption);
        item->OnClick = [this, caption](TObject*) { clicks.push_back(caption); };
        parent.Add(item);
        return item;
    }

    TComponent owner{nullptr};
    TPopupMenu* menu;
    TMenuItem *show, *login, *more, *deep, *off;
    std::vector<std::string> clicks;
};

TEST_F(QtPopupMenuTest, TheQMenuShowsTheItemsAndTheirState) {
    // CreateQMenu returns a QMenu mirroring the popup menu, and the test holds it in a unique_ptr.
    std::unique_ptr<QMenu> q(qt::CreateQMenu(*menu));
    EXPECT_EQ(Texts(*q), (std::vector<std::string>{"Show", "-", "Start at login", "More", "Off"}));
    QAction* check = ActionOf(*q, "Start at login");
    EXPECT_TRUE(check->isCheckable());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(ActionOf(*q, "Show")->isCheckable());
    EXPECT_FALSE(ActionOf(*q, "Off")->isEnabled());
    ASSERT_NE(ActionOf(*q, "More")->menu(), nullptr);
    EXPECT_EQ(Texts(*ActionOf(*q, "More")->menu()), (std::vector<std::string>{"Deep"}));

    // State changes update the same actions, so an open menu stays open.
    login->SetChecked(true);
    show->SetCaption("Show Kelvane");
    off->SetEnabled(true);
    // Getting the same QAction pointer as before shows that the change updated the action in place
    // instead of rebuilding it.
    EXPECT_EQ(ActionOf(*q, "Start at login"), check);
    EXPECT_TRUE(check->isChecked());
    EXPECT_NE(ActionOf(*q, "Show Kelvane"), nullptr);
    EXPECT_TRUE(ActionOf(*q, "Off")->isEnabled());

    // A new item rebuilds the actions.
    Add(menu->Items(), "Exit");
    // The rebuilt list also carries the earlier caption change.
    EXPECT_EQ(Texts(*q), (std::vector<std::string>{"Show Kelvane", "-", "Start at login", "More", "Off", "Exit"}));
}

TEST_F(QtPopupMenuTest, ChoosingRunsTheItemAndTheItemsCheckStaysTheTruth) {
    std::unique_ptr<QMenu> q(qt::CreateQMenu(*menu));
    // Triggering an auto-check item flips its check and also runs its OnClick.
    ActionOf(*q, "Start at login")->trigger();
    EXPECT_TRUE(login->Checked());
    EXPECT_TRUE(ActionOf(*q, "Start at login")->isChecked());
    ActionOf(*ActionOf(*q, "More")->menu(), "Deep")->trigger();
    ActionOf(*q, "Off")->trigger(); // disabled: Qt does not trigger it
    EXPECT_EQ(clicks, (std::vector<std::string>{"Start at login", "Deep"}));

    // An item whose handler unchecks what Qt checked: the item wins.
    login->SetAutoCheck(false);
    // With auto-check off, the handler does not change the check, so the item stays unchecked even
    // though Qt checks a checkable action when it is triggered.
    login->SetChecked(false);
    ActionOf(*q, "Start at login")->trigger();
    EXPECT_FALSE(login->Checked());
    EXPECT_FALSE(ActionOf(*q, "Start at login")->isChecked());
}

TEST_F(QtPopupMenuTest, AChoiceForAnItemThatWentAwayDoesNothing) {
    std::unique_ptr<QMenu> q(qt::CreateQMenu(*menu));
    // QPointer turns null once the action is deleted, so the later checks can tell whether it
    // still exists.
    QPointer<QAction> stale = ActionOf(*q, "Show");
    delete show; // the menu rebuilds; the old action goes only later
    ASSERT_TRUE(stale);
    // The old action still exists, but triggering it must reach neither the deleted item nor any
    // other item.
    stale->trigger();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ActionOf(*q, "Show"), nullptr);

    // The popup menu itself goes: the QMenu empties and stays usable.
    QPointer<QAction> loginAction = ActionOf(*q, "Start at login");
    // Deleting the popup menu empties the QMenu at once. Any action still alive must then do
    // nothing when triggered.
    delete menu;
    EXPECT_TRUE(q->actions().isEmpty());
    if (loginAction)
        loginAction->trigger();
    EXPECT_TRUE(clicks.empty());
    RunDeferredDeletes();
    // The stale action from the first part is gone only after the queued deletes have run.
    EXPECT_FALSE(stale);
}

TEST_F(QtPopupMenuTest, OnPopupRunsWhenTheQMenuIsAboutToShow) {
    int popups = 0;
    menu->OnPopup = [&](TObject*) {
        ++popups;
        login->SetChecked(true); // set up as it should show
    };
    std::unique_ptr<QMenu> q(qt::CreateQMenu(*menu));
    Q_EMIT q->aboutToShow();
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(ActionOf(*q, "Start at login")->isChecked());
    // With false as the third argument, the QMenu does not run OnPopup on aboutToShow, so the
    // count stays at 1.
    std::unique_ptr<QMenu> quiet(qt::CreateQMenu(*menu, nullptr, false));
    Q_EMIT quiet->aboutToShow();
    EXPECT_EQ(popups, 1);
}

TEST_F(QtPopupMenuTest, TheBackendShowsTheMenuAtThePointAndClosesItWithTheMenu) {
    // Installs the Qt backend so that Popup shows a real QMenu. The backend factory is reset at
    // the end so that later tests do not use it.
    qt::InstallQtPopupMenu();
    menu->Popup(40, 30);
    QMenu* shown = nullptr;
    // The shown menu is the visible QMenu among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            shown = m;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Texts(*shown).front(), "Show");
    EXPECT_EQ(shown->pos(), QPoint(40, 30));
    QPointer<QMenu> watch = shown;
    // Deleting the popup menu hides its shown QMenu at once; the QMenu itself goes only when the
    // queued deletes run.
    delete menu;
    EXPECT_FALSE(watch && watch->isVisible());
    RunDeferredDeletes();
    EXPECT_FALSE(watch);
    SetPopupMenuBackendFactory(nullptr);
}

} // namespace
} // namespace kelvane
