/*
 * Checks the pair of integer text conversions. IntegerToText writes plain signed decimal, and
 * TextToInteger reads a 32-bit integer or returns an empty optional when the text is refused. The
 * read table sets out the accepted grammar. Only leading spaces are allowed. A sign may come only
 * before decimal digits. Hexadecimal follows $, 0x, 0X, x or X, and eight hex digits wrap into the
 * signed range, so $FFFFFFFF gives -1.
 */
#include "persist/IntegerText.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelvane {
namespace {

TEST(IntegerTextTest, WritesSignedDecimal) {
    EXPECT_EQ(IntegerToText(192), "192");
    EXPECT_EQ(IntegerToText(-150), "-150");
    EXPECT_EQ(IntegerToText(0), "0");
    // The minimum has no positive counterpart in 32 bits, so this row checks that it is still
    // written in full.
    EXPECT_EQ(IntegerToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(IntegerTextTest, ReadsDecimalAndHexadecimalForms) {
    struct Row {
        std::string text;
        std::optional<std::int32_t> value;
    };
    // An empty optional in the expected column marks a text that must be refused.
    const std::optional<std::int32_t> fails;
    // Leading zeros of any count are accepted, but the value must still fit: 2147483648 fails
    // while -2147483648 reads. A sign before a hex prefix fails, and $100000000 fails because it
    // needs more than 32 bits.
    const Row rows[] = {
        {"12", 12},
        {"  12", 12},
        {"12 ", fails},
        {"\t12", fails}, // only blanks are skipped
        {"abc", fails},
        {"", fails},
        {"   ", fails},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"-", fails},
        {"+", fails},
        {"1 2", fails},
        {"1.0", fails},
        {"2147483647", 2147483647},
        {"2147483648", fails},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"-2147483649", fails},
        {"00000000000000000000000000000012", 12},
        {"99999999999999999999999999", fails},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1f", 31},
        {"0X1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$100000000", fails},
        {"$", fails},
        {"0x", fails},
        {"-$FF", fails},
        {"+0x10", fails},
        {"$FG", fails},
        {"  $10", 16},
        {std::string("1\0", 2), fails},
    };
    // PrintToString escapes the input, so rows holding a tab or a NUL can be told apart in a
    // failure message.
    for (const Row& r : rows)
        EXPECT_EQ(TextToInteger(r.text), r.value) << testing::PrintToString(r.text);
}

} // namespace
} // namespace kelvane
