/*
 * Checks that ParseMemInfo reads four kB figures out of text made of lines of a name, a colon, a
 * number and a kB unit: total, available, swap total and swap free. It also checks that short,
 * malformed, look-alike or overflowing input gives defined figures, all zero where a line cannot
 * be read.
 */
#include "platform/os/MemInfo.h"

#include <gtest/gtest.h>

using namespace kelvane;

namespace {

// MemFree sits here beside MemAvailable, yet MemAvailableKB must take the MemAvailable line, and
// the lines not asked for are skipped.
TEST(MemInfoTest, ReadsTheFourFigures) {
    const char* text = "MemTotal:       16318612 kB\n"
                       "MemFree:         1234567 kB\n"
                       "MemAvailable:    9876543 kB\n"
                       "Buffers:          100000 kB\n"
                       "SwapCached:            0 kB\n"
                       "SwapTotal:       2097148 kB\n"
                       "SwapFree:        2000000 kB\n";
    TMemInfo m = ParseMemInfo(text);
    EXPECT_EQ(m.MemTotalKB, 16318612u);
    EXPECT_EQ(m.MemAvailableKB, 9876543u);
    EXPECT_EQ(m.SwapTotalKB, 2097148u);
    EXPECT_EQ(m.SwapFreeKB, 2000000u);
}

TEST(MemInfoTest, OddInputGivesDefinedFigures) {
    // The expected figures go in field order: total, available, swap total, swap free, so {10, 4,
    // 0, 0} means MemFree stood in for a missing MemAvailable. An empty brace means all zero.
    struct Row { const char* text; TMemInfo expected; };
    const Row rows[] = {
        {"", {}},
        {"MemTotal: 10 kB", {10, 0, 0, 0}},                      // no final newline
        {"MemTotal: 10 kB\nMemFree: 4 kB\n", {10, 4, 0, 0}},     // old kernel: MemFree
        {"MemTotal:\nSwapTotal: x kB\nSwapFree: -3 kB\n", {}},  // malformed numbers
        {"MemTotalX: 10 kB\nXMemTotal: 11 kB\n", {}},            // look-alike names
        {"MemTotal: 99999999999999999999999 kB\n", {}},          // overflow
        {"MemTotal:\t\t 7 kB\r\nSwapFree: 3 kB\n", {7, 0, 0, 3}},
    };
    for (const Row& r : rows) {
        TMemInfo m = ParseMemInfo(r.text);
        // The input text goes into the failure message so a failing row can be told apart from the
        // others.
        EXPECT_EQ(m.MemTotalKB, r.expected.MemTotalKB) << r.text;
        EXPECT_EQ(m.MemAvailableKB, r.expected.MemAvailableKB) << r.text;
        EXPECT_EQ(m.SwapTotalKB, r.expected.SwapTotalKB) << r.text;
        EXPECT_EQ(m.SwapFreeKB, r.expected.SwapFreeKB) << r.text;
    }
}

} // namespace
