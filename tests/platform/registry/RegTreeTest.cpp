/*
 * Tests the in-memory key tree: which key paths and value names are accepted, how creating a key
 * also creates its parents in order, and that key and value lookups ignore letter case while
 * keeping the first spelling. Equality compares keys and values regardless of creation order, but
 * it does count spelling.
 */
#include "platform/registry/RegTree.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(RegTreeTest, KeyPathValidity) {
    // `longest` is one level of exactly MaxKeyNameLength characters. `deepest` has exactly
    // MaxKeyDepth levels: "a" plus MaxKeyDepth-1 copies of "\a". Each limit is tested at the bound
    // and one past it.
    std::string longest(TRegTree::MaxKeyNameLength, 'n');
    std::string deepest = "a";
    for (std::size_t i = 1; i < TRegTree::MaxKeyDepth; ++i)
        deepest += "\\a";
    struct Row {
        std::string path;
        bool valid;
    };
    // The empty path names the root. A leading, trailing or doubled backslash makes an empty
    // level, and tabs and newlines are refused, but 0x7F and UTF-8 bytes are accepted.
    const Row rows[] = {
        {"", true},
        {"A", true},
        {"SOFTWARE/Morvath/Kelvane", true},
        {"A\\B", true},
        {" A \\[b]", true},
        {"A\x7f\xc3\xa9", true},
        {"\\A", false},
        {"A\\", false},
        {"A\\\\B", false},
        {"A\tB", false},
        {"A\nB", false},
        {longest, true},
        {longest + "n", false},
        {deepest, true},
        {deepest + "\\a", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TRegTree::ValidKeyPath(row.path), row.valid) << row.path.substr(0, 40);
    EXPECT_TRUE(TRegTree::ValidValueName(""));
    EXPECT_TRUE(TRegTree::ValidValueName("a\\b\"c=d"));
    EXPECT_FALSE(TRegTree::ValidValueName("a\rb"));
}

TEST(RegTreeTest, CreatingAKeyCreatesItsParentsInOrderAndKeepsTheirSpelling) {
    TRegTree tree;
    EXPECT_EQ(tree.CreateKey(""), TRegTree::RootKeyId);
    TRegTree::TKeyId leaf = tree.CreateKey("Top\\Mid\\Leaf");
    ASSERT_NE(leaf, TRegTree::NoKey);
    ASSERT_NE(tree.CreateKey("TOP\\mid\\Other"), TRegTree::NoKey);
    // Ids follow creation order, parents before children: root 0, Top 1, Mid 2. Asking for the
    // leaf in another case returns its id and adds nothing.
    EXPECT_EQ(tree.CreateKey("top\\MID\\leaf"), leaf);
    std::vector<std::string> paths;
    for (TRegTree::TKeyId key = 0; key < tree.KeyCount(); ++key)
        paths.push_back(tree.KeyPath(key));
    EXPECT_EQ(paths, (std::vector<std::string>{"", "Top", "Top\\Mid", "Top\\Mid\\Leaf",
                                               "Top\\Mid\\Other"}));
    EXPECT_EQ(tree.FindKey("top\\MID"), 2u);
    EXPECT_TRUE(tree.HasSubKeys(2));
    EXPECT_FALSE(tree.HasSubKeys(leaf));
    // KeyExists matches whole paths from the root, so a lone "Mid" is not found.
    EXPECT_FALSE(tree.KeyExists("Mid"));
    EXPECT_EQ(tree.CreateKey("A\\\\B"), TRegTree::NoKey);
    EXPECT_EQ(tree.KeyCount(), 5u);
}

TEST(RegTreeTest, ValuesNeedAnExistingKeyAndIgnoreCase) {
    TRegTree tree;
    EXPECT_FALSE(tree.SetValue(tree.FindKey("Missing"), "V", TRegValue::String("x")));
    TRegTree::TKeyId key = tree.CreateKey("K");
    ASSERT_TRUE(tree.SetValue(key, "Value", TRegValue::String("1")));
    // Setting the value again under another case replaces the data but keeps the name "Value" as
    // it was first spelled.
    ASSERT_TRUE(tree.SetValue(tree.FindKey("k"), "VALUE", TRegValue::Dword(2)));
    EXPECT_FALSE(tree.SetValue(key, "bad\nname", TRegValue::String("x")));
    ASSERT_EQ(tree.Values(key).size(), 1u);
    EXPECT_EQ(tree.Values(key)[0].first, "Value");
    ASSERT_NE(tree.FindValue(key, "value"), nullptr);
    EXPECT_EQ(*tree.FindValue(key, "value"), TRegValue::Dword(2));
    EXPECT_EQ(tree.FindValue(key, "other"), nullptr);
    EXPECT_EQ(tree.FindValue(TRegTree::NoKey, "value"), nullptr);
}

TEST(RegTreeTest, EqualityIgnoresKeyOrderButNotSpellingOrValues) {
    TRegTree a, b;
    a.CreateKey("A\\C");
    a.CreateKey("B");
    b.CreateKey("B");
    b.CreateKey("A\\C");
    EXPECT_TRUE(a == b);
    b.SetValue(b.FindKey("B"), "v", TRegValue::String("1"));
    EXPECT_FALSE(a == b);
    a.SetValue(a.FindKey("B"), "V", TRegValue::String("1"));
    // Lookups ignore case, but == compares the spelling of both value names and key names.
    EXPECT_FALSE(a == b); // the value's name is spelled differently
    TRegTree c;
    c.CreateKey("a\\C");
    c.CreateKey("B");
    EXPECT_FALSE(c == b);
}

} // namespace
} // namespace kelvane
