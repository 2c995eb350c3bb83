#include "providers/linux/PoolArithmetic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kelvane::provider {
namespace {

constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();

TEST(PoolArithmeticTest, FreePercentTruncatesAndNeverLeavesZeroToHundred) {
    struct Row { std::uint64_t used, limit; std::int32_t percent; };
    const Row rows[] = {
        {0, 100, 100},           {1, 100, 99},
        {1, 256, 99},            // 99.6: truncated, a pool in use is never shown as all free
        {255, 256, 0},           // 0.39
        {16, 64, 75},            {3, 8, 62},
        {100, 100, 0},           {101, 100, 0},     // over its limit (file-max lowered below the count)
        {0, 0, 0},               {5, 0, 0},         // a limit of 0: nothing may be taken
        {Most - 1, Most, 0},     {0, Most, 100},
        {Most / 2, Most, 50},    {1, Most, 99},     // no overflow near 2^64
        {1400, 9223372036854775807ull, 99},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FreePercent({r.used, r.limit}), r.percent) << r.used << " of " << r.limit;
}

TEST(PoolArithmeticTest, CountsAreDigitsOnlyAndFitSixtyFourBits) {
    EXPECT_EQ(ParseCount("0"), 0u);
    EXPECT_EQ(ParseCount("  42\n"), 42u);
    EXPECT_EQ(ParseCount("18446744073709551615\n"), Most);
    for (const char* bad : {"", " \n", "18446744073709551616", "99999999999999999999999", "-1", "+1",
                            "12 34", "0x10", "4.5", "max", "abc", "7\x01"})
        EXPECT_FALSE(ParseCount(bad).has_value()) << '"' << bad << '"';
}

TEST(PoolArithmeticTest, LimitsAreACountOrMax) {
    EXPECT_TRUE(ParseLimit("max\n")->Unlimited);
    EXPECT_EQ(ParseLimit("1000\n")->Value, 1000u);
    EXPECT_FALSE(ParseLimit("1000\n")->Unlimited);
    EXPECT_EQ(ParseLimit("0\n")->Value, 0u);
    EXPECT_FALSE(ParseLimit("maximum").has_value());
    EXPECT_FALSE(ParseLimit("").has_value());
}

TEST(PoolArithmeticTest, FileNrTakesItsThreeFields) {
    struct Row { const char* text; bool valid; std::uint64_t used, limit; };
    const Row rows[] = {
        {"1400\t0\t2465850\n", true, 1400, 2465850},
        {"1400 200 2465850", true, 1200, 2465850},               // unused handles are free
        {"10\t20\t100\n", true, 0, 100},                         // more unused than allocated
        {"5000\t0\t1000\n", true, 5000, 1000},                   // file-max below the count
        {"1\t0\t9223372036854775807\n", true, 1, 9223372036854775807ull},
        {"1400\t0\n", false, 0, 0},                              // a field short
        {"1400\t0\t2465850\t7\n", false, 0, 0},                  // a field too many
        {"1400\tx\t2465850\n", false, 0, 0},
        {"", false, 0, 0},
        {"1\t0\t99999999999999999999999\n", false, 0, 0},        // beyond 64 bits
    };
    for (const Row& r : rows) {
        const std::optional<TPool> pool = ParseFileNr(r.text);
        ASSERT_EQ(pool.has_value(), r.valid) << r.text;
        if (pool) {
            EXPECT_EQ(pool->Used, r.used) << r.text;
            EXPECT_EQ(pool->Limit, r.limit) << r.text;
        }
    }
}

TEST(PoolArithmeticTest, ThreadCountIsTheTotalOfLoadavgsFourthField) {
    EXPECT_EQ(ParseThreadCount("6.05 2.77 1.20 11/194 13596\n"), 194u);
    for (const char* bad : {"6.05 2.77 1.20 11 13596\n", "6.05 2.77 1.20 11/x 13596", "6.05 2.77",
                            "", "6.05 2.77 1.20 /194 1"})
        EXPECT_FALSE(ParseThreadCount(bad).has_value()) << bad;
}

TEST(PoolArithmeticTest, ClientLimitFromTheResourceIdMask) {
    struct Row { std::uint32_t mask; std::uint64_t limit; };
    const Row rows[] = {
        {0x001fffff, 256},  // the X server's default
        {0x007fffff, 64},   // -maxclients 64
        {0x000fffff, 512},  {0x0003ffff, 2048},
        {0x1fffffff, 1},    // every id bit for one client
        {0x00f0000f, 1u << 21}, // the bits need not be contiguous: only their number counts
    };
    for (const Row& r : rows)
        EXPECT_EQ(ClientLimit(r.mask), r.limit) << std::hex << r.mask;
    EXPECT_FALSE(ClientLimit(0).has_value());
    EXPECT_FALSE(ClientLimit(0x3fffffff).has_value()); // 30 bits: more than the 29 there are
    // The figure for 16 clients of 64, and for the 3 clients of a fresh default server.
    EXPECT_EQ(FreePercent({16, *ClientLimit(0x007fffff)}), 75);
    EXPECT_EQ(FreePercent({3, *ClientLimit(0x001fffff)}), 98);
}

} // namespace
} // namespace kelvane::provider
