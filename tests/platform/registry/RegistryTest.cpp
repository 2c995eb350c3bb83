// TRegistry's behaviours, run against the in-memory store and against the file store.
#include "platform/registry/Registry.h"

#include "platform/registry/FileRegistryStores.h"
#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {
namespace {

using test::TTempDir;

// One key name at the root whose slashes are ordinary characters, not level separators; the tests
// below rely on it being a single key.
constexpr const char* kKelvaneKey = "SOFTWARE/Morvath/Kelvane";

// Backend for the typed suite that keeps everything in memory. MakeReadOnly flags the store itself
// and always reports success, so the read-only test never skips here.
struct TMemoryBackend {
    TMemoryRegistryStores stores;

    IRegistryStores& Stores() { return stores; }
    bool MakeReadOnly(HKEY root) {
        stores.Store(root)->SetReadOnly(true);
        return true;
    }
};

// Backend that keeps each root in its own file folder inside a fresh temporary folder. dir is
// declared before stores, so it exists before the stores are built from its paths and is removed
// only after they are destroyed.
struct TFileBackend {
    TTempDir dir;
    TFileRegistryStores stores{dir / "user", dir / "system"};

    IRegistryStores& Stores() { return stores; }
    // Permission bits do not bind the superuser, so then this cannot be arranged.
    bool MakeReadOnly(HKEY root) {
        if (::geteuid() == 0)
            return false;
        // Any root other than HKEY_CURRENT_USER maps to the "system" folder. mkdir makes sure the
        // folder exists even if nothing was saved there yet, and fails harmlessly if it does. Mode
        // 0555 removes every write bit, so no file can be created or replaced in it.
        std::string folder = dir / (root == HKEY_CURRENT_USER ? "user" : "system");
        ::mkdir(folder.c_str(), 0700);
        return ::chmod(folder.c_str(), 0555) == 0;
    }
};

// Typed fixture run once per backend. reg_ is declared after backend_ because its initializer
// takes backend_.Stores(), and members are built in declaration order.
template <class Backend> class RegistryTest : public ::testing::Test {
protected:
    // Dereferences the store for root without a null check, so it is only used with the two roots
    // both backends provide.
    IRegistryStore& Store(HKEY root = HKEY_CURRENT_USER) { return *backend_.Stores().Store(root); }
    // Puts a value of any type straight into the store.
    void Put(const std::string& key, const std::string& name, const TRegValue& value,
             HKEY root = HKEY_CURRENT_USER) {
        // An ASSERT inside this void helper returns only from Put, not from the calling test.
        ASSERT_TRUE(Store(root).CreateKey(key));
        ASSERT_TRUE(Store(root).SetValue(key, name, value));
    }

    Backend backend_;
    TRegistry reg_{backend_.Stores()};
};

using Backends = ::testing::Types<TMemoryBackend, TFileBackend>;
// Name generator for TYPED_TEST_SUITE, so the instances are reported as Memory and File instead of
// by index.
class BackendNames {
public:
    template <class T> static std::string GetName(int) {
        return std::is_same_v<T, TMemoryBackend> ? "Memory" : "File";
    }
};
TYPED_TEST_SUITE(RegistryTest, Backends, BackendNames);

// A fresh TRegistry has nothing open: reads give false or empty text, but a write raises
// ERegistryException because there is no key to write into.
TYPED_TEST(RegistryTest, StartsAtCurrentUserWithNoKeyOpen) {
    EXPECT_EQ(this->reg_.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(this->reg_.HasCurrentKey());
    EXPECT_FALSE(this->reg_.ValueExists("Left"));
    EXPECT_EQ(this->reg_.ReadString("Left"), "");
    EXPECT_THROW(this->reg_.WriteString("Left", "1"), ERegistryException);
}

// Opening without create reports false on a missing key and leaves no key open. CloseKey drops the
// current key, but the key made by the create stays in the store.
TYPED_TEST(RegistryTest, OpenWithoutCreateFailsOnMissingKeyAndCreateMakesIt) {
    EXPECT_FALSE(this->reg_.OpenKey(kKelvaneKey, false));
    EXPECT_FALSE(this->reg_.HasCurrentKey());
    EXPECT_TRUE(this->reg_.OpenKey(kKelvaneKey, true));
    EXPECT_TRUE(this->reg_.HasCurrentKey());
    EXPECT_EQ(this->reg_.CurrentPath(), kKelvaneKey);
    this->reg_.CloseKey();
    EXPECT_FALSE(this->reg_.HasCurrentKey());
    EXPECT_TRUE(this->reg_.OpenKey(kKelvaneKey, false));
}

// Once kKelvaneKey exists, "\SOFTWARE" is still missing, which shows the slashed name is one key
// at the root. "\A\B" makes A and A\B, but no B at the root.
TYPED_TEST(RegistryTest, SlashIsPartOfOneKeyNameAndBackslashSeparatesLevels) {
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, true));
    this->reg_.WriteString("Left", "192");
    EXPECT_FALSE(this->reg_.OpenKey("\\SOFTWARE", false));
    EXPECT_FALSE(this->reg_.OpenKey("\\SOFTWARE\\Morvath\\Kelvane", false));
    EXPECT_TRUE(this->Store().OpenKey(kKelvaneKey, raRead));
    ASSERT_TRUE(this->reg_.OpenKey("\\A\\B", true));
    EXPECT_TRUE(this->Store().OpenKey("A", raRead)); // the parent was created with it
    EXPECT_FALSE(this->Store().OpenKey("B", raRead));
}

// The leading backslash is dropped from the stored path. Key and value names match without regard
// to case.
TYPED_TEST(RegistryTest, LeadingBackslashIsDroppedAndNamesIgnoreCase) {
    ASSERT_TRUE(this->reg_.OpenKey(std::string("\\") + kKelvaneKey, true));
    EXPECT_EQ(this->reg_.CurrentPath(), kKelvaneKey);
    this->reg_.WriteString("Left", "-5");
    this->reg_.CloseKey();
    ASSERT_TRUE(this->reg_.OpenKey("software/MORVATH/kelvane", false));
    EXPECT_TRUE(this->reg_.ValueExists("LEFT"));
    EXPECT_EQ(this->reg_.ReadString("left"), "-5");
    this->reg_.WriteString("LEFT", "7"); // replaces the value, keeps its first spelling
    auto stored = this->Store().QueryValue(kKelvaneKey, "Left");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, TRegValue::String("7"));
}

// A path without a leading backslash is joined below the open key with a backslash, giving "A\B".
// A failed open keeps the previous key, and "\A" goes back to an absolute path.
TYPED_TEST(RegistryTest, RelativePathOpensBelowTheOpenKeyAndFailureKeepsIt) {
    ASSERT_TRUE(this->reg_.OpenKey("A", true));
    ASSERT_TRUE(this->reg_.OpenKey("B", true));
    EXPECT_EQ(this->reg_.CurrentPath(), "A\\B");
    EXPECT_FALSE(this->reg_.OpenKey("Missing", false));
    EXPECT_EQ(this->reg_.CurrentPath(), "A\\B");
    ASSERT_TRUE(this->reg_.OpenKey("\\A", false));
    EXPECT_EQ(this->reg_.CurrentPath(), "A");
}

// The empty path is the root itself, and the empty value name is its unnamed value. Both are
// stored under "" in the store.
TYPED_TEST(RegistryTest, EmptyPathOpensTheRootAndEmptyNameIsTheUnnamedValue) {
    ASSERT_TRUE(this->reg_.OpenKey("", false));
    EXPECT_EQ(this->reg_.CurrentPath(), "");
    this->reg_.WriteString("", "root default");
    this->reg_.WriteString("Top", "100");
    EXPECT_EQ(this->Store().QueryValue("", ""), TRegValue::String("root default"));
    EXPECT_EQ(this->Store().QueryValue("", "Top"), TRegValue::String("100"));
    ASSERT_TRUE(this->reg_.OpenKey("\\", true)); // "\" alone is the empty path too
    EXPECT_EQ(this->reg_.ReadString("Top"), "100");
}

// Each path is rejected both with and without create: an empty level from a doubled or trailing
// backslash, an empty first level left after the leading one is dropped, or a tab or newline in a
// name.
TYPED_TEST(RegistryTest, InvalidPathsFail) {
    for (const char* path : {"A\\\\B", "A\\", "\\\\A", "Tab\tKey", "Line\nKey"}) {
        EXPECT_FALSE(this->reg_.OpenKey(path, true)) << path;
        EXPECT_FALSE(this->reg_.OpenKey(path, false)) << path;
    }
    EXPECT_FALSE(this->reg_.HasCurrentKey());
}

// REG_SZ data keeps its terminating NUL: "-1280" is 5 characters plus the NUL, 6 bytes. The empty
// string is 1 byte.
TYPED_TEST(RegistryTest, WriteStringStoresSzWithTerminatingNul) {
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, true));
    this->reg_.WriteString("Left", "-1280");
    this->reg_.WriteString("Empty", "");
    EXPECT_EQ(this->Store().QueryValue(kKelvaneKey, "Left"),
              (TRegValue{REG_SZ, std::string("-1280\0", 6)}));
    EXPECT_EQ(this->reg_.GetDataSize("Empty"), 1);
    EXPECT_EQ(this->reg_.GetDataType("Left"), rdString);
    EXPECT_TRUE(this->reg_.ValueExists("Empty"));
    EXPECT_EQ(this->reg_.ReadString("Empty"), "");
}

// Every kind of raw data is written straight into the store, then read back through TRegistry. The
// rows cover missing or extra NULs, non-text types, and an empty DWORD.
TYPED_TEST(RegistryTest, ReadStringByValueType) {
    struct Row {
        const char* name;
        TRegValue value;
        const char* text; // nullptr: the read raises ERegistryException
        TRegDataType type;
    };
    const Row rows[] = {
        {"Sz", TRegValue::String("192"), "192", rdString},
        {"ExpandNotExpanded",
         {REG_EXPAND_SZ, std::string("%HOME%\0", 7)},
         "%HOME%",
         rdExpandString},
        {"EndsAtFirstNul", {REG_SZ, std::string("ab\0cd\0", 6)}, "ab", rdString},
        {"WithoutNul", {REG_SZ, "abc"}, "abc", rdString},
        {"EmptyData", {REG_SZ, ""}, "", rdString},
        {"Dword", TRegValue::Dword(192), nullptr, rdInteger},
        {"EmptyDword", {REG_DWORD, ""}, "", rdInteger}, // size 0 reads as empty text
        {"Binary", {REG_BINARY, "\x01\x02"}, nullptr, rdBinary},
        {"MultiSz", {REG_MULTI_SZ, std::string("a\0\0", 3)}, nullptr, rdUnknown},
    };
    // Put goes past TRegistry to the store, so data that WriteString would never produce can be
    // set up.
    for (const Row& row : rows)
        this->Put(kKelvaneKey, row.name, row.value);
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, false));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(this->reg_.ValueExists(row.name));
        EXPECT_EQ(this->reg_.GetDataType(row.name), row.type);
        // The reported size is the raw byte count, NULs included; for example, "Sz" holding
        // "192\0" gives 4.
        EXPECT_EQ(this->reg_.GetDataSize(row.name), static_cast<int>(row.value.Data.size()));
        if (row.text)
            EXPECT_EQ(this->reg_.ReadString(row.name), row.text);
        else
            EXPECT_THROW(this->reg_.ReadString(row.name), ERegistryException);
    }
    // A missing value is not an error: the size is -1, the type is rdUnknown, and the read gives
    // empty text without raising.
    EXPECT_FALSE(this->reg_.ValueExists("Missing"));
    EXPECT_EQ(this->reg_.GetDataSize("Missing"), -1);
    EXPECT_EQ(this->reg_.GetDataType("Missing"), rdUnknown);
    EXPECT_EQ(this->reg_.ReadString("Missing"), "");
}

// Changing the root closes the open key. Each root has its own store, so the same path holds
// separate values: "1" under the current user, "2" under the local machine.
TYPED_TEST(RegistryTest, SettingTheRootKeyClosesTheKeyAndSwitchesStores) {
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, true));
    this->reg_.WriteString("Left", "1");
    this->reg_.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(this->reg_.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(this->reg_.HasCurrentKey());
    EXPECT_FALSE(this->reg_.OpenKey(kKelvaneKey, false));
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, true));
    this->reg_.WriteString("Left", "2");
    this->reg_.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(this->reg_.OpenKey(kKelvaneKey, false));
    EXPECT_EQ(this->reg_.ReadString("Left"), "1");
}

TYPED_TEST(RegistryTest, UnknownRootKeyOpensNothing) {
    // A root handle that no store answers to makes every open fail, read-only or not, even for the
    // empty path.
    this->reg_.SetRootKey(static_cast<HKEY>(0x12345678u));
    EXPECT_FALSE(this->reg_.OpenKey("", false));
    EXPECT_FALSE(this->reg_.OpenKey("A", true));
    EXPECT_FALSE(this->reg_.OpenKeyReadOnly(""));
}

// A read-only open allows reads. Writes raise ERegistryException and leave the stored value as it
// was.
TYPED_TEST(RegistryTest, ReadOnlyOpenReadsButCannotWrite) {
    this->Put(kKelvaneKey, "Left", TRegValue::String("192"));
    ASSERT_TRUE(this->reg_.OpenKeyReadOnly(kKelvaneKey));
    EXPECT_EQ(this->reg_.ReadString("Left"), "192");
    EXPECT_THROW(this->reg_.WriteString("Left", "1"), ERegistryException);
    EXPECT_EQ(this->Store().QueryValue(kKelvaneKey, "Left"), TRegValue::String("192"));
}

// The value is put in place before the root is made read-only, so the key already exists. The test
// skips when the backend cannot make the root read-only.
TYPED_TEST(RegistryTest, RootThatCannotBeWrittenFailsFullAccessOpens) {
    this->Put(kKelvaneKey, "Left", TRegValue::String("192"), HKEY_LOCAL_MACHINE);
    if (!this->backend_.MakeReadOnly(HKEY_LOCAL_MACHINE))
        GTEST_SKIP() << "permission bits do not bind the superuser";
    this->reg_.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(this->reg_.OpenKey(kKelvaneKey, false)); // counts as missing when restoring
    EXPECT_FALSE(this->reg_.OpenKey(kKelvaneKey, true));
    EXPECT_FALSE(this->reg_.OpenKey("New", true));
    EXPECT_FALSE(this->reg_.OpenKey("", false));
    EXPECT_FALSE(this->reg_.HasCurrentKey());
    // Only a read-only open still succeeds on such a root. The store itself refuses both the value
    // write and opening a key that was never made.
    ASSERT_TRUE(this->reg_.OpenKeyReadOnly(kKelvaneKey));
    EXPECT_EQ(this->reg_.ReadString("Left"), "192");
    EXPECT_FALSE(
        this->Store(HKEY_LOCAL_MACHINE).SetValue(kKelvaneKey, "Left", TRegValue::String("1")));
    EXPECT_FALSE(this->Store(HKEY_LOCAL_MACHINE).OpenKey("New", raRead));
}

TYPED_TEST(RegistryTest, DefaultStoresCanBeReplaced) {
    // SetDefaultRegistryStores returns the stores it replaces, so they can be put back. A
    // default-constructed TRegistry uses whatever is installed when it is built.
    IRegistryStores* previous = SetDefaultRegistryStores(&this->backend_.Stores());
    {
        // The inner scope ends reg before the previous default is restored.
        TRegistry reg;
        EXPECT_TRUE(reg.OpenKey(kKelvaneKey, true));
        reg.WriteString("Top", "3");
    }
    SetDefaultRegistryStores(previous);
    EXPECT_EQ(this->Store().QueryValue(kKelvaneKey, "Top"), TRegValue::String("3"));
    // Shows that the previous default was really put back.
    EXPECT_NE(&DefaultRegistryStores(), &this->backend_.Stores());
}

} // namespace
} // namespace kelvane
