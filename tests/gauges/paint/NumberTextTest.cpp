/*
 * Checks the number-to-text helpers behind the gauge captions: grouping digits with any separator
 * string, the "KB" and "%" forms, picking a separator from a locale string, and reading it from
 * the C numeric locale. Each table is walked in order, and every failure is tagged with its input.
 */
#include "gauges/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace kelvane {
namespace {

// One grouping case; the separator may be several bytes long, as the UTF-8 narrow no-break space
// in the last case is, and is copied whole between groups.
struct TGroupCase {
    std::int64_t value;
    const char* separator;
    const char* expected;
};

TEST(NumberText, GroupsDigitsInThreesFromTheRight) {
    const TGroupCase cases[] = {
        {0, ",", "0"},
        {999, ",", "999"},
        {1000, ",", "1,000"},
        {1048576, ",", "1,048,576"},
        {123456, ".", "123.456"},
        {2147483647, ",", "2,147,483,647"},
        {-1234, ",", "-1,234"},
        {-999, ",", "-999"},
        {std::numeric_limits<std::int64_t>::min(), ",", "-9,223,372,036,854,775,808"},
        {1234567, "\xE2\x80\xAF",
         "1\xE2\x80\xAF"
         "234\xE2\x80\xAF"
         "567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupThousands(c.value, c.separator), c.expected) << c.value;
}

TEST(NumberText, KilobytesAndPercentTexts) {
    EXPECT_EQ(KilobytesText(1048576, ","), "1,048,576 KB");
    EXPECT_EQ(KilobytesText(999, ","), "999 KB");
    EXPECT_EQ(KilobytesText(0, ","), "0 KB");
    EXPECT_EQ(PercentText(7), "7%");
    EXPECT_EQ(PercentText(100), "100%");
    // A negative percentage written unsigned, as the "%u%%" format does.
    EXPECT_EQ(PercentText(static_cast<std::uint32_t>(-1)), "4294967295%");
}

// Only a complete, well-formed first character becomes the separator. An empty string, or a first
// byte that does not open a valid UTF-8 sequence, gives a comma; " ." gives the space alone.
TEST(NumberText, SeparatorIsTheFirstWholeCharacterOrComma) {
    const struct {
        std::string locale;
        std::string expected;
    } cases[] = {
        {"", ","},
        {",", ","},
        {".", "."},
        {"'", "'"},
        {" .", " "},
        {"\xE2\x80\xAF", "\xE2\x80\xAF"}, // narrow no-break space, kept whole
        {"\xC2\xA0x", "\xC2\xA0"},        // no-break space, then more text
        {"\xE2\x80", ","},                // truncated sequence
        {"\x80", ","},                    // stray continuation byte
        {"\xE2x\xAF", ","},               // malformed sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstSeparatorChar(c.locale), c.expected);
}

TEST(NumberText, CLocaleGivesComma) {
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next call; restoring it keeps later tests on the machine's locale.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(ThousandsSeparator(), ",");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
} // namespace kelvane
