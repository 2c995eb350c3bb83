/*
 * Checks TrayTipText against four fixed percentage triples, comparing each whole tip and the
 * lengths of the shortest and longest tips.
 */
#include "app/TrayTip.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TrayTipText, JoinsTheThreePercentagesInPlainDecimal) {
    struct Case {
        int memory, resources, gdi;
        const char* tip;
    };
    const Case cases[] = {
        {95, 12, 28, "Memory: 95%; Resources: 12%; GDI: 28%"},
        {1, 2, 3, "Memory: 1%; Resources: 2%; GDI: 3%"},
        {100, 100, 100, "Memory: 100%; Resources: 100%; GDI: 100%"},
        {57, 0, 0, "Memory: 57%; Resources: 0%; GDI: 0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrayTipText(c.memory, c.resources, c.gdi), c.tip);
    // The shortest and longest tips, both well inside the notification area's 63.
    EXPECT_EQ(TrayTipText(1, 2, 3).size(), 34u);
    // Each 100 is two characters longer than a single digit, so three of them add six to the 34 of
    // the 1, 2, 3 tip, giving 40.
    EXPECT_EQ(TrayTipText(100, 100, 100).size(), 40u);
}

} // namespace
} // namespace kelvane
