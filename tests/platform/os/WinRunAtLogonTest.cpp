// Starting at logon through the user's Run key, on the real registry under a value name
// of the test's own: the quoted program file written, switched off again, and the cases
// that must read as off.
#include "platform/win32/os/WinRunAtLogon.h"
#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/WinText.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane::win32 {
namespace {

struct WinRunAtLogonTest : ::testing::Test {
    const std::string name = std::string("KelvaneTest") +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<IRegistryStores> stores = MakeSystemRegistryStores();
    IRegistryStore& user = *stores->Store(HKEY_CURRENT_USER);
    void TearDown() override { SetRunAtLogon(name, false, nullptr); }
};

TEST_F(WinRunAtLogonTest, OnWritesTheQuotedProgramAndOffRemovesIt) {
    EXPECT_FALSE(RunsAtLogon(name));
    std::string error = "untouched";
    ASSERT_TRUE(SetRunAtLogon(name, true, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(RunsAtLogon(name));
    const std::string quoted = std::string(1, '"').append(Utf8(ProgramPath())).append(1, '"');
    EXPECT_EQ(user.QueryValue(RunKeyPath, name), TRegValue::String(quoted));

    ASSERT_TRUE(SetRunAtLogon(name, false, &error));
    EXPECT_FALSE(RunsAtLogon(name));
    EXPECT_EQ(user.QueryValue(RunKeyPath, name), std::nullopt);
    EXPECT_TRUE(SetRunAtLogon(name, false, &error)); // already off
}

TEST_F(WinRunAtLogonTest, AnEmptyOrNonTextValueIsOff) {
    ASSERT_TRUE(user.CreateKey(RunKeyPath));
    ASSERT_TRUE(user.SetValue(RunKeyPath, name, TRegValue::String("")));
    EXPECT_FALSE(RunsAtLogon(name));
    ASSERT_TRUE(user.SetValue(RunKeyPath, name, TRegValue::Dword(1)));
    EXPECT_FALSE(RunsAtLogon(name));
    ASSERT_TRUE(user.SetValue(RunKeyPath, name, TRegValue::String("x.exe")));
    EXPECT_TRUE(RunsAtLogon(name));
}

} // namespace
} // namespace kelvane::win32
