// The registry stores on Windows: the real registry, through RegCreateKeyEx,
// RegOpenKeyEx, RegQueryValueEx and RegSetValueEx. Texts are UTF-8 in the platform and
// UTF-16 in the registry; every other type is stored byte for byte.
//
// The registry has no transactions of several values, so Apply makes its changes one by
// one and, when one fails, undoes those it made (restores the values it replaced, deletes
// the keys it created): all or nothing, though another writer may see the middle.
#pragma once

#include "platform/registry/RegistryStore.h"

#include <map>
#include <memory>

namespace kelvane::win32 {

class TWinRegistryStore : public IRegistryStore {
public:
    explicit TWinRegistryStore(HKEY root) : root_(root) {}

    bool OpenKey(std::string_view path, TRegAccess access) override;
    bool CreateKey(std::string_view path) override;
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override;
    // Reads every key and value below the root (its whole subtree: costly on a full
    // registry, which is why AnswersSingly is true).
    TRegTree Snapshot() override;
    bool CanWrite() override;
    bool Apply(const TRegChanges& changes) override;
    bool AnswersSingly() override { return true; }

private:
    HKEY root_;
};

class TWinRegistryStores : public IRegistryStores {
public:
    // A store for every root key the system knows; nullptr for any other value.
    IRegistryStore* Store(HKEY root) override;

private:
    std::map<HKEY, std::unique_ptr<TWinRegistryStore>> stores_;
};

} // namespace kelvane::win32
