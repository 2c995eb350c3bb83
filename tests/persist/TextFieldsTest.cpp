/*
 * Tests two text helpers for splitting delimited entries. TrimText strips characters with codes 0
 * to 32 from both ends only, and leaves DEL and bytes above 127. ExtractField returns the
 * zero-based field between separators, trimmed, and empty text for a negative or missing index.
 * The last test checks exact results on huge texts and embedded NULs.
 */
#include "persist/TextFields.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TextFieldsTest, TrimTextRemovesCodesUpTo32AtBothEnds) {
    struct Row {
        std::string text, trimmed;
    };
    // Inner blanks and tabs stay. The third row holds only codes up to 32, including NUL, so
    // nothing is left.
    const Row rows[] = {
        {" \t\r\n inner text \n\t ", "inner text"},
        {"a \t b", "a \t b"},
        {std::string(" \x01\x1f\x20\0", 5), ""},
        {"", ""},
        {std::string("\0x\0", 3), "x"},
        {"\x7f", "\x7f"},     // DEL is above 32
        {"\xa0x\xa0", "\xa0x\xa0"}, // and so is every code above 127
    };
    for (const Row& r : rows)
        EXPECT_EQ(TrimText(r.text), r.trimmed) << testing::PrintToString(r.text);
}

TEST(TextFieldsTest, ExtractFieldCountsSeparatorsAndTrims) {
    const std::string entry = "Form1;Left;10;SOFTWARE/Morvath/Kelvane;Left;1;0";
    struct Row {
        std::string text;
        int index;
        std::string field;
    };
    // Index 7 is one past the seventh field. ; has two empty fields, so indexes 0 and 1 give empty
    // text and 2 is out of range.
    const Row rows[] = {
        {entry, 0, "Form1"},
        {entry, 3, "SOFTWARE/Morvath/Kelvane"},
        {entry, 6, "0"},
        {entry, 7, ""},
        {entry, -1, ""},
        {"a;;c", 1, ""},
        {"a;;c", 2, "c"},
        {" a ; b\t;\n c ", 1, "b"},
        {"", 0, ""},
        {";", 0, ""},
        {";", 1, ""},
        {";", 2, ""},
        {"a", 0, "a"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ExtractField(r.text, r.index, ';'), r.field) << r.text << " #" << r.index;
    // Only the given separator splits, so other separators stay inside the field.
    EXPECT_EQ(ExtractField("a|b;c|d", 1, '|'), "b;c");
}

TEST(TextFieldsTest, LongAndOddTextsGiveDefinedResults) {
    std::string huge(10 * 1024 * 1024, 'x');
    huge[5] = ';';
    EXPECT_EQ(ExtractField(huge, 0, ';'), "xxxxx");
    // Field 1 runs from just after the separator at index 5 to the end, so its size is the total
    // minus 6.
    EXPECT_EQ(ExtractField(huge, 1, ';').size(), huge.size() - 6);
    EXPECT_EQ(ExtractField(huge, 2, ';'), "");
    EXPECT_EQ(TrimText(std::string(1 << 20, '\0')), "");
    const std::string nuls("a\0;\0b", 5);
    EXPECT_EQ(ExtractField(nuls, 1, ';'), "b");
    // A NUL also works as the separator.
    EXPECT_EQ(ExtractField(nuls, 0, '\0'), "a");
}

} // namespace
} // namespace kelvane
