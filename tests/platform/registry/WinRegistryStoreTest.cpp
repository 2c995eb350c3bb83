// TRegistry on the real Windows registry: keys with "/" in their names, typed values
// round-tripping (texts as UTF-16 underneath), missing keys and values, transactions
// taken back whole, snapshots, batches, other root keys.
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// A key of its own under HKEY_CURRENT_USER, removed afterwards.
struct WinRegistryStoreTest : ::testing::Test {
    // user refers into the stores object, so stores must be declared first.
    std::unique_ptr<IRegistryStores> stores = MakeSystemRegistryStores();
    IRegistryStore& user = *stores->Store(HKEY_CURRENT_USER);
    // The process id in the name keeps concurrent runs apart. TearDown removes the whole tree.
    const std::string base = std::string("SOFTWARE\\KelvaneTest").append(std::to_string(GetCurrentProcessId()));
    void TearDown() override {
        // This HKEY_CURRENT_USER is the program's own HKEY type. The cast goes through LONG and
        // then ULONG_PTR to sign-extend it into the Win32 handle, the way the predefined handles
        // are formed.
        RegDeleteTreeW(reinterpret_cast<::HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(HKEY_CURRENT_USER))),
                       std::wstring(base.begin(), base.end()).c_str());
    }
};

TEST_F(WinRegistryStoreTest, SlashIsPartOfTheKeysNameAndValuesRoundTrip) {
    // "Morvath/Kelvane" is one key name below base, not two levels.
    const std::string key = base + "\\Morvath/Kelvane";
    EXPECT_FALSE(user.OpenKey(key, raRead));
    ASSERT_TRUE(user.CreateKey(key));
    EXPECT_TRUE(user.OpenKey(key, raReadWrite));
    EXPECT_FALSE(user.OpenKey(base + "\\Morvath", raRead)); // one key, not two levels

    // Each value round-trips unchanged: a DWORD with high bits set, non-ASCII text, an empty
    // string, and binary data containing NUL and 0xFF.
    const std::vector<TRegValue> values = {TRegValue::Dword(0xFFFFFFF8u), TRegValue::String("Grüße"),
                                           TRegValue::String(""), TRegValue{REG_BINARY, std::string("\0\1\xFF", 3)}};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = std::string("v").append(std::to_string(i));
        ASSERT_TRUE(user.SetValue(key, name, values[i])) << i;
        EXPECT_EQ(user.QueryValue(key, name), values[i]) << i;
    }
    // Missing values and missing keys read as nullopt. SetValue does not create a missing key.
    EXPECT_EQ(user.QueryValue(key, "missing"), std::nullopt);
    EXPECT_EQ(user.QueryValue(base + "\\Nowhere", "v0"), std::nullopt);
    EXPECT_FALSE(user.SetValue(base + "\\Nowhere", "v0", TRegValue::Dword(1)));
}

// The values written through one TRegistry are still there for a second TRegistry after the first
// is destroyed.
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

TEST_F(WinRegistryStoreTest, ApplyMakesAllChangesOrTakesThemBack) {
    const std::string kept = base + "\\Kept", added = base + "\\Added\\Deep";
    ASSERT_TRUE(user.CreateKey(kept));
    ASSERT_TRUE(user.SetValue(kept, "Left", TRegValue::String("1")));
    EXPECT_TRUE(user.CanWrite());

    // The last change names a key that does not exist: the value changed before it and
    // the keys created before it are taken back.
    const TRegChanges failing = {
        {kept, true, "Left", TRegValue::String("2")},
        {kept, true, "Top", TRegValue::String("3")},
        {added, false, {}, {}},
        {base + "\\Missing", true, "X", TRegValue::Dword(1)},
    };
    // Creating the key Added\Deep also made Added, and the rollback removes that too.
    EXPECT_FALSE(user.Apply(failing));
    EXPECT_EQ(user.QueryValue(kept, "Left"), TRegValue::String("1"));
    EXPECT_EQ(user.QueryValue(kept, "Top"), std::nullopt);
    EXPECT_FALSE(user.OpenKey(base + "\\Added", raRead));

    // An invalid name anywhere fails before anything is written.
    EXPECT_FALSE(user.Apply({{kept, true, "Left", TRegValue::String("4")}, {kept, true, "a\nb", TRegValue::Dword(0)}}));
    // The valid first change was not written either.
    EXPECT_EQ(user.QueryValue(kept, "Left"), TRegValue::String("1"));

    // The same first three changes, with the failing last one replaced by a value in the newly
    // created key, so the whole list succeeds.
    TRegChanges whole = failing;
    whole.pop_back();
    whole.push_back({added, true, "Right", TRegValue::Dword(7)});
    ASSERT_TRUE(user.Apply(whole));
    EXPECT_EQ(user.QueryValue(kept, "Left"), TRegValue::String("2"));
    EXPECT_EQ(user.QueryValue(kept, "Top"), TRegValue::String("3"));
    EXPECT_EQ(user.QueryValue(added, "Right"), TRegValue::Dword(7));
}

TEST_F(WinRegistryStoreTest, SnapshotHoldsTheKeysAndValuesBelowTheRoot) {
    ASSERT_TRUE(user.CreateKey(base + "\\Morvath/Kelvane\\Sub"));
    ASSERT_TRUE(user.SetValue(base + "\\Morvath/Kelvane", "Left", TRegValue::String("-8")));
    ASSERT_TRUE(user.SetValue(base + "\\Morvath/Kelvane", "", TRegValue{REG_BINARY, std::string("\0\1", 2)}));
    // The snapshot copies the store's tree. Lookups in it ignore case, so "left" finds "Left", and
    // "" finds the unnamed value.
    const TRegTree tree = user.Snapshot();
    const TRegTree::TKeyId key = tree.FindKey(base + "\\Morvath/Kelvane");
    ASSERT_NE(key, TRegTree::NoKey);
    ASSERT_NE(tree.FindValue(key, "left"), nullptr);
    EXPECT_EQ(*tree.FindValue(key, "left"), TRegValue::String("-8"));
    EXPECT_EQ(*tree.FindValue(key, ""), (TRegValue{REG_BINARY, std::string("\0\1", 2)}));
    EXPECT_TRUE(tree.KeyExists(base + "\\Morvath/Kelvane\\Sub"));
}

// A TRegistry on a batch asks the real registry one key at a time, never reading it whole.
TEST_F(WinRegistryStoreTest, BatchReadsSinglyAndCommitsOnce) {
    // Reports that this store answers one query at a time, which the batch uses to ask only what
    // is read.
    EXPECT_TRUE(user.AnswersSingly());
    const std::string key = base + "\\Morvath/Kelvane";
    ASSERT_TRUE(user.CreateKey(key));
    ASSERT_TRUE(user.SetValue(key, "Left", TRegValue::String("5")));
    TRegistryBatch batch(*stores);
    {
        TRegistry reg(batch);
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey(key, false));
        EXPECT_EQ(reg.ReadString("Left"), "5");
        reg.WriteString("Top", "6");
    }
    EXPECT_EQ(user.QueryValue(key, "Top"), std::nullopt); // not before the commit
    // The write made through the batch reaches the registry only when Commit succeeds.
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(user.QueryValue(key, "Top"), TRegValue::String("6"));
}

TEST_F(WinRegistryStoreTest, UnknownRootKeyHasNoStore) {
    // An unknown root gives no store at all, while the local machine root has one.
    EXPECT_EQ(stores->Store(static_cast<HKEY>(0x12345678u)), nullptr);
    EXPECT_NE(stores->Store(HKEY_LOCAL_MACHINE), nullptr);
}

} // namespace
} // namespace kelvane
