// TIniOut: keeps chosen published properties of its form and of the form's components in
// the registry as text. Each line of Items is one entry:
//
//     ComponentName;PropertyName;DefaultText;KeyPath;ValueName;Reserved;RestoreOnly
//
// ComponentName is the form's own Name (exact) or the name of a component the form owns
// (any case); PropertyName any published property of it (any case). LoadProperties sets
// each from the string value ValueName of the key KeyPath below the root key, or from
// DefaultText when the key or the value is missing; SaveProperties writes each current
// value, creating the key, unless RestoreOnly is "1". Fields are trimmed; none can hold
// a ";". Every entry runs in its own guard: a failure ends that entry only, silently.
// LoadProperties reads the store once; SaveProperties writes all entries in one
// transaction, so concurrent saves never mix their halves.
#pragma once

#include "platform/Component.h"
#include "platform/Strings.h"
#include "platform/registry/RegistryTypes.h"
#include "platform/rtti/PlatformClasses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelvane {

class TForm;

enum TRegRoots : std::uint8_t {
    CLASSES_ROOT,
    CURRENT_USER,
    LOCAL_MACHINE,
    USERS,
    PERFORMANCE_DATA,
    CURRENT_CONFIG,
    DYN_DATA
};

// The root key a TRegRoots value selects; HKEY_CURRENT_USER for a value outside the type.
HKEY RootKeyOf(TRegRoots root);

class TIniOut : public TComponent {
public:
    explicit TIniOut(TComponent* owner);
    ~TIniOut() override;
    std::string ClassName() const override { return "TIniOut"; }

    // Stored with its extension (from the last "." after the last "\" and ":") replaced
    // by ".INI", or ".INI" appended, then in ASCII upper case. Nothing else reads it.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name);

    // The entries. Writing copies the lines of the given list.
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* items);

    TRegRoots RegistryRoot() const { return registryRoot_; }
    void SetRegistryRoot(TRegRoots root) { registryRoot_ = root; }

    // Restore every entry, and store every entry that is not restore-only. Both raise
    // EInvalidCast, before touching any entry, when the owner is not a form.
    void LoadProperties();
    void SaveProperties();

    // Whether any of the fields 0, 1, 3 and 4 of the entry holds more than blanks.
    static bool EntryHasFields(std::string_view entry);

private:
    TForm& OwnerForm() const;

    std::string fileName_;
    std::unique_ptr<TStringList> items_;
    TRegRoots registryRoot_;
};

const TTypeInfo& TypeInfoFor(TTag<TRegRoots>);
const TClassInfo& ClassInfoFor(TTag<TIniOut>);

} // namespace kelvane
