// The export text format: good inputs, unreadable ones, hostile lines that are kept, the
// written form, and changes that leave every other byte alone.
#include "platform/registry/RegFile.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Every document in these tests is built with this root name. Section lines must name it exactly,
// followed by `]` or a backslash. The hostile-line rows show that "HKEY_CURRENT_USERS" or another
// root starts a section whose values are not read.
constexpr const char* kRoot = "HKEY_CURRENT_USER";

// `key` is the path below the root, with "" meaning the root itself, as in the row with values
// directly under `[HKEY_CURRENT_USER]`.
struct TExpectedValue {
    const char* key;
    const char* name;
    TRegValue value;
};

// `keyCount` counts every key the parse creates. For example, `[hkey_current_user\A\B]` alone
// gives 3 (the root, A and A\B), because a key's parents are created with it.
struct TGoodRow {
    const char* title;
    std::string text;
    std::vector<TExpectedValue> values;
    std::size_t keyCount; // the root key included
};

// Each int is narrowed to one char, so 0xFF and 0 both fit. This lets expected data hold NUL bytes
// that a string literal would cut short.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// UTF-16LE with a byte order mark, from ASCII, 2-byte and 4-byte UTF-8 only.
std::string Utf16(std::string_view utf8) {
    // The FF FE mark makes the result little-endian UTF-16, which is what the parser recognises. A
    // big-endian mark is refused as UTF-8 in the refusal test.
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t c = b;
        // A lead byte of 0xF0 or more carries 3 payload bits followed by three 6-bit continuation
        // bytes. For example, F0 9F 98 80 gives 0x1F600.
        if (b >= 0xF0) {
            c = (b & 7u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 |
                (utf8[i + 3] & 0x3Fu);
            i += 4;
        } else if (b >= 0xC0) {
            c = (b & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
            i += 2;
        } else {
            ++i;
        }
        // Each 16-bit unit is written low byte first.
        auto put = [&](std::uint32_t u) {
            out.push_back(static_cast<char>(u & 0xFF));
            out.push_back(static_cast<char>(u >> 8));
        };
        // Code points above the 16-bit range become a surrogate pair. For 0x1F600: subtracting
        // 0x10000 gives 0xF600, shifting right by 10 gives 0x3D, so the high unit is 0xD83D, and
        // 0xF600 & 0x3FF = 0x200, so the low unit is 0xDE00.
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

// A failed parse records a non-fatal failure that shows the reason, but the document is still
// returned, so the caller's later checks run and report as well.
TRegDocument Parsed(std::string_view text) {
    TRegDocument document(kRoot);
    std::string reason;
    EXPECT_TRUE(document.Parse(text, reason)) << reason;
    return document;
}

// If the key is missing, FindKey's result goes straight into FindValue, which returns null for
// NoKey (RegTreeTest checks this). So a missing key and a missing value both come back as null.
const TRegValue* Find(const TRegDocument& document, const char* key, const char* name) {
    const TRegTree& tree = document.Tree();
    return tree.FindValue(tree.FindKey(key), name);
}

const std::vector<TGoodRow>& GoodRows() {
    // Notes on the rows. `@` and `""` both name the unnamed value, so the later `""` line wins and
    // the row expects two values, not three. A dword may have fewer than 8 digits and any letter
    // case. Hex bytes may have blanks around commas. hex(b), hex(0) and a bare `hex:` give QWORD,
    // NONE and empty BINARY. A backslash at a line end continues a hex list onto the next line,
    // whose leading blanks are skipped. Key lines repeated in another case merge into one key.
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
        {"version 5 header in UTF-8",
         "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n",
         {{"K", "a", TRegValue::String("1")}},
         2},
        {"UTF-16LE with its byte order mark",
         Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
               "\"\xc3\xa9\"=\"\xf0\x9f\x98\x80\"\r\n"),
         {{"K", "\xc3\xa9", TRegValue::String("\xf0\x9f\x98\x80")}},
         2},
    };
    return rows;
}

// Each good row must pass three checks: the key count, every expected value with nothing extra,
// and Text() returning the input unchanged.
TEST(RegFileTest, ParsesGoodInputsAndWritesThemBackUnchanged) {
    for (const TGoodRow& row : GoodRows()) {
        SCOPED_TRACE(row.title);
        TRegDocument document = Parsed(row.text);
        const TRegTree& tree = document.Tree();
        EXPECT_EQ(tree.KeyCount(), row.keyCount);
        // Values are summed over every key id from 0 to KeyCount()-1. This catches a value stored
        // under a wrong or extra key, which the per-value lookups below would not notice.
        std::size_t valueCount = 0;
        for (TRegTree::TKeyId key = 0; key < tree.KeyCount(); ++key)
            valueCount += tree.Values(key).size();
        EXPECT_EQ(valueCount, row.values.size());
        for (const TExpectedValue& v : row.values) {
            const TRegValue* found = tree.FindValue(tree.FindKey(v.key), v.name);
            ASSERT_NE(found, nullptr) << v.key << " / " << v.name;
            EXPECT_EQ(*found, v.value) << v.key << " / " << v.name;
        }
        // Byte-for-byte equality means the parse keeps the byte order mark, CRLF or LF line ends,
        // comments, blanks and a missing final newline exactly as given.
        EXPECT_EQ(document.Text(), row.text);
    }
}

// The "UTF-16 big endian" row expects a UTF-8 reason, because only the FF FE mark switches
// decoding to UTF-16; FE FF then fails the UTF-8 check. The last row decodes cleanly and is
// refused only for its header.
TEST(RegFileTest, RefusesOnlyWhatCannotBeReadAsText) {
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n";
    const struct {
        const char* title;
        std::string text;
        // The test checks that this text appears somewhere in the reason, not that it matches the
        // whole reason.
        const char* reason; // a part of the reason
    } rows[] = {
        {"another format", "[Settings]\nLeft=10\n", "first line"},
        {"header after a blank line", "\nREGEDIT4\n", "first line"},
        {"NUL byte", head + "\"a\"=\"b" + std::string(1, '\0') + "c\"\n", "binary"},
        {"control character", head + "\x01\n", "binary"},
        {"binary junk",
         std::string("\x7f"
                     "ELF\x02\x01\x01",
                     7),
         "binary"},
        {"invalid UTF-8", head + "\"a\"=\"\xc3\x28\"\n", "UTF-8"},
        {"overlong UTF-8", head + "\"a\"=\"\xc0\xaf\"\n", "UTF-8"},
        {"UTF-8 surrogate", head + "\"a\"=\"\xed\xa0\x80\"\n", "UTF-8"},
        {"truncated UTF-8 at the end", head + "\xe2\x82", "UTF-8"},
        {"UTF-16 of odd length", Utf16("REGEDIT4\r\n") + "x", "UTF-16"},
        {"UTF-16 lone low surrogate", Utf16("REGEDIT4\r\n") + std::string("\x00\xDC", 2), "UTF-16"},
        {"UTF-16 high surrogate at the end", Utf16("REGEDIT4\r\n") + std::string("\x00\xD8", 2),
         "UTF-16"},
        {"UTF-16 big endian", "\xFE\xFF" + std::string("\0R", 2), "UTF-8"},
        {"UTF-16 of another format", Utf16("[Settings]\r\n"), "first line"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        // Each row gets a fresh document, so a refusal is shown to leave the document in its
        // initial state.
        TRegDocument document(kRoot);
        std::string reason;
        EXPECT_FALSE(document.Parse(row.text, reason));
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
        // After a refusal only the root remains and Text() is empty. A refused input leaves no
        // keys and no text behind.
        EXPECT_EQ(document.Tree().KeyCount(), 1u);
        EXPECT_EQ(document.Text(), "");
    }
}

// Lines another program may have written that this store does not understand: each is
// kept byte for byte, is invisible, and leaves the values around it readable (or, for a
// section line, hides only the values of that section).
TEST(RegFileTest, HostileLinesAreKeptAndInvisible) {
    const struct {
        const char* title;
        std::string line;
        // A rejected section line starts a section that belongs to no key of this root. The value
        // after it is then hidden, while the value before it, under K, stays readable.
        bool hidesFollowing; // a section line whose values are not this root's
    } rows[] = {
        {"unescaped backslash", "\"LastDir\"=\"C:\\Temp\"", false},
        {"unbalanced quote in the data", "\"x\"=\"b", false},
        {"unbalanced quote in the name", "\"x=\"b\"", false},
        {"escape at the line end", "\"x\"=\"b\\", false},
        {"text after the closing quote", "\"x\"=\"b\" ; note", false},
        {"missing =", "\"x\" \"b\"", false},
        {"tab in a value name", "\"x\ty\"=\"c\"", false},
        {"value deletion", "\"x\"=-", false},
        {"9-digit dword", "\"x\"=dword:123456789", false},
        {"dword not hex", "\"x\"=dword:xyz", false},
        {"dword empty", "\"x\"=dword:", false},
        {"hex byte of one digit", "\"x\"=hex:1,2", false},
        {"hex trailing comma", "\"x\"=hex:01,", false},
        {"hex type not closed", "\"x\"=hex(2:01", false},
        {"hex type too wide", "\"x\"=hex(123456789):01", false},
        {"hex without colon", "\"x\"=hex 01", false},
        {"continuation that never ends well", "\"x\"=hex:01,\\", false},
        {"name continued over lines", "\"x\\\n  y\"=dword:1", false},
        {"unknown data", "\"x\"=17", false},
        {"unknown line", "junk = 1", false},
        {"comment", "; written by hand", false},
        {"CR inside a line", "\"x\"=\"a\"\r\"y\"=\"b\"", false},
        {"key of another root", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]", true},
        {"root name prefix only", "[HKEY_CURRENT_USERS\\K]", true},
        {"key deletion", "[-HKEY_CURRENT_USER\\K]", true},
        {"empty key name", "[HKEY_CURRENT_USER\\]", true},
        {"empty level", "[HKEY_CURRENT_USER\\A\\\\B]", true},
        {"256-byte key level", "[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]", true},
        {"key line not closed", "[HKEY_CURRENT_USER\\K", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        // Each line is tried with LF and with CRLF line ends, since a CR reaching the line's
        // content could change how it is read.
        for (const char* eol : {"\n", "\r\n"}) {
            // The layout is: header, blank line, `[K]`, `"a"="1"`, the hostile line, `"b"="2"`. So
            // each row has one readable value before the hostile line and one after it.
            const std::string text = std::string("REGEDIT4") + eol + eol +
                                     "[HKEY_CURRENT_USER\\K]" + eol + "\"a\"=\"1\"" + eol +
                                     row.line + eol + "\"b\"=\"2\"" + eol;
            TRegDocument document = Parsed(text);
            EXPECT_EQ(document.Text(), text);
            ASSERT_NE(Find(document, "K", "a"), nullptr);
            // "x" and "LastDir" are the names the hostile lines use. A null result shows that
            // nothing was taken from the unreadable line.
            EXPECT_EQ(Find(document, "K", "x"), nullptr);
            EXPECT_EQ(Find(document, "K", "LastDir"), nullptr);
            EXPECT_EQ(Find(document, "K", "b") == nullptr, row.hidesFollowing);
            // Changing a value touches its own line only.
            ASSERT_TRUE(document.SetValue("K", "a", TRegValue::String("9")));
            std::string expected = text;
            // Exactly the 7 bytes of `"a"="1"` are swapped for `"a"="9"`. `find` hits the value
            // line because it comes before the hostile line and no row's line contains that text.
            expected.replace(expected.find("\"a\"=\"1\""), 7, "\"a\"=\"9\"");
            EXPECT_EQ(document.Text(), expected);
        }
    }
}

// 10 MiB inputs: each case must either parse to a checked result or be refused, without any other
// outcome.
TEST(RegFileTest, HugeInputsGiveADefinedResult) {
    const std::size_t size = 10 * 1024 * 1024;
    const std::string head = "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n";

    TRegDocument document = Parsed(head + "\"a\"=\"" + std::string(size, 'x') + "\"");
    // The stored string is one byte longer than its quoted text, by the terminating NUL that
    // TRegValue::String adds. The hex(1) rows in the value-type test show that NUL. The text here
    // also lacks a final newline.
    EXPECT_EQ(Find(document, "K", "a")->Data.size(), size + 1);

    std::string hex = "00";
    hex.reserve(size);
    // The list starts with "00" and then adds 3 characters per byte. So a list of length n holds
    // (n+1)/3 bytes; for example, "00,ab" has length 5 and gives 2 bytes.
    while (hex.size() < size)
        hex += ",ab";
    document = Parsed(head + "\"b\"=hex:" + hex + "\n");
    EXPECT_EQ(Find(document, "K", "b")->Data.size(), (hex.size() + 1) / 3);

    std::string deep = "REGEDIT4\n[HKEY_CURRENT_USER";
    while (deep.size() < size)
        deep += "\\k";
    // These inputs parse but keep their odd lines as text. A keyCount of 2 means K was created. A
    // count of 1 means the section line was not accepted as a key, because one level is far over
    // the name length limit or the path is far too deep, yet the text still writes back unchanged.
    const struct {
        std::string text;
        std::size_t keyCount;
    } kept[] = {
        {head + "\"c\"=\"" + std::string(size, 'y') + "\n", 2}, // unbalanced quote
        {head + std::string(size, '['), 2},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(size, 'k') + "]\n", 1},
        {deep + "]\n", 1}, // far deeper than the 512 levels a key may have
    };
    for (const auto& row : kept) {
        document = Parsed(row.text);
        EXPECT_EQ(document.Tree().KeyCount(), row.keyCount);
        EXPECT_EQ(document.Text(), row.text);
    }
    std::string reason;
    // NUL bytes after a valid header are refused as binary, just as in the single-NUL refusal row.
    EXPECT_FALSE(document.Parse(head + std::string(size, '\0'), reason));
}

// Notes on the rows. A dword is rewritten with 8 digits, in the letter case of its old prefix. A
// continued hex list collapses to one line that uses the list's line end. A new value goes after
// its key's last value and before trailing comments. A repeated value changes at its last
// occurrence, which is the one that is read. A missing or lone-CR final line end is completed with
// the file's own line end. A key that appears only as a parent, or whose section would follow a
// backslash-ended line, gets a new section after a blank line.
TEST(RegFileTest, ChangesKeepTheFilesOwnForm) {
    const struct {
        const char* title;
        std::string before;
        TRegValue value;
        std::string after;
    } rows[] = {
        {"spacing, CRLF, comments and the spelling of the name",
         "REGEDIT4\r\n; mine\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n  \"LEFT\" =  \"1\"  \r\n; end\r\n",
         TRegValue::String("-5"),
         "REGEDIT4\r\n; mine\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n  \"LEFT\" =  \"-5\"  \r\n; end\r\n"},
        {"a dword keeps its upper case", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"Left\"=DWORD:2A\n",
         TRegValue::Dword(0x2b), "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"Left\"=DWORD:0000002B\n"},
        {"a continued hex list becomes one line with the list's line end",
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"Left\"=hex:01,\\\r\n  02\r\n\"z\"=\"z\"\r\n",
         TRegValue::Dword(0x2b),
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"Left\"=dword:0000002b\r\n\"z\"=\"z\"\r\n"},
        {"a new value goes after the key's last value, before comments",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n; tail\n\n[HKEY_CURRENT_USER\\L]\n",
         TRegValue::Dword(0x2b),
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n\"Left\"=dword:0000002b\n; tail\n\n"
         "[HKEY_CURRENT_USER\\L]\n"},
        {"a repeated value changes where it is read from, the last",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"left\"=\"1\"\n[HKEY_CURRENT_USER\\K]\n\"Left\"="
         "\"2\"\n",
         TRegValue::Dword(0x2b),
         "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"left\"=\"1\"\n[HKEY_CURRENT_USER\\K]\n"
         "\"Left\"=dword:0000002b\n"},
        {"a file without a final line end gets one before the new line",
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"", TRegValue::Dword(0x2b),
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"a\"=\"1\"\r\n\"Left\"=dword:0000002b\r\n"},
        {"a last line ending in a lone CR is completed, not doubled",
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r", TRegValue::Dword(0x2b),
         "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"Left\"=dword:0000002b\r\n"},
        {"a line ending in a backslash keeps its meaning before a new section",
         "REGEDIT4\n[HKEY_CURRENT_USER\\K\\Child]\n\"x\"=hex:00\\", TRegValue::Dword(0x2b),
         "REGEDIT4\n[HKEY_CURRENT_USER\\K\\Child]\n\"x\"=hex:00\\\n\n[HKEY_CURRENT_USER\\K]\n"
         "\"Left\"=dword:0000002b\n"},
        {"a key seen only as a parent gets a section at the end",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\K\\Child]\n", TRegValue::Dword(0x2b),
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\K\\Child]\n\n[HKEY_CURRENT_USER\\K]\n"
         "\"Left\"=dword:0000002b\n"},
        {"a UTF-16 file stays UTF-16",
         Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
               "\"\xc3\xa9\"=\"\xf0\x9f\x98\x80\"\r\n\"Left\"=\"1\"\r\n"),
         TRegValue::Dword(0x2b),
         Utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
               "\"\xc3\xa9\"=\"\xf0\x9f\x98\x80\"\r\n\"Left\"=dword:0000002b\r\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        TRegDocument document = Parsed(row.before);
        // Every row changes the same key and name, "K" and "Left", so each before/after pair
        // differs only in how the file is laid out.
        ASSERT_TRUE(document.SetValue("K", "Left", row.value));
        EXPECT_EQ(document.Text(), row.after);
        // Parsing the written text again must give an equal tree. This proves the rewrite stores
        // the value that was set, not just text that looks right.
        TRegDocument back = Parsed(document.Text());
        EXPECT_TRUE(back.Tree() == document.Tree());
    }
}

// Writing to a document that was never parsed creates the REGEDIT4 header, a blank line and a
// section, using the key's spelling from CreateKey.
TEST(RegFileTest, NewKeysAndValuesInAnEmptyOrFreshFile) {
    TRegDocument document(kRoot);
    ASSERT_TRUE(document.CreateKey("SOFTWARE/Morvath/Kelvane"));
    ASSERT_TRUE(document.SetValue("SOFTWARE/Morvath/Kelvane", "Left", TRegValue::String("-1280")));
    // The path here is in lower case, yet it finds the existing key. The value joins that key's
    // section and the section keeps its first spelling.
    ASSERT_TRUE(document.SetValue("software/morvath/kelvane", "Top", TRegValue::String("10")));
    EXPECT_EQ(document.Text(), "REGEDIT4\n"
                               "\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n"
                               "\"Left\"=\"-1280\"\n"
                               "\"Top\"=\"10\"\n");
    // Refused changes leave the text alone.
    const std::string text = document.Text();
    // Each of these refusals has a different cause: a key that does not exist (SetValue does not
    // create keys), a control character in the name, a name that is not UTF-8, an empty path
    // level, and a truncated UTF-8 key. None of them may add text.
    EXPECT_FALSE(document.SetValue("Missing", "a", TRegValue::String("1")));
    EXPECT_FALSE(document.SetValue("SOFTWARE/Morvath/Kelvane", "a\x01", TRegValue::String("1")));
    EXPECT_FALSE(document.SetValue("SOFTWARE/Morvath/Kelvane", "\xff", TRegValue::String("1")));
    EXPECT_FALSE(document.CreateKey("A\\\\B"));
    EXPECT_FALSE(document.CreateKey("\xc3"));
    EXPECT_EQ(document.Text(), text);

    // A file of a byte order mark only keeps its encoding.
    document = Parsed("\xFF\xFE");
    ASSERT_TRUE(document.SetValue("", "r", TRegValue::String("1")));
    EXPECT_EQ(document.Text(),
              Utf16("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\"r\"=\"1\"\n"));
}

// Each row writes one value into a fresh key, checks the exact line produced, and checks that
// parsing that line gives the value back.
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
        // strings that quoted text would not carry exactly, or that are not UTF-8
        {TRegValue::String("tab\there"), "\"v\"=hex(1):74,61,62,09,68,65,72,65,00\n"},
        {TRegValue::String("\xe9t\xe9"), "\"v\"=hex(1):e9,74,e9,00\n"},
        {{REG_SZ, "ab"}, "\"v\"=hex(1):61,62\n"},
        {{REG_SZ, Bytes({'a', 0, 'b', 0})}, "\"v\"=hex(1):61,00,62,00\n"},
        {{REG_SZ, ""}, "\"v\"=hex(1):\n"},
        {{REG_DWORD, Bytes({1, 2})}, "\"v\"=hex(4):01,02\n"},
    };
    for (const Row& row : rows) {
        TRegDocument document(kRoot);
        ASSERT_TRUE(document.CreateKey("K"));
        ASSERT_TRUE(document.SetValue("K", "v", row.value));
        EXPECT_EQ(document.Text(), std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n") + row.line);
        EXPECT_EQ(*Find(Parsed(document.Text()), "K", "v"), row.value);
    }
}

// Return values are not checked here. The count below confirms that all 8 values under k were
// stored: "", "@", the quoted name, Count, Raw, Odd, Lines and Latin.
TEST(RegFileTest, WrittenFilesReadBackEqual) {
    TRegDocument document(kRoot);
    const std::string k = "SOFTWARE/Morvath/Kelvane";
    document.SetValue("", "", TRegValue::String("root default"));
    document.CreateKey(k);
    // The unnamed value and a value named "@" are different entries. The written file must quote
    // the "@" name so it is not read back as the unnamed value.
    document.SetValue(k, "", TRegValue::String("@"));
    document.SetValue(k, "@", TRegValue::String("at"));
    document.SetValue(k, "quote\"back\\slash", TRegValue::String("\"\\\\\""));
    document.SetValue(k, "Count", TRegValue::Dword(0xDEADBEEF));
    document.SetValue(k, "Raw", {REG_BINARY, Bytes({0, 1, 0xFE, 0xFF})});
    document.SetValue(k, "Odd", {0x1234, "x"});
    document.SetValue(k, "Lines", TRegValue::String("one\r\ntwo"));
    document.SetValue(k, "Latin", TRegValue::String("\xc3\xa9t\xc3\xa9"));
    document.CreateKey("Empty key");
    // Parent exists only as Child's parent until the next line gives it a value. The file must
    // still read back with that value under Parent.
    document.CreateKey("Parent\\Child [1]");
    document.SetValue("Parent", "p", TRegValue::String("after its child"));
    // Only and Only\Implied are created only as parents of Leaf.
    document.CreateKey("Only\\Implied\\Leaf");
    EXPECT_EQ(document.Tree().Values(document.Tree().FindKey(k)).size(), 8u);

    TRegDocument back = Parsed(document.Text());
    EXPECT_TRUE(back.Tree() == document.Tree());
    // Writing the parsed copy must give the same bytes. Parsing and then writing a file produced
    // by this code must not change it.
    EXPECT_EQ(back.Text(), document.Text());
}

} // namespace
} // namespace kelvane
