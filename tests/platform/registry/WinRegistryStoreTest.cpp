// TRegistry on the real Windows registry: keys with "/" in their names, typed values
// round-tripping (texts as UTF-16 underneath), missing keys and values, other root keys.
#include "platform/registry/Registry.h"
#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// A key of its own under HKEY_CURRENT_USER, removed afterwards.
struct WinRegistryStoreTest : ::testing::Test {
    std::unique_ptr<IRegistryStores> stores = MakeSystemRegistryStores();
    IRegistryStore& user = *stores->Store(HKEY_CURRENT_USER);
    const std::string base = std::string("SOFTWARE\\KelvaneTest").append(std::to_string(GetCurrentProcessId()));
    void TearDown() override {
        RegDeleteTreeW(reinterpret_cast<::HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(HKEY_CURRENT_USER))),
                       std::wstring(base.begin(), base.end()).c_str());
    }
};

TEST_F(WinRegistryStoreTest, SlashIsPartOfTheKeysNameAndValuesRoundTrip) {
    const std::string key = base + "\\Morvath/Kelvane";
    EXPECT_FALSE(user.OpenKey(key, raRead));
    ASSERT_TRUE(user.CreateKey(key));
    EXPECT_TRUE(user.OpenKey(key, raReadWrite));
    EXPECT_FALSE(user.OpenKey(base + "\\Morvath", raRead)); // one key, not two levels

    const std::vector<TRegValue> values = {TRegValue::Dword(0xFFFFFFF8u), TRegValue::String("Grüße"),
                                           TRegValue::String(""), TRegValue{REG_BINARY, std::string("\0\1\xFF", 3)}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = std::string("v").append(std::to_string(i));
        ASSERT_TRUE(user.SetValue(key, name, values[i])) << i;
        EXPECT_EQ(user.QueryValue(key, name), values[i]) << i;
    }
    EXPECT_EQ(user.QueryValue(key, "missing"), std::nullopt);
    EXPECT_EQ(user.QueryValue(base + "\\Nowhere", "v0"), std::nullopt);
    EXPECT_FALSE(user.SetValue(base + "\\Nowhere", "v0", TRegValue::Dword(1)));
}

TEST_F(WinRegistryStoreTest, RegistryObjectKeepsThePositionEntries) {
    const std::string key = base + "\\Morvath/Kelvane";
    {
        TRegistry reg(*stores);
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString("Left", "-8");
        reg.WriteString("Top", "120");
    }
    TRegistry reg(*stores);
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey(key, false));
    EXPECT_EQ(reg.ReadString("Left"), "-8");
    EXPECT_EQ(reg.ReadString("Top"), "120");
}

TEST_F(WinRegistryStoreTest, UnknownRootKeyHasNoStore) {
    EXPECT_EQ(stores->Store(static_cast<HKEY>(0x12345678u)), nullptr);
    EXPECT_NE(stores->Store(HKEY_LOCAL_MACHINE), nullptr);
}

} // namespace
} // namespace kelvane
