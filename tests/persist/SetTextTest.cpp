/*
 * Tests the set and ordinal text helpers, which take type information at run time. OrdinalToName
 * names an ordinal of an enumeration or integer range and falls back to the lowest value when it
 * is out of range. SetToText writes a bit mask as bracketed member names in ordinal order, with no
 * blanks. TextToSet searches a text for member names in exact case. The last test round-trips
 * every mask of the four font styles.
 */
#include "persist/SetText.h"

#include "gauges/GaugeProperties.h"
#include "platform/rtti/BuiltinTypes.h"
#include "platform/rtti/FormClasses.h"
#include "platform/rtti/PlatformTypes.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Type information for the font style set, shared by the tests below.
const TTypeInfo& FontStyles() { return TypeInfoFor(TTag<TFontStyles>{}); }

TEST(SetTextTest, OrdinalToNameGivesTheFirstValueOutsideTheRange) {
    const TTypeInfo& frame = TypeInfoFor(TTag<TFrameStyle>{});
    struct Row {
        std::int32_t value;
        const TTypeInfo* type;
        const char* name;
    };
    // Out-of-range values give the first value. 10 and -1 give fsNone, 2 gives False for Boolean,
    // 70000 gives 0 for Word, and 0 gives 1 for a range that starts at 1.
    const Row rows[] = {
        {0, &frame, "fsNone"},
        {8, &frame, "fsStatus"},
        {9, &frame, "fsPopup"},
        {10, &frame, "fsNone"},
        {-1, &frame, "fsNone"},
        {1, &BooleanTypeInfo(), "True"},
        {2, &BooleanTypeInfo(), "False"},
        {65535, &WordTypeInfo(), "65535"},
        {70000, &WordTypeInfo(), "0"},
        {0, &SegmentRangeTypeInfo(), "1"},
        {100, &SegmentRangeTypeInfo(), "100"},
        {-150, &IntegerTypeInfo(), "-150"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(OrdinalToName(r.value, *r.type), r.name) << r.value << " " << r.type->Name;
}

TEST(SetTextTest, SetToTextListsMembersInOrdinalOrderWithoutBlanks) {
    EXPECT_EQ(SetToText(TFontStyles{fsItalic, fsBold}.Bits(), FontStyles()), "[fsBold,fsItalic]");
    EXPECT_EQ(SetToText(0, FontStyles()), "[]");
    // 0xF sets bits 0 to 3, one for each font style.
    EXPECT_EQ(SetToText(0xF, FontStyles()), "[fsBold,fsItalic,fsUnderline,fsStrikeOut]");
    // Bits above the member type's range name nothing.
    EXPECT_EQ(SetToText(0xFFFFFFF0u, FontStyles()), "[]");
    EXPECT_EQ(SetToText(TBorderIcons{biSystemMenu, biMinimize}.Bits(), TypeInfoFor(TTag<TBorderIcons>{})),
              "[biSystemMenu,biMinimize]");
}

TEST(SetTextTest, TextToSetFindsMemberNamesAnywhereCaseIncluded) {
    struct Row {
        std::string text;
        TFontStyles styles;
    };
    // Names are found as substrings, even inside words like fsBoldly, but case must match, so
    // fsbold finds nothing. A NUL in the text does not end the search.
    const Row rows[] = {
        {"[fsBold,fsItalic]", {fsBold, fsItalic}},
        {"fsItalic fsBold", {fsBold, fsItalic}},
        {"[fsItalic,fsBold]", {fsBold, fsItalic}},
        {"xfsUnderlinex", {fsUnderline}},
        {"fsBoldly", {fsBold}},
        {"[fsbold]", {}},
        {"[]", {}},
        {"nothing here", {}},
        {"", {}},
        {std::string("fsStrikeOut\0fsBold", 18), {fsBold, fsStrikeOut}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TextToSet(r.text, FontStyles()), r.styles.Bits()) << testing::PrintToString(r.text);
}

TEST(SetTextTest, SetTextsReadBack) {
    // All 16 masks of the four members must come back unchanged after a write and a read.
    for (std::uint32_t mask = 0; mask < 16; ++mask)
        EXPECT_EQ(TextToSet(SetToText(mask, FontStyles()), FontStyles()), mask);
}

} // namespace
} // namespace kelvane
