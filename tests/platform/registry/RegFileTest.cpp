// The export text format: a table of good and bad inputs, the written form, round trips.
#include "platform/registry/RegFile.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr const char* kRoot = "HKEY_CURRENT_USER";

struct TExpectedValue {
    const char* key;
    const char* name;
    TRegValue value;
};

struct TGoodRow {
    const char* title;
    std::string text;
    std::vector<TExpectedValue> values;
    std::size_t keyCount; // the root key included
};

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

const std::vector<TGoodRow>& GoodRows() {
    static const std::vector<TGoodRow> rows = {
        {"empty text holds nothing", "", {}, 1},
        {"header only", "REGEDIT4", {}, 1},
        {"one key",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n\"Left\"=\"192\"\n",
         {{"SOFTWARE/Morvath/Kelvane", "Left", TRegValue::String("192")}},
         2},
        {"BOM, CRLF and no final newline",
         "\xEF\xBB\xBFREGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"1\"\r\n\"B\"=\"2\"",
         {{"K", "A", TRegValue::String("1")}, {"K", "B", TRegValue::String("2")}},
         2},
        {"comments, blank lines and blanks around items",
         "REGEDIT4  \n; note\n\n\t[HKEY_CURRENT_USER\\K] \n  \"A\" = \"x y\"\t\n\n",
         {{"K", "A", TRegValue::String("x y")}},
         2},
        {"escapes and the unnamed value",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"q\\\"n\\\\\"=\"a\\\\b\\\"c\"\n@=\"def\"\n\"\"=\"also "
         "unnamed\"\n",
         {{"K", "q\"n\\", TRegValue::String("a\\b\"c")},
          {"K", "", TRegValue::String("also unnamed")}},
         2},
        {"dword in any case and width",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=dword:0000002a\n\"b\"=DWORD:FFFFFFFF\n\"c\"="
         "dword:7\n",
         {{"K", "a", TRegValue::Dword(42)},
          {"K", "b", TRegValue::Dword(0xFFFFFFFFu)},
          {"K", "c", TRegValue::Dword(7)}},
         2},
        {"hex, hex(N) and an empty list",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"bin\"=hex:01,FF , 7f\n\"exp\"=hex(2):25,00\n"
         "\"q\"=hex(b):01,00,00,00,00,00,00,00\n\"none\"=hex(0):\n\"empty\"=hex:\n",
         {{"K", "bin", {REG_BINARY, Bytes({1, 0xFF, 0x7F})}},
          {"K", "exp", {REG_EXPAND_SZ, Bytes({0x25, 0})}},
          {"K", "q", {REG_QWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0})}},
          {"K", "none", {REG_NONE, ""}},
          {"K", "empty", {REG_BINARY, ""}}},
         2},
        {"hex list continued over lines",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"m\"=hex(7):61,00,\\\n  "
         "62,00,\\\r\n\t00\n\"n\"=\"after\"\n",
         {{"K", "m", {REG_MULTI_SZ, Bytes({0x61, 0, 0x62, 0, 0})}},
          {"K", "n", TRegValue::String("after")}},
         2},
        {"values of the root key and a root name in another case",
         "REGEDIT4\n[HKEY_CURRENT_USER]\n\"r\"=\"1\"\n[hkey_current_user\\A\\B]\n",
         {{"", "r", TRegValue::String("1")}},
         3},
        {"repeated key lines merge and a repeated value keeps the last",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n[HKEY_CURRENT_USER\\k]\n\"A\"="
         "\"2\"\n\"b\"=\"3\"\n",
         {{"K", "a", TRegValue::String("2")}, {"K", "b", TRegValue::String("3")}},
         2},
        {"brackets, spaces, quotes and UTF-8 in key names",
         "REGEDIT4\n[HKEY_CURRENT_USER\\ a]b [\"\xc3\xa9\" ]\n\"t\"=\"tab\there\"\n",
         {{" a]b [\"\xc3\xa9\" ", "t", TRegValue::String("tab\there")}},
         2},
    };
    return rows;
}

TEST(RegFileTest, ParsesGoodInputs) {
    for (const TGoodRow& row : GoodRows()) {
        SCOPED_TRACE(row.title);
        TRegTree tree;
        TRegParseError error;
        ASSERT_TRUE(ParseRegFile(row.text, kRoot, tree, error))
            << "line " << error.Line << ": " << error.Message;
        EXPECT_EQ(tree.KeyCount(), row.keyCount);
        std::size_t valueCount = 0;
        for (TRegTree::TKeyId key = 0; key < tree.KeyCount(); ++key)
            valueCount += tree.Values(key).size();
        EXPECT_EQ(valueCount, row.values.size());
        for (const TExpectedValue& v : row.values) {
            const TRegValue* found = tree.FindValue(tree.FindKey(v.key), v.name);
            ASSERT_NE(found, nullptr) << v.key << " / " << v.name;
            EXPECT_EQ(*found, v.value) << v.key << " / " << v.name;
        }
    }
}

TEST(RegFileTest, RejectsBadInputsWithTheirLine) {
    struct Row {
        const char* title;
        std::string text;
        int line;
        const char* message; // a part of the message
    };
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n";
    const Row rows[] = {
        {"another header", "Windows Registry Editor Version 5.00\n", 1, "REGEDIT4"},
        {"header after a blank line", "\nREGEDIT4\n", 1, "REGEDIT4"},
        {"value before any key", "REGEDIT4\n\n\"a\"=\"b\"\n", 3, "before the first key"},
        {"unbalanced quote in the data", head + "\"a\"=\"b\n", 4, "unterminated"},
        {"unbalanced quote in the name", head + "\"a=\"b\"\n", 4, "expected ="},
        {"name never closed", head + "\"abc\n", 4, "unterminated"},
        {"escape at the line end", head + "\"a\"=\"b\\\n", 4, "unterminated"},
        {"unknown escape", head + "\"a\"=\"b\\n\"\n", 4, "escape"},
        {"text after the closing quote", head + "\"a\"=\"b\" c\n", 4, "after the closing quote"},
        {"missing =", head + "\"a\" \"b\"\n", 4, "expected ="},
        {"NUL byte", head + "\"a\"=\"b" + std::string(1, '\0') + "c\"\n", 4, "0x00"},
        {"control character", head + "\x01\n", 4, "0x01"},
        {"CR inside a line", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\"a\"=\"b\"\n", 3, "0x0d"},
        {"key of another root", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n", 2,
         "outside HKEY_CURRENT_USER"},
        {"root name prefix only", "REGEDIT4\n[HKEY_CURRENT_USERS\\K]\n", 2, "outside"},
        {"empty key name", "REGEDIT4\n[HKEY_CURRENT_USER\\]\n", 2, "empty key name"},
        {"empty level", "REGEDIT4\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2, "invalid key name"},
        {"tab in a key name", "REGEDIT4\n[HKEY_CURRENT_USER\\A\tB]\n", 2, "invalid key name"},
        {"key line not closed", "REGEDIT4\n[HKEY_CURRENT_USER\\K\n", 2, "closing ]"},
        {"key deletion", "REGEDIT4\n[-HKEY_CURRENT_USER\\K]\n", 2, "deletion"},
        {"value deletion", head + "\"a\"=-\n", 4, "deletion"},
        {"tab in a value name", head + "\"a\tb\"=\"c\"\n", 4, "invalid value name"},
        {"dword too long", head + "\"a\"=dword:123456789\n", 4, "dword"},
        {"dword not hex", head + "\"a\"=dword:xyz\n", 4, "dword"},
        {"dword empty", head + "\"a\"=dword:\n", 4, "dword"},
        {"hex byte of one digit", head + "\"a\"=hex:1,2\n", 4, "two hex digits"},
        {"hex empty item", head + "\"a\"=hex:01,,02\n", 4, "two hex digits"},
        {"hex trailing comma", head + "\"a\"=hex:01,\n", 4, "two hex digits"},
        {"hex type not closed", head + "\"a\"=hex(2:01\n", 4, "hex("},
        {"hex type not hex", head + "\"a\"=hex(zz):01\n", 4, "hex("},
        {"hex type too wide", head + "\"a\"=hex(123456789):01\n", 4, "hex("},
        {"hex without colon", head + "\"a\"=hex 01\n", 4, "expected :"},
        {"continuation past the end", head + "\"a\"=hex:01,\\\n", 4, "past the end"},
        {"bad continuation line", head + "\"a\"=hex:01,\\\n02\x02\n", 5, "0x02"},
        {"unknown data", head + "\"a\"=17\n", 4, "unrecognised value"},
        {"unknown line", head + "junk\n", 4, "unrecognised line"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        TRegTree tree;
        TRegParseError error;
        EXPECT_FALSE(ParseRegFile(row.text, kRoot, tree, error));
        EXPECT_EQ(error.Line, row.line);
        EXPECT_NE(error.Message.find(row.message), std::string::npos) << error.Message;
    }
}

TEST(RegFileTest, HugeLinesGiveADefinedResult) {
    const std::size_t size = 10 * 1024 * 1024;
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n";
    TRegTree tree;
    TRegParseError error;

    std::string text = head + "\"a\"=\"" + std::string(size, 'x') + "\"";
    ASSERT_TRUE(ParseRegFile(text, kRoot, tree, error)) << error.Message;
    EXPECT_EQ(tree.FindValue(tree.FindKey("K"), "a")->Data.size(), size + 1);

    std::string hex = "00";
    hex.reserve(size);
    while (hex.size() < size)
        hex += ",ab";
    ASSERT_TRUE(ParseRegFile(head + "\"b\"=hex:" + hex + "\n", kRoot, tree, error));
    EXPECT_EQ(tree.FindValue(tree.FindKey("K"), "b")->Data.size(), (hex.size() + 1) / 3);

    struct Row {
        std::string text;
        int line;
    };
    const Row bad[] = {
        {head + "\"c\"=\"" + std::string(size, 'y') + "\n", 4}, // unbalanced quote
        {head + std::string(size, '\0'), 4},
        {head + std::string(size, '['), 4},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(size, 'k') + "]\n", 2},
        // a path far deeper than the 512 levels a key may have
        {"REGEDIT4\n[HKEY_CURRENT_USER" +
             [&] {
                 std::string deep;
                 while (deep.size() < size)
                     deep += "\\k";
                 return deep;
             }() +
             "]\n",
         2},
    };
    for (const Row& row : bad) {
        EXPECT_FALSE(ParseRegFile(row.text, kRoot, tree, error));
        EXPECT_EQ(error.Line, row.line);
    }
}

TEST(RegFileTest, WritesTheKelvaneKeyAsOneSectionBelowTheRoot) {
    TRegTree tree;
    TRegTree::TKeyId key = tree.CreateKey("SOFTWARE/Morvath/Kelvane");
    tree.SetValue(key, "Left", TRegValue::String("-1280"));
    tree.SetValue(key, "Top", TRegValue::String("10"));
    EXPECT_EQ(FormatRegFile(tree, kRoot), "REGEDIT4\n"
                                          "\n"
                                          "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n"
                                          "\"Left\"=\"-1280\"\n"
                                          "\"Top\"=\"10\"\n"
                                          "\n");
    EXPECT_EQ(FormatRegFile(TRegTree(), kRoot), "REGEDIT4\n\n");
}

TEST(RegFileTest, WritesEachValueTypeInItsForm) {
    struct Row {
        TRegValue value;
        const char* line;
    };
    const Row rows[] = {
        {TRegValue::String("a\\b\"c"), "\"v\"=\"a\\\\b\\\"c\"\n"},
        {TRegValue::String(""), "\"v\"=\"\"\n"},
        {TRegValue::Dword(0x2a), "\"v\"=dword:0000002a\n"},
        {{REG_BINARY, Bytes({0, 0xAB})}, "\"v\"=hex:00,ab\n"},
        {{REG_EXPAND_SZ, Bytes({0x25, 0})}, "\"v\"=hex(2):25,00\n"},
        {{REG_QWORD, ""}, "\"v\"=hex(b):\n"},
        {{REG_NONE, "x"}, "\"v\"=hex(0):78\n"},
        {{0xFFFFFFFFu, ""}, "\"v\"=hex(ffffffff):\n"},
        // strings that quoted text would not carry exactly
        {TRegValue::String("tab\there"), "\"v\"=hex(1):74,61,62,09,68,65,72,65,00\n"},
        {{REG_SZ, "ab"}, "\"v\"=hex(1):61,62\n"},
        {{REG_SZ, Bytes({'a', 0, 'b', 0})}, "\"v\"=hex(1):61,00,62,00\n"},
        {{REG_SZ, ""}, "\"v\"=hex(1):\n"},
        {{REG_DWORD, Bytes({1, 2})}, "\"v\"=hex(4):01,02\n"},
    };
    for (const Row& row : rows) {
        TRegTree tree;
        tree.SetValue(tree.CreateKey("K"), "v", row.value);
        EXPECT_EQ(FormatRegFile(tree, kRoot),
                  std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n") + row.line + "\n");
    }
}

TEST(RegFileTest, WrittenFilesReadBackEqual) {
    TRegTree tree;
    tree.SetValue(TRegTree::RootKeyId, "", TRegValue::String("root default"));
    TRegTree::TKeyId k = tree.CreateKey("SOFTWARE/Morvath/Kelvane");
    tree.SetValue(k, "", TRegValue::String("@"));
    tree.SetValue(k, "@", TRegValue::String("at"));
    tree.SetValue(k, "quote\"back\\slash", TRegValue::String("\"\\\\\""));
    tree.SetValue(k, "Count", TRegValue::Dword(0xDEADBEEF));
    tree.SetValue(k, "Raw", {REG_BINARY, Bytes({0, 1, 0xFE, 0xFF})});
    tree.SetValue(k, "Odd", {0x1234, "x"});
    tree.SetValue(k, "Lines", TRegValue::String("one\r\ntwo"));
    tree.SetValue(k, "Latin", TRegValue::String("\xc3\xa9t\xc3\xa9"));
    tree.CreateKey("Empty key");
    tree.CreateKey("Parent\\Child [1]");
    tree.SetValue(tree.CreateKey("Parent"), "p", TRegValue::String("kept before its child"));
    tree.CreateKey("Only\\Implied\\Leaf");

    std::string text = FormatRegFile(tree, kRoot);
    TRegTree back;
    TRegParseError error;
    ASSERT_TRUE(ParseRegFile(text, kRoot, back, error)) << error.Line << ": " << error.Message;
    EXPECT_TRUE(back == tree);
    EXPECT_EQ(FormatRegFile(back, kRoot), text);
    // Keys without values that have subkeys come back through their subkeys' lines.
    EXPECT_EQ(text.find("[HKEY_CURRENT_USER\\Only]"), std::string::npos);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Empty key]"), std::string::npos);
}

} // namespace
} // namespace kelvane
