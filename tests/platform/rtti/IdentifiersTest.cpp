/*
 * Tests the two-way mapping between numeric colour and cursor values and their identifiers.
 * Parsing ignores case but not whitespace. Values and names missing from the tables give nullopt
 * rather than a fallback, and an alias may parse while only one name is ever printed for a value.
 */
#include "platform/rtti/Identifiers.h"

#include "platform/Types.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(IdentifiersTest, ColoursBothWays) {
    struct Row {
        std::int32_t value;
        const char* name;
    };
    for (const Row& r : {Row{clBlack, "clBlack"}, Row{clWhite, "clWhite"}, Row{clSilver, "clSilver"},
                         Row{clScrollBar, "clScrollBar"}, Row{clBtnFace, "clBtnFace"},
                         Row{clInfoBk, "clInfoBk"}, Row{cl3DDkShadow, "cl3DDkShadow"},
                         Row{clNone, "clNone"}}) {
        EXPECT_EQ(ColorToIdent(r.value), r.name);
        EXPECT_EQ(IdentToColor(r.name), r.value);
    }
    // Both all-uppercase and all-lowercase spellings parse.
    EXPECT_EQ(IdentToColor("CLBTNFACE"), clBtnFace);
    EXPECT_EQ(IdentToColor("clbtnface"), clBtnFace);
    // Not in the table: the aliases of the same values, clDefault, unknown system colours.
    EXPECT_EQ(IdentToColor("clLtGray"), std::nullopt);
    EXPECT_EQ(ColorToIdent(clDefault), std::nullopt);
    EXPECT_EQ(ColorToIdent(SystemColor(25)), std::nullopt);
    EXPECT_EQ(ColorToIdent(0x123456), std::nullopt);
    EXPECT_EQ(IdentToColor(""), std::nullopt);
    // A trailing space is not trimmed, so the name does not match.
    EXPECT_EQ(IdentToColor("clBtnFace "), std::nullopt);
}

TEST(IdentifiersTest, CursorsBothWays) {
    EXPECT_EQ(CursorToIdent(0), "crDefault");
    EXPECT_EQ(CursorToIdent(-22), "crSizeAll");
    // crSize and crSizeAll both parse to -22, but -22 always prints as crSizeAll.
    EXPECT_EQ(IdentToCursor("crSize"), -22);
    EXPECT_EQ(IdentToCursor("CRSIZEALL"), -22);
    EXPECT_EQ(CursorToIdent(-21), "crHandPoint");
    // Values between named cursors, such as -1 and -5, and values beyond the last, such as -23,
    // have no identifier.
    EXPECT_EQ(CursorToIdent(-1), std::nullopt);
    EXPECT_EQ(CursorToIdent(-5), std::nullopt);
    EXPECT_EQ(CursorToIdent(-23), std::nullopt);
    EXPECT_EQ(IdentToCursor("crNone"), std::nullopt);
}

} // namespace
} // namespace kelvane
