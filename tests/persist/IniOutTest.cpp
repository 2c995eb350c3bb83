/*
 * Tests TIniOut, which ties each entry line to a property of its owning form, or of one of the
 * form's components, and to a string value under a registry key. LoadProperties sets each property
 * from its value or, when there is none, from the entry's default text, and SaveProperties writes
 * each property's text back. The fixture makes memory stores the default registry and builds a
 * test form whose IniOut1 holds the Left and Top entries. Put stores raw values and StoredText
 * reads strings back. TCountingStore shows how loading and saving reach a store.
 */
#include "persist/IniOut.h"

#include "persist/PropertyText.h"
#include "TestClasses.h"

#include "platform/registry/MemoryRegistryStore.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

using test::TTestForm;

// Entries split at ';' into component, property, default text, key path, value name and two
// further fields; the tests below treat the seventh field as a restore-only flag.
constexpr const char* kKey = "SOFTWARE/Morvath/Kelvane";
const std::string kLeftEntry = "Form1;Left;10;SOFTWARE/Morvath/Kelvane;Left;1;0";
const std::string kTopEntry = "Form1;Top;10;SOFTWARE/Morvath/Kelvane;Top;1;0";

// Puts the registry in memory for one test and gives a window like the program's.
class IniOutTest : public ::testing::Test {
protected:
    // stores is declared before previous_ and form after it. The memory stores therefore exist
    // when they are installed, and the form and its IniOut1 are built with them already the
    // default.
    IniOutTest() : previous_(SetDefaultRegistryStores(&stores)) { Entries({kLeftEntry, kTopEntry}); }
    ~IniOutTest() override { SetDefaultRegistryStores(previous_); }

    void Entries(std::initializer_list<std::string> lines) {
        ini.Items()->Clear();
        for (const std::string& line : lines)
            ini.Items()->Add(line);
    }
    IRegistryStore& Store(HKEY root = HKEY_CURRENT_USER) { return *stores.Store(root); }
    void Put(const std::string& key, const std::string& name, const TRegValue& value,
             HKEY root = HKEY_CURRENT_USER) {
        // A failed ASSERT in this helper only returns from the helper; the test itself goes on.
        ASSERT_TRUE(Store(root).CreateKey(key));
        ASSERT_TRUE(Store(root).SetValue(key, name, value));
    }
    std::optional<std::string> StoredText(const std::string& key, const std::string& name,
                                          HKEY root = HKEY_CURRENT_USER) {
        std::optional<TRegValue> v = Store(root).QueryValue(key, name);
        if (!v)
            return std::nullopt;
        // REG_SZ data ends in a NUL, which is cut off, so "37\0" comes back as "37"; a missing
        // value gives an empty optional.
        EXPECT_EQ(v->Type, REG_SZ);
        EXPECT_TRUE(!v->Data.empty() && v->Data.back() == '\0');
        return v->Data.substr(0, v->Data.size() - 1);
    }

    TMemoryRegistryStores stores;
    IRegistryStores* previous_;
    TTestForm form;
    TIniOut& ini = *form.IniOut1;
};

TEST_F(IniOutTest, StartsEmptyAtTheCurrentUsersRoot) {
    TIniOut fresh(nullptr);
    EXPECT_EQ(fresh.FileName(), "");
    EXPECT_EQ(fresh.Items()->Count(), 0);
    EXPECT_EQ(fresh.RegistryRoot(), CURRENT_USER);
}

// The form is designed at 192 by 100; with no key, each entry's default text "10" applies.
TEST_F(IniOutTest, FirstRunWithNoKeyTakesTheDefaultTexts) {
    ASSERT_EQ(form.Left(), 192);
    ASSERT_EQ(form.Top(), 100);
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Top(), 10);
    EXPECT_FALSE(Store().OpenKey(kKey, raRead)); // restoring creates nothing
}

// Values are written as strings, the negative one as "-150".
TEST_F(IniOutTest, SavedPositionComesBackIncludingANegativeOne) {
    form.SetLeft(-150);
    form.SetTop(37);
    ini.SaveProperties();
    EXPECT_EQ(StoredText(kKey, "Left"), "-150");
    EXPECT_EQ(StoredText(kKey, "Top"), "37");
    // The key stands directly below the root: the slashes belong to its name.
    EXPECT_FALSE(Store().OpenKey("SOFTWARE", raRead));

    TTestForm next;
    next.IniOut1->Items()->Assign(*ini.Items());
    next.IniOut1->LoadProperties();
    EXPECT_EQ(next.Left(), -150);
    EXPECT_EQ(next.Top(), 37);
}

TEST_F(IniOutTest, AValueThatIsNoUsableStringKeepsTheDesignedPosition) {
    struct Row {
        const char* what;
        TRegValue left;
    };
    // Each row is refused and leaves the designed 192: a non-string type, a non-number, empty
    // text, a trailing blank, and 2147483648, one past the largest 32-bit int.
    const Row rows[] = {
        {"a number type", TRegValue::Dword(50)},
        {"abc", TRegValue::String("abc")},
        {"the empty text", TRegValue::String("")},
        {"a trailing blank", TRegValue::String("50 ")},
        {"beyond 32 bits", TRegValue::String("2147483648")},
    };
    for (const Row& r : rows) {
        form.SetLeft(192);
        Put(kKey, "Left", r.left);
        ini.LoadProperties();
        EXPECT_EQ(form.Left(), 192) << r.what;
        EXPECT_EQ(form.Top(), 10) << r.what; // Top has no value: its default applies
    }
    // Leading blanks are accepted where a trailing one is not, so "  55" gives 55.
    Put(kKey, "Left", TRegValue::String("  55"));
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 55);
}

TEST_F(IniOutTest, TheFormsNameMatchesExactlyAndComponentNamesInAnyCase) {
    // "form1" differs from Form1 in case and is ignored, leaving 192, while "label1" finds Label1
    // and "caption" finds Caption.
    Entries({"form1;Left;10;K;L;1;0", "label1;Left;33;K;L;1;0", "Form1;caption;Hello;K;C;1;0"});
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 192);
    EXPECT_EQ(form.Label1->Left(), 33);
    EXPECT_EQ(form.Caption(), "Hello");
}

TEST_F(IniOutTest, RestoreOnlyEntriesAreRestoredButNeverStored) {
    // The seventh field is trimmed before it is compared with 1. "1" and " 1 " therefore mark an
    // entry as restore-only, while "yes" does not, so Width is stored.
    Entries({"Form1;Left;20;K;Left;1;1", "Form1;Top;30;K;Top;1; 1 ", "Form1;Width;400;K;Width;1;yes"});
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 20);
    EXPECT_EQ(form.Top(), 30);
    ini.SaveProperties();
    EXPECT_EQ(StoredText("K", "Left"), std::nullopt);
    EXPECT_EQ(StoredText("K", "Top"), std::nullopt); // the field is trimmed first
    EXPECT_EQ(StoredText("K", "Width"), "400");
}

TEST_F(IniOutTest, BlankAndFieldlessLinesAreSkipped) {
    // Entries with neither a key path nor a value name are dropped, as EntryHasFields shows. The
    // padded line is dropped as well once its fields are trimmed, so nothing reaches the root
    // key's unnamed value, and only kLeftEntry takes effect.
    Entries({"", "   ", ";;99;;;1;0", " ; ; 7 ; ; ; 0 ; 0 ;extra", kLeftEntry});
    EXPECT_FALSE(TIniOut::EntryHasFields(";;99;;;1;0"));
    EXPECT_TRUE(TIniOut::EntryHasFields(";;;;V"));
    EXPECT_TRUE(TIniOut::EntryHasFields(";;;K"));
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 10);
    ini.SaveProperties();
    EXPECT_EQ(StoredText(kKey, "Left"), "10");
    EXPECT_EQ(StoredText("", ""), std::nullopt); // nothing went to the root key
}

TEST_F(IniOutTest, EmptyKeyPathIsTheRootKeyAndEmptyValueNameTheUnnamedValue) {
    // An empty key path selects the root key itself and an empty value name selects the unnamed
    // value. Both lines still count as entries, because each has its other field set.
    Entries({"Form1;Left;10;;Left;1;0", "Form1;Top;10;Key;;1;0"});
    form.SetLeft(61);
    form.SetTop(62);
    ini.SaveProperties();
    EXPECT_EQ(StoredText("", "Left"), "61");
    EXPECT_EQ(StoredText("Key", ""), "62");

    TTestForm next;
    next.IniOut1->Items()->Assign(*ini.Items());
    next.IniOut1->LoadProperties();
    EXPECT_EQ(next.Left(), 61);
    EXPECT_EQ(next.Top(), 62);
}

TEST_F(IniOutTest, ALeadingBackslashAddressesTheSameKey) {
    Put(kKey, "Left", TRegValue::String("77"));
    // The leading backslash is dropped, so both entries reach the key that was stored without it.
    Entries({"Form1;Left;10;\\SOFTWARE/Morvath/Kelvane;Left;1;0", "Form1;Top;10;\\SOFTWARE/Morvath/Kelvane;Top;1;0"});
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 77);
    form.SetTop(5);
    ini.SaveProperties();
    EXPECT_EQ(StoredText(kKey, "Top"), "5");
}

TEST_F(IniOutTest, MissingComponentPropertyOrFailureEndsOnlyItsOwnEntry) {
    form.SetMenu(nullptr); // Menu references nothing: its text cannot be written
    // Each entry fails on its own: there is no component NoSuch and no property NoSuchProperty,
    // and Menu's empty reference raises when written. The last entry is still restored and stored.
    Entries({"NoSuch;Left;1;K;A;1;0", "Form1;NoSuchProperty;1;K;B;1;0", "Form1;Menu;x;K;M;1;0",
             "Form1;Left;15;K;Left;1;0"});
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 15);
    ini.SaveProperties();
    EXPECT_EQ(StoredText("K", "Left"), "15");
    EXPECT_EQ(StoredText("K", "A"), std::nullopt);
    EXPECT_EQ(StoredText("K", "B"), std::nullopt);
    EXPECT_EQ(StoredText("K", "M"), std::nullopt);
}

TEST_F(IniOutTest, PropertiesOfAnyKindAndNameCase) {
    Put("K", "Menu", TRegValue::String("MainMenu1"));
    Put("K", "OnCreate", TRegValue::String("formcreate"));
    Put("K", "Font", TRegValue::String("0|clRed|-16|DejaVu Sans|fpFixed|12|[fsBold]"));
    // Property names match regardless of case. The menu text finds MainMenu1 on the form,
    // "formcreate" binds the form's method and is written back as FormCreate, and the Font text
    // holds its fields joined by '|'.
    Entries({"Form1;menu;;K;Menu;1;0", "Form1;ONCREATE;;K;OnCreate;1;0", "Form1;Font;;K;Font;1;0"});
    ini.LoadProperties();
    EXPECT_EQ(form.Menu(), form.MainMenu1);
    EXPECT_EQ(form.OnCreate.Method().Data, &form);
    EXPECT_EQ(form.Font().Color(), clRed);
    EXPECT_EQ(form.Font().Style(), TFontStyles{fsBold});
    ini.SaveProperties();
    EXPECT_EQ(StoredText("K", "OnCreate"), "FormCreate");
    EXPECT_EQ(StoredText("K", "Font"), "0|clRed|-16|DejaVu Sans|fpFixed|12|[fsBold]");
}

TEST_F(IniOutTest, AnUnwritableRootRestoresDefaultsAndStoresNothing) {
    Put(kKey, "Left", TRegValue::String("50"), HKEY_LOCAL_MACHINE);
    static_cast<TMemoryRegistryStore&>(Store(HKEY_LOCAL_MACHINE)).SetReadOnly(true);
    // Loading opens the key with full access, which the read-only store refuses, so the defaults
    // apply. Saving then writes nowhere, not even under the current user.
    ini.SetRegistryRoot(LOCAL_MACHINE);
    ini.LoadProperties();
    EXPECT_EQ(form.Left(), 10); // the key cannot be opened with full access
    form.SetTop(44);
    ini.SaveProperties();
    EXPECT_EQ(StoredText(kKey, "Top", HKEY_LOCAL_MACHINE), std::nullopt);
    EXPECT_EQ(StoredText(kKey, "Top"), std::nullopt);
}

TEST_F(IniOutTest, EveryRootValueSelectsItsRootKey) {
    // Values outside the named roots, such as 7 and 255, fall back to HKEY_CURRENT_USER.
    const std::pair<TRegRoots, HKEY> rows[] = {
        {CLASSES_ROOT, HKEY_CLASSES_ROOT},     {CURRENT_USER, HKEY_CURRENT_USER},
        {LOCAL_MACHINE, HKEY_LOCAL_MACHINE},   {USERS, HKEY_USERS},
        {PERFORMANCE_DATA, HKEY_PERFORMANCE_DATA}, {CURRENT_CONFIG, HKEY_CURRENT_CONFIG},
        {DYN_DATA, HKEY_DYN_DATA},             {static_cast<TRegRoots>(7), HKEY_CURRENT_USER},
        {static_cast<TRegRoots>(255), HKEY_CURRENT_USER},
    };
    for (const auto& [root, key] : rows)
        EXPECT_EQ(RootKeyOf(root), key) << int(root);
    ini.SetRegistryRoot(USERS);
    form.SetLeft(3);
    ini.SaveProperties();
    EXPECT_EQ(StoredText(kKey, "Left", HKEY_USERS), "3");
}

TEST_F(IniOutTest, FileNameGetsTheIniExtensionInUpperCase) {
    struct Row {
        const char* name;
        const char* stored;
    };
    // The name is upper-cased, and whatever follows the last dot of the final name part is
    // replaced with .INI. A dot in a folder name ("my.dir") or before ':' ("a.b:c") is kept and
    // .INI is appended. "two.dots.txt" loses only "txt", and an empty name becomes ".INI".
    for (const Row& r : {Row{"settings.cfg", "SETTINGS.INI"}, Row{"c:\\dir\\Kelvane.dat", "C:\\DIR\\KELVANE.INI"},
                         Row{"c:\\my.dir\\file", "C:\\MY.DIR\\FILE.INI"}, Row{"a.b:c", "A.B:C.INI"},
                         Row{"noext", "NOEXT.INI"}, Row{"two.dots.txt", "TWO.DOTS.INI"},
                         Row{"trailing.", "TRAILING.INI"}, Row{"", ".INI"}, Row{"dir/x.ü", "DIR/X.INI"}}) {
        ini.SetFileName(r.name);
        EXPECT_EQ(ini.FileName(), r.stored) << r.name;
    }
}

TEST_F(IniOutTest, AnOwnerThatIsNoFormFailsBeforeAnyEntry) {
    TComponent owner(nullptr);
    // An owner that is no form, or no owner at all, makes both calls throw EInvalidCast before any
    // entry reaches the store, so the key is never created.
    auto* stray = new TIniOut(&owner);
    stray->Items()->Add(kLeftEntry);
    EXPECT_THROW(stray->LoadProperties(), EInvalidCast);
    EXPECT_THROW(stray->SaveProperties(), EInvalidCast);
    EXPECT_FALSE(Store().OpenKey(kKey, raRead));

    TIniOut orphan(nullptr);
    orphan.Items()->Add(kLeftEntry);
    EXPECT_THROW(orphan.LoadProperties(), EInvalidCast);
    EXPECT_THROW(orphan.SaveProperties(), EInvalidCast);
    EXPECT_FALSE(Store().OpenKey(kKey, raRead));
}

TEST_F(IniOutTest, ItsOwnPropertiesAsText) {
    ini.SetFileName("kelvane");
    const TClassInfo& cls = *ClassOf(ini);
    EXPECT_EQ(&cls, &ClassInfoOf<TIniOut>());
    // Items are written as their lines joined by '|' and read back by splitting there, which gives
    // CRLF-ended lines in Text. RegistryRoot is written as its identifier and read regardless of
    // case.
    EXPECT_EQ(PropertyToText(ini, FindProperty(cls, "Items")), kLeftEntry + "|" + kTopEntry);
    EXPECT_EQ(PropertyToText(ini, FindProperty(cls, "RegistryRoot")), "CURRENT_USER");
    EXPECT_EQ(PropertyToText(ini, FindProperty(cls, "FileName")), "KELVANE.INI");
    TextToProperty(ini, FindProperty(cls, "RegistryRoot"), "local_machine", &form);
    EXPECT_EQ(ini.RegistryRoot(), LOCAL_MACHINE);
    TextToProperty(ini, FindProperty(cls, "Items"), "a;b|c", &form);
    EXPECT_EQ(ini.Items()->Text(), "a;b\r\nc\r\n");
    // Writing Items copies the lines.
    TStringList lines;
    lines.Add("x");
    // SetItems copies the list, so a line added to lines afterwards is not seen.
    ini.SetItems(&lines);
    lines.Add("y");
    EXPECT_EQ(ini.Items()->Count(), 1);
}

TEST_F(IniOutTest, HugeAndOddEntriesGiveDefinedResults) {
    const std::string huge(10 * 1024 * 1024, 'x');
    // The adjacent literals keep 5 from being read as another hex digit of \x02. No entry may
    // throw. Top keeps 100 because its text with control characters is no number, and Left ends at
    // 10, the default text of the later Left entries.
    Entries({huge, "Form1;Left;" + huge + ";K;L;1;0", "Form1;Left;10;" + huge + ";L;1;0",
             std::string("Form1\0;Left;1;K;L;1;0", 21), std::string("Form1;Top;\x01\x02" "5\x7f;K;T;1;0"),
             "Form1;Left;10;K\x01;L;1;0"});
    ini.LoadProperties();
    ini.SaveProperties();
    EXPECT_EQ(form.Top(), 100);
    EXPECT_EQ(form.Left(), 10);
}

// Counts what reaches the store behind the component: reads of the whole store, single
// reads, and writes.
class TCountingStore : public IRegistryStore {
public:
    bool OpenKey(std::string_view path, TRegAccess access) override {
        ++singleReads;
        return base.OpenKey(path, access);
    }
    bool CreateKey(std::string_view path) override {
        ++writes;
        return base.CreateKey(path);
    }
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override {
        ++singleReads;
        return base.QueryValue(path, name);
    }
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override {
        ++writes;
        return base.SetValue(path, name, value);
    }
    TRegTree Snapshot() override {
        ++snapshots;
        return base.Snapshot();
    }
    bool CanWrite() override { return base.CanWrite(); }
    bool Apply(const TRegChanges& changes) override {
        ++writes;
        lastChanges = changes;
        return base.Apply(changes);
    }
    // singly decides whether the component asks the store entry by entry or takes one Snapshot, as
    // the two tests below show.
    bool AnswersSingly() override { return singly; }

    bool singly = false;
    TMemoryRegistryStore base;
    int snapshots = 0, singleReads = 0, writes = 0;
    TRegChanges lastChanges;
};

class TCountingStores : public IRegistryStores {
public:
    // Every root leads to the same counting store, so all counts land in one place.
    IRegistryStore* Store(HKEY) override { return &store; }
    TCountingStore store;
};

// Start-up reads the store once, however many entries there are; exit writes all entries
// in one transaction and reads nothing first, so no other program's save can fall between
// the Left and the Top.
TEST(IniOutTransactionTest, LoadReadsOnceAndSaveWritesOnce) {
    TCountingStores stores;
    IRegistryStores* previous = SetDefaultRegistryStores(&stores);
    TTestForm form;
    for (const std::string& entry : {kLeftEntry, kTopEntry, std::string("Label1;Caption;x;K;C;1;0")})
        form.IniOut1->Items()->Add(entry);
    // The value is put straight into the base tree, so seeding counts as neither a read nor a
    // write.
    stores.store.base.Tree().SetValue(stores.store.base.Tree().CreateKey(kKey), "Left",
                                      TRegValue::String("33"));
    form.IniOut1->LoadProperties();
    EXPECT_EQ(form.Left(), 33);
    EXPECT_EQ(form.Top(), 10);
    // One snapshot serves all three entries; the Top entry, which has no stored value, takes its
    // default.
    EXPECT_EQ(stores.store.snapshots, 1);
    EXPECT_EQ(stores.store.singleReads, 0);
    EXPECT_EQ(stores.store.writes, 0);

    stores.store.snapshots = stores.store.singleReads = stores.store.writes = 0;
    form.SetLeft(-4);
    form.IniOut1->SaveProperties();
    EXPECT_EQ(stores.store.snapshots, 0);
    EXPECT_EQ(stores.store.singleReads, 0);
    EXPECT_EQ(stores.store.writes, 1);
    ASSERT_EQ(stores.store.lastChanges.size(), 6u); // each entry opens (creates) its key, sets its value
    const TRegTree& tree = stores.store.base.Tree();
    EXPECT_EQ(*tree.FindValue(tree.FindKey(kKey), "Left"), TRegValue::String("-4"));
    EXPECT_EQ(*tree.FindValue(tree.FindKey(kKey), "Top"), TRegValue::String("10"));
    EXPECT_EQ(*tree.FindValue(tree.FindKey("K"), "C"), TRegValue::String("x"));

    // An entry whose key cannot exist is skipped; the others still go in one transaction.
    form.IniOut1->Items()->Add("Form1;Left;1;" + std::string(300, 'k') + ";L;1;0");
    form.SetLeft(7);
    stores.store.writes = 0;
    form.IniOut1->SaveProperties();
    EXPECT_EQ(stores.store.writes, 1);
    EXPECT_EQ(*tree.FindValue(tree.FindKey(kKey), "Left"), TRegValue::String("7"));
    SetDefaultRegistryStores(previous);
}

// A store that answers single questions cheaply (the real registry) is asked entry by
// entry and never read whole; saving is still one transaction.
TEST(IniOutTransactionTest, AStoreThatAnswersSinglyIsNeverReadWhole) {
    TCountingStores stores;
    stores.store.singly = true;
    IRegistryStores* previous = SetDefaultRegistryStores(&stores);
    TTestForm form;
    form.IniOut1->Items()->Add(kLeftEntry);
    form.IniOut1->Items()->Add(kTopEntry);
    stores.store.base.Tree().SetValue(stores.store.base.Tree().CreateKey(kKey), "Left",
                                      TRegValue::String("33"));
    form.IniOut1->LoadProperties();
    EXPECT_EQ(form.Left(), 33);
    EXPECT_EQ(form.Top(), 10); // no value: the entry's default
    EXPECT_EQ(stores.store.snapshots, 0);
    // The count is only required to be above zero, so any number of questions per entry passes.
    EXPECT_GT(stores.store.singleReads, 0);

    stores.store.snapshots = stores.store.writes = 0;
    form.SetTop(-4);
    form.IniOut1->SaveProperties();
    EXPECT_EQ(stores.store.snapshots, 0);
    EXPECT_EQ(stores.store.writes, 1);
    const TRegTree& tree = stores.store.base.Tree();
    EXPECT_EQ(*tree.FindValue(tree.FindKey(kKey), "Top"), TRegValue::String("-4"));
    SetDefaultRegistryStores(previous);
}

} // namespace
} // namespace kelvane
