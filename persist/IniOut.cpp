#include "persist/IniOut.h"

#include "persist/PropertyText.h"
#include "persist/TextFields.h"
#include "platform/Form.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/rtti/ClassTable.h"

#include <cctype>

namespace kelvane {

namespace {

// The fields of one entry.
struct TEntry {
    std::string ComponentName;
    std::string PropertyName;
    std::string DefaultText;
    std::string KeyPath;
    std::string ValueName;
    std::string RestoreOnly;

    explicit TEntry(std::string_view line)
        : ComponentName(ExtractField(line, 0, ';')), PropertyName(ExtractField(line, 1, ';')),
          DefaultText(ExtractField(line, 2, ';')), KeyPath(ExtractField(line, 3, ';')),
          ValueName(ExtractField(line, 4, ';')), RestoreOnly(ExtractField(line, 6, ';')) {}
};

// The component an entry names, and the published property of it; both null when either
// is missing.
struct TTarget {
    TComponent* Component = nullptr;
    const TPropInfo* Property = nullptr;
};

TTarget FindTarget(TForm& form, const TEntry& entry) {
    TTarget t;
    TComponent* c = entry.ComponentName == form.Name() ? &form : form.FindComponent(entry.ComponentName);
    const TClassInfo* cls = c ? ClassOf(*c) : nullptr;
    const TPropInfo* p = cls ? FindProperty(*cls, entry.PropertyName) : nullptr;
    if (c && p)
        t = {c, p};
    return t;
}

} // namespace

HKEY RootKeyOf(TRegRoots root) {
    switch (root) {
    case CLASSES_ROOT:
        return HKEY_CLASSES_ROOT;
    case LOCAL_MACHINE:
        return HKEY_LOCAL_MACHINE;
    case USERS:
        return HKEY_USERS;
    case PERFORMANCE_DATA:
        return HKEY_PERFORMANCE_DATA;
    case CURRENT_CONFIG:
        return HKEY_CURRENT_CONFIG;
    case DYN_DATA:
        return HKEY_DYN_DATA;
    default:
        return HKEY_CURRENT_USER;
    }
}

TIniOut::TIniOut(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<TStringList>()), registryRoot_(CURRENT_USER) {}

TIniOut::~TIniOut() = default;

void TIniOut::SetFileName(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t delimiter = name.find_last_of("\\:");
    const bool hasExtension =
        dot != std::string::npos && (delimiter == std::string::npos || dot > delimiter);
    std::string stored = (hasExtension ? name.substr(0, dot) : name) + ".INI";
    for (char& c : stored)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    fileName_ = stored;
}

void TIniOut::SetItems(TStrings* items) {
    if (!items)
        throw EPropertyError("Items needs a list");
    items_->Assign(*items);
}

bool TIniOut::EntryHasFields(std::string_view entry) {
    for (int index : {0, 1, 3, 4})
        if (!ExtractField(entry, index, ';').empty())
            return true;
    return false;
}

TForm& TIniOut::OwnerForm() const {
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form)
        throw EInvalidCast();
    return *form;
}

namespace {

// Runs action for every entry of items that has fields and names an existing component
// and property, each in its own guard: a failing entry never stops the later ones.
template <typename Action>
void ForEachEntry(const TStrings& items, TForm& form, bool storing, Action action) {
    for (int i = 0; i < items.Count(); ++i) {
        const std::string& line = items.Strings(i);
        if (!TIniOut::EntryHasFields(line))
            continue;
        const TEntry entry(line);
        if (storing && entry.RestoreOnly == "1")
            continue;
        const TTarget target = FindTarget(form, entry);
        if (!target.Component)
            continue;
        try {
            action(entry, target);
        } catch (...) {
            // This entry ends here; the next one still runs.
        }
    }
}

} // namespace

void TIniOut::LoadProperties() {
    TForm& form = OwnerForm();
    // The store is read once, however many entries there are.
    TRegistryBatch batch(DefaultRegistryStores());
    TRegistry registry(batch);
    registry.SetRootKey(RootKeyOf(registryRoot_));
    ForEachEntry(*items_, form, false, [&](const TEntry& entry, const TTarget& target) {
        registry.CloseKey();
        std::string text = entry.DefaultText;
        if (registry.OpenKey(entry.KeyPath, false) && registry.ValueExists(entry.ValueName))
            text = registry.ReadString(entry.ValueName);
        TextToProperty(*target.Component, target.Property, text, &form);
    });
}

void TIniOut::SaveProperties() {
    TForm& form = OwnerForm();
    // Every entry goes into one transaction: another program sees all of this save or
    // none of it, never a new Left beside an old Top.
    TRegistryBatch batch(DefaultRegistryStores());
    TRegistry registry(batch);
    registry.SetRootKey(RootKeyOf(registryRoot_));
    ForEachEntry(*items_, form, true, [&](const TEntry& entry, const TTarget& target) {
        registry.CloseKey();
        if (registry.OpenKey(entry.KeyPath, true))
            registry.WriteString(entry.ValueName, PropertyToText(*target.Component, target.Property));
    });
    // A store that refuses the whole (a lock held too long, a file that may not be
    // written) has said why; nothing is shown to the user.
    batch.Commit();
}

const TTypeInfo& TypeInfoFor(TTag<TRegRoots>) {
    static const TTypeInfo info =
        EnumTypeInfo("TRegRoots", {"CLASSES_ROOT", "CURRENT_USER", "LOCAL_MACHINE", "USERS",
                                   "PERFORMANCE_DATA", "CURRENT_CONFIG", "DYN_DATA"});
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TIniOut>) {
    using C = TIniOut;
    static const TClassInfo info{TClassTable<C, TComponent>("TIniOut")
                                     .Prop("FileName", &C::FileName, &C::SetFileName)
                                     .Prop("Items", &C::Items, &C::SetItems)
                                     .Prop("RegistryRoot", &C::RegistryRoot, &C::SetRegistryRoot)};
    return info;
}

namespace {

const bool registered = (ClassInfoFor(TTag<TIniOut>{}), true);

} // namespace

} // namespace kelvane
