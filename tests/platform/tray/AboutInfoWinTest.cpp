// The About box's figures as the Windows system gives them.
#include "platform/AboutDlg.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AboutSystemLinesTest, TheSystemsOwnFiguresAreRead) {
    const TAboutSystemInfo info = ReadAboutSystemInfo();
    EXPECT_GT(info.Memory.MemTotalKB, 0u);
    EXPECT_LE(info.Memory.MemAvailableKB, info.Memory.MemTotalKB);
    EXPECT_LE(info.Memory.SwapFreeKB, info.Memory.SwapTotalKB);
    EXPECT_EQ(info.Kernel.rfind("Windows ", 0), 0u) << info.Kernel;
}

} // namespace
} // namespace kelvane
