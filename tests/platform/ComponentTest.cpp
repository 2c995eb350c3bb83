/*
 * Exercises the owner tree of components: an owner frees the components it owns when it is
 * destroyed, and an owned component deleted on its own leaves its owner's list. It also checks
 * that FindComponent matches names regardless of case and never matches an empty name, and that
 * BeginLoading and Loaded bracket IsLoading. TTracked's destructor appends each name to the shared
 * destroyed log, so a test can read the order in which components were freed.
 */
#include "platform/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvane;

namespace {

// Global log shared by every TTracked, so the test that reads it clears it first.
std::vector<std::string> destroyed;

class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, const std::string& name) : TComponent(owner) { SetName(name); }
    ~TTracked() override { destroyed.push_back(Name()); }
};

TEST(ComponentTest, OwnerFreesOwnedComponentsLastFirst) {
    destroyed.clear();
    {
        TComponent owner(nullptr);
        new TTracked(&owner, "a");
        auto* b = new TTracked(&owner, "b");
        new TTracked(b, "b.child");
        new TTracked(&owner, "c");
        // Only direct children count: b.child is owned by b, not by owner, so the total is 3.
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // Freeing runs last-added first, and b frees its own child while being destroyed, so b.child
    // comes between b and a.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b", "b.child", "a"}));
}

TEST(ComponentTest, FreeingAnOwnedComponentRemovesItFromItsOwner) {
    TComponent owner(nullptr);
    auto* a = new TTracked(&owner, "a");
    new TTracked(&owner, "b");
    // Deleting a directly must take it out of owner's list, or owner would free it a second time
    // when it goes out of scope.
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components()[0]->Name(), "b");
}

TEST(ComponentTest, FindComponentIgnoresCaseAndEmptyNames) {
    TComponent owner(nullptr);
    auto* menu = new TTracked(&owner, "MainMenu1");
    new TTracked(&owner, "");
    EXPECT_EQ(owner.FindComponent("mainmenu1"), menu);
    EXPECT_EQ(owner.FindComponent("MainMenu2"), nullptr);
    // A component with an empty name exists, yet searching for the empty name still finds nothing.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(ComponentTest, LoadedEndsTheLoadingState) {
    TComponent c(nullptr);
    EXPECT_FALSE(c.IsLoading());
    c.BeginLoading();
    EXPECT_TRUE(c.IsLoading());
    c.Loaded();
    EXPECT_FALSE(c.IsLoading());
}

} // namespace
