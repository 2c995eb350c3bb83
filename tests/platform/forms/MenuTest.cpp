/*
 * Checks that a TMainMenu keeps ownership apart from placement. The component that creates a
 * TMenuItem owns it, while the tree under the menu's root Items decides where it sits. The
 * listener hears each change to the tree or to a caption. Destroying either side first unlinks it
 * from the other without freeing what it does not own. Adding an item elsewhere moves it, and Add
 * refuses any item that would make a loop.
 */
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

struct Listener : IMenuListener {
    int changes = 0;
    bool destroyed = false;
    void MenuChanged(TMainMenu&) override { ++changes; }
    void MenuDestroyed(TMainMenu&) override { destroyed = true; }
};

TEST(Menu, ItemsBelongToTheirOwnerAndLinkToTheMenu) {
    TComponent form(nullptr);
    auto* menu = new TMainMenu(&form);
    Listener listener;
    menu->SetListener(&listener);
    auto* exit = new TMenuItem(&form);
    auto* about = new TMenuItem(&form);
    menu->Items().Add(exit);
    menu->Items().Add(about);
    exit->SetCaption("Exit");
    exit->SetCaption("Exit"); // unchanged: no notice
    // Three notices: the two Adds and the first caption change. The repeated identical caption
    // adds none.
    EXPECT_EQ(listener.changes, 3);
    ASSERT_EQ(menu->Items().Count(), 2);
    EXPECT_EQ(menu->Items().Items(0), exit);
    // An item's Parent is the menu's root item, not the menu itself.
    EXPECT_EQ(exit->Parent(), &menu->Items());

    // An item destroyed by its owner leaves the menu.
    delete exit;
    ASSERT_EQ(menu->Items().Count(), 1);
    EXPECT_EQ(menu->Items().Items(0), about);

    // The menu destroyed first leaves its items to their owner.
    delete menu;
    EXPECT_TRUE(listener.destroyed);
    EXPECT_EQ(about->Parent(), nullptr);
    // The form still owns "about"; the menu's destruction only detached it. Of its components, the
    // menu and "exit" are gone, leaving one.
    EXPECT_EQ(form.ComponentCount(), 1);
}

TEST(Menu, ClickRunsTheHandler) {
    TMenuItem item(nullptr);
    item.Click(); // none assigned: nothing happens
    std::vector<TObject*> senders;
    item.OnClick = [&](TObject* sender) { senders.push_back(sender); };
    item.Click();
    // The handler receives the item itself as sender.
    EXPECT_EQ(senders, (std::vector<TObject*>{&item}));
}

TEST(Menu, AddingMovesAnItemFromItsEarlierParent) {
    TMainMenu a(nullptr), b(nullptr);
    TMenuItem item(nullptr);
    a.Items().Add(&item);
    // Adding to b takes the item out of a, so it sits in only one tree.
    b.Items().Add(&item);
    EXPECT_EQ(a.Items().Count(), 0);
    EXPECT_EQ(b.Items().Count(), 1);
    b.Items().Remove(&item);
}

TEST(Menu, AnItemCannotHoldItsOwnAncestor) {
    TMainMenu menu(nullptr);
    TMenuItem top(nullptr), mid(nullptr);
    menu.Items().Add(&top);
    top.Add(&mid);
    mid.Add(&top); // would make a loop: refused
    // Also refused, because the root is an ancestor of mid.
    mid.Add(&menu.Items());
    EXPECT_EQ(mid.Count(), 0);
    EXPECT_EQ(top.Parent(), &menu.Items());
    // Find searches the whole tree by command number, so it reaches mid, which is nested under
    // top.
    EXPECT_EQ(menu.Items().Find(mid.Command()), &mid);
    top.Remove(&mid);
}

} // namespace
} // namespace kelvane
