/*
 * Checks the conversion between long double and text in both directions. FloatToText rounds to 15
 * significant digits, picks plain or E notation by magnitude, and spells infinities and NaNs as
 * words. TextToFloat accepts an optional sign, digits around at most one separator and an optional
 * exponent, with only spaces around them, and yields an empty optional for anything else. The
 * fixture fixes the separator so the expected texts hold under any locale.
 */
#include "persist/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// Runs a test with a fixed separator and restores the locale's afterwards.
class FloatTextTest : public ::testing::Test {
protected:
    FloatTextTest() { SetDecimalSeparator("."); }
    ~FloatTextTest() override { SetDecimalSeparator(""); }
};

// The rows pin where the notation switches: 0.0001 is still plain but 0.00001 becomes 1E-5, and
// 123456789012345 (15 digits) stays plain while 1e15 needs 16 digits and becomes 1E15.
// 999.9999999999999 rounds at 15 digits to 1000, negative zero loses its sign, and a NaN keeps its
// sign as -NAN.
TEST_F(FloatTextTest, WritesFifteenSignificantDigitsInFixedOrScientificNotation) {
    struct Row {
        long double value;
        const char* text;
    };
    const Row rows[] = {
        {0, "0"},
        {-0.0L, "0"},
        {1, "1"},
        {100, "100"},
        {1.5L, "1.5"},
        {-1.5L, "-1.5"},
        {0.1L, "0.1"},
        {0.001L, "0.001"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {-0.000015L, "-1.5E-5"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {1e15L, "1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {999.9999999999999L, "1000"},
        {1e300L, "1E300"},
        {1.5e-10L, "1.5E-10"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        {std::numeric_limits<long double>::infinity(), "INF"},
        {-std::numeric_limits<long double>::infinity(), "-INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
        {std::copysign(std::numeric_limits<long double>::quiet_NaN(), -1.0L), "-NAN"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FloatToText(r.value), r.text) << static_cast<double>(r.value);
}

TEST_F(FloatTextTest, ReadsTheGrammarAndNothingElse) {
    struct Row {
        std::string text;
        std::optional<long double> value;
    };
    // An empty optional marks the rows whose text must be rejected.
    const std::optional<long double> fails;
    const Row rows[] = {
        {"1.5", 1.5L},
        {"  1.5  ", 1.5L},
        {"-1.5", -1.5L},
        {"+1.5", 1.5L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"1e3", 1000.0L},
        {"1E-3", 0.001L},
        {"2.5e+2", 250.0L},
        {"1e", 1.0L},  // an exponent without digits counts as 0
        {"1e+", 1.0L},
        {"1e0000000000000000000003", 1000.0L},
        {"0e999999999999999999", 0.0L},
        {"1e-6000", 0.0L}, // too small to tell from zero
        {"1e4932", 1e4932L},
        {"1e5000", fails}, // beyond the largest extended value
        {"1e999999999999999999", fails},
        {".", fails},
        {"", fails},
        {" ", fails},
        {"e3", fails},
        {"-", fails},
        {"1.5.2", fails},
        {"1,5", fails},
        {"1x", fails},
        {"\t1", fails},
        {"1 e3", fails},
        {"INF", fails},
        {"NAN", fails},
        {"0x10", fails},
        {std::string("1\0", 2), fails},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TextToFloat(r.text), r.value) << testing::PrintToString(r.text);
}

// Each of the first two texts puts its one significant digit 100001 places from where the exponent
// undoes it. For example, 0.(100000 zeros)1 is 10^-100001, and e100001 brings it back to 1, so
// digit position and exponent must be combined exactly before rounding.
TEST_F(FloatTextTest, LongDigitStringsRoundAsTheWholeNumberWould) {
    EXPECT_EQ(TextToFloat("0." + std::string(100000, '0') + "1e100001"), 1.0L);
    EXPECT_EQ(TextToFloat("1" + std::string(100000, '0') + "e-100000"), 1.0L);
    // Just above an exact half between two extended values: the far digit decides.
    const std::string half = "1.00000000000000000005421010862427522170037264004349708557128906250";
    const std::optional<long double> justAbove = TextToFloat(half + std::string(1000, '0') + "1");
    const std::optional<long double> exactHalf = TextToFloat(half);
    ASSERT_TRUE(justAbove && exactHalf);
    EXPECT_GT(*justAbove, *exactHalf);
    // Ten million ones with no exponent lie far above the extended range, so the text is rejected
    // like 1e5000.
    EXPECT_EQ(TextToFloat(std::string(10 * 1024 * 1024, '1')), std::nullopt);
}

TEST_F(FloatTextTest, WrittenTextsReadBack) {
    for (long double v : {0.1L, -2.5e-7L, 123456.789L, 1e100L, 6.02214076e23L}) {
        const std::optional<long double> back = TextToFloat(FloatToText(v));
        ASSERT_TRUE(back) << FloatToText(v);
        // Texts are compared, not values: reading the 15-digit text and writing it again must give
        // that same text.
        EXPECT_EQ(FloatToText(*back), FloatToText(v));
    }
}

TEST_F(FloatTextTest, TheDecimalSeparatorIsTheSettingsInBothDirections) {
    SetDecimalSeparator(",");
    EXPECT_EQ(FloatToText(1.5L), "1,5");
    EXPECT_EQ(FloatToText(-2.5e-5L), "-2,5E-5");
    EXPECT_EQ(TextToFloat("1,5"), 1.5L);
    // With the comma set, a point is no longer taken as a separator.
    EXPECT_EQ(TextToFloat("1.5"), std::nullopt);
}

} // namespace
} // namespace kelvane
