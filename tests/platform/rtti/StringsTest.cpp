/*
 * Tests TStringList. SetText splits on CR, LF and CRLF, and Text joins lines with CRLF. Assign
 * replaces the contents, indexes outside the list raise EStringListError, and a sorted list
 * follows its duplicates setting.
 */
#include "platform/Strings.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvane {
namespace {

// Copies the lines out through Count and Strings, so the tests compare plain vectors.
std::vector<std::string> Lines(const TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Strings(i));
    return lines;
}

TEST(StringsTest, SetTextCutsAtEveryKindOfLineBreak) {
    struct Row {
        std::string text;
        std::vector<std::string> lines;
    };
    // In "a\n\rb" the LF ends "a" and the CR ends an empty line; an embedded NUL stays inside its
    // line.
    const Row rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},                // a break at the very end adds no line
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},      // LF then CR are two breaks
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
    };
    TStringList list;
    // Starting from a non-empty list shows that each SetText replaces the lines; the first row,
    // "", must leave none.
    list.Add("old");
    for (const Row& r : rows) {
        list.SetText(r.text);
        EXPECT_EQ(Lines(list), r.lines) << testing::PrintToString(r.text);
    }
}

TEST(StringsTest, TextEndsEveryLineWithCrLf) {
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("a");
    list.Add("");
    // The last line also gets CRLF, so two lines give "a\r\n\r\n".
    EXPECT_EQ(list.Text(), "a\r\n\r\n");
}

TEST(StringsTest, AssignCopiesTheLines) {
    TStringList a, b;
    a.SetText("x\r\ny");
    b.Add("z");
    b.Assign(a);
    EXPECT_EQ(Lines(b), (std::vector<std::string>{"x", "y"}));
    // Assigning a list to itself keeps its two lines.
    b.Assign(b);
    EXPECT_EQ(b.Count(), 2);
}

TEST(StringsTest, IndexOutsideTheListRaises) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Strings(-1), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    // Insert is valid at index Count, so with one line index 1 works at the line below while 2
    // raises.
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    list.Insert(1, "b");
    list.Delete(0);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"b"});
}

TEST(StringsTest, SortedListKeepsOrderAndHandlesDuplicatesAsTold) {
    TStringList list;
    list.SetText("b\r\na\r\nC");
    // Sorting ignores case, which puts "C" after "b".
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "C"}));
    // With the default setting, Add of an existing string returns that string's index, here 2, and
    // adds nothing.
    EXPECT_EQ(list.Add("c"), 2); // ignored: "C" is already there
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(dupAccept);
    list.Add("B");
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("A"), EStringListError);
    // On a sorted list, Insert and Put throw even for a string that is not there yet.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.Put(0, "x"), EStringListError);
}

} // namespace
} // namespace kelvane
