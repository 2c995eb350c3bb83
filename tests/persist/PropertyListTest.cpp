/*
 * Tests how published properties are compared, filtered and ordered. ComparePropertyNames is a
 * three-way comparison that ignores letter case and puts digits before letters and the underscore
 * after them. PropertyList gives the properties of an object's class whose kind KindTakesPart
 * accepts, each once, in that name order. Objects whose class has no table, such as a local class
 * or a plain TStringList, give an empty list.
 */
#include "persist/PropertyList.h"

#include "TestClasses.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Reduces a comparison result to -1, 0 or 1 so rows can state only the order. For example,
// Sign(-7) is 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(PropertyListTest, NamesCompareWithoutCaseDigitsFirstUnderscoreLast) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    // Each row is also checked reversed, so the comparison must be antisymmetric. A prefix sorts
    // first, as with Top before TopX and the empty name before A.
    const Row rows[] = {
        {"Left", "left", 0},  {"Ab", "aC", -1},  {"A1", "AB", -1},   {"A_", "AZ", 1},
        {"A_", "Az", 1},      {"Top", "TopX", -1}, {"", "A", -1},    {"Z", "_", -1},
        {"9", "A", -1},       {"Width", "Visible", 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Sign(ComparePropertyNames(r.a, r.b)), r.order) << r.a << " " << r.b;
        EXPECT_EQ(Sign(ComparePropertyNames(r.b, r.a)), -r.order) << r.b << " " << r.a;
    }
}

TEST(PropertyListTest, ListsTakingPartKindsOnceSortedByName) {
    test::TKinds kinds;
    std::vector<std::string> names;
    // TKinds declares its properties in an unsorted order, so the expected list shows that
    // PropertyList does the sorting.
    for (const TPropInfo* p : PropertyList(kinds))
        names.emplace_back(p->Name());
    // Big, a 64-bit integer, takes no part.
    EXPECT_EQ(names, (std::vector<std::string>{"Colour", "Flag", "Font", "Letter", "Lines", "Name",
                                               "Number", "OnPing", "Partner", "Picky", "Place",
                                               "Pointer", "Precise", "Ratio", "Small", "Styles",
                                               "Text", "Wide", "WideText"}));
}

TEST(PropertyListTest, ObjectsWithoutATableHaveNoProperties) {
    class TUnlisted : public TObject {
    public:
        std::string ClassName() const override { return "TUnlisted"; }
    } unlisted;
    EXPECT_TRUE(PropertyList(unlisted).empty());
    TStringList list;
    EXPECT_TRUE(PropertyList(list).empty());
}

TEST(PropertyListTest, KindsThatTakePart) {
    for (TTypeKind k : {tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
                        tkMethod, tkWChar, tkLString, tkWString, tkVariant})
        EXPECT_TRUE(KindTakesPart(k)) << int(k);
    // tkInt64 is in this refused group, which is why Big is absent from the property list above.
    for (TTypeKind k : {tkArray, tkRecord, tkInterface, tkInt64, tkDynArray})
        EXPECT_FALSE(KindTakesPart(k)) << int(k);
}

} // namespace
} // namespace kelvane
