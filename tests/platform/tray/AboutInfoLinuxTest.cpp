// The About box's figures as the Linux system gives them.
#include "platform/AboutDlg.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AboutSystemLinesTest, TheSystemsOwnFiguresAreRead) {
    const TAboutSystemInfo info = ReadAboutSystemInfo();
    EXPECT_GT(info.Memory.MemTotalKB, 0u);
    EXPECT_EQ(info.Kernel.rfind("Linux ", 0), 0u) << info.Kernel;
}

} // namespace
} // namespace kelvane
