// Registry stores held in memory: for tests, and as the plainest model of a store.
#pragma once

#include "platform/registry/RegTree.h"
#include "platform/registry/RegistryStore.h"

#include <map>
#include <memory>

namespace kelvane {

class TMemoryRegistryStore : public IRegistryStore {
public:
    bool OpenKey(std::string_view path, TRegAccess access) override;
    bool CreateKey(std::string_view path) override;
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override;
    TRegTree Snapshot() override { return tree_; }
    bool CanWrite() override { return !readOnly_; }
    bool Apply(const TRegChanges& changes) override;

    // A read-only store behaves as a root the process may read but not write.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The content, to inspect or to fill directly (also while read-only).
    TRegTree& Tree() { return tree_; }

private:
    TRegTree tree_;
    bool readOnly_ = false;
};

// One in-memory store per known root key, created on first use.
class TMemoryRegistryStores : public IRegistryStores {
public:
    TMemoryRegistryStore* Store(HKEY root) override;

private:
    std::map<HKEY, std::unique_ptr<TMemoryRegistryStore>> stores_;
};

} // namespace kelvane
