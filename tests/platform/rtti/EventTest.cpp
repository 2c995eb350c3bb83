/*
 * Tests the event types in two modes: holding a plain callable, and holding a method value made
 * from a published method entry and an object. TEventHost publishes Clicked and Moved through its
 * class table, which is registered during static initialisation. Method values compare by entry
 * and object, while plain callables never compare equal. A signature mismatch is refused when the
 * event is built (bad_cast), and a wrong object class is refused only when the event is called
 * (EInvalidCast).
 */
#include "platform/Event.h"

#include "platform/Component.h"
#include "platform/rtti/ClassTable.h"
#include "platform/rtti/PlatformClasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

class TEventHost : public TComponent {
public:
    TEventHost() : TComponent(nullptr) {}
    std::string ClassName() const override { return "TEventHost"; }
    void Clicked(TObject* sender) { calls.push_back(sender); }
    // Records shift bits, x and y as one flat vector of ints so a whole call can be compared at
    // once.
    void Moved(TObject*, TShiftState shift, int x, int y) { moves.push_back({static_cast<int>(shift.Bits()), x, y}); }
    std::vector<TObject*> calls;
    std::vector<std::vector<int>> moves;
};

} // namespace

const TClassInfo& ClassInfoFor(TTag<TEventHost>) {
    static const TClassInfo info{TClassTable<TEventHost, TComponent>("TEventHost")
                                     .Method<&TEventHost::Clicked>("Clicked")
                                     .Method<&TEventHost::Moved>("Moved")};
    return info;
}

namespace {

// Registers TEventHost during static initialisation, before any test looks up its methods.
const bool registered = (ClassInfoOf<TEventHost>(), true);

TEST(EventTest, PlainCallablesWorkAsBefore) {
    TNotifyEvent e;
    EXPECT_FALSE(e);
    int n = 0;
    e = [&](TObject*) { ++n; };
    ASSERT_TRUE(e);
    e(nullptr);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(e.IsMethod());
    e = nullptr;
    EXPECT_FALSE(e);
}

TEST(EventTest, MethodValueCallsTheMethodOnItsObjectAndKeepsItsIdentity) {
    TEventHost host, other;
    const TClassInfo& cls = ClassInfoOf<TEventHost>();
    // The lowercase name still finds "Clicked", because method lookup ignores case.
    const TMethodEntry* clicked = FindMethod(cls, "clicked");
    ASSERT_NE(clicked, nullptr);

    TNotifyEvent e = TNotifyEvent::FromMethod({clicked, &host});
    TObject sender;
    e(&sender);
    EXPECT_EQ(host.calls, std::vector<TObject*>{&sender});
    EXPECT_EQ(e.Method(), (TMethod{clicked, &host}));

    // Two method values with the same entry and object are equal; a different object makes them
    // unequal.
    EXPECT_EQ(e, TNotifyEvent::FromMethod({clicked, &host}));
    EXPECT_NE(e, TNotifyEvent::FromMethod({clicked, &other}));
    TNotifyEvent lambda = [](TObject*) {};
    EXPECT_NE(e, lambda);
    EXPECT_NE(lambda, lambda); // plain callables have no identity to compare
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent(nullptr));
}

TEST(EventTest, MethodValuesOfOtherSignaturesBindOnlyToTheirEventType) {
    TEventHost host;
    const TMethodEntry* moved = FindMethod(ClassInfoOf<TEventHost>(), "Moved");
    ASSERT_NE(moved, nullptr);
    TMouseMoveEvent e = TMouseMoveEvent::FromMethod({moved, &host});
    e(&host, TShiftState{ssShift, ssLeft}, 3, -4);
    ASSERT_EQ(host.moves.size(), 1u);
    // ssShift contributes bit 1 and ssLeft bit 8, so the recorded shift is 9.
    EXPECT_EQ(host.moves[0], (std::vector<int>{1 | 8, 3, -4}));

    // Moved does not have TNotifyEvent's signature, so building the event throws at once.
    EXPECT_THROW(TNotifyEvent::FromMethod({moved, &host}), std::bad_cast);
    // A null object or a null entry gives an empty event rather than an error.
    EXPECT_FALSE(TNotifyEvent::FromMethod({moved, nullptr}));
    EXPECT_FALSE(TNotifyEvent::FromMethod({nullptr, &host}));
}

TEST(EventTest, MethodBoundToAnObjectOfAnotherClassRefusesTheCall) {
    TComponent stranger(nullptr);
    const TMethodEntry* clicked = FindMethod(ClassInfoOf<TEventHost>(), "Clicked");
    TNotifyEvent e = TNotifyEvent::FromMethod({clicked, &stranger});
    // FromMethod accepted the TComponent. The class check happens at the call and throws before
    // Clicked runs.
    EXPECT_THROW(e(nullptr), EInvalidCast);
}

} // namespace
} // namespace kelvane
