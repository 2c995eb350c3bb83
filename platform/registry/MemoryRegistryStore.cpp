/*
 * Implements the store interface over a TRegTree held in memory. A read-only flag blocks every
 * change but leaves reading alone.
 */
#include "platform/registry/MemoryRegistryStore.h"

namespace kelvane {

bool TMemoryRegistryStore::OpenKey(std::string_view path, TRegAccess access) {
    return (access == raRead || !readOnly_) && tree_.KeyExists(path);
}

bool TMemoryRegistryStore::CreateKey(std::string_view path) {
    return !readOnly_ && tree_.CreateKey(path) != TRegTree::NoKey;
}

std::optional<TRegValue> TMemoryRegistryStore::QueryValue(std::string_view path,
                                                          std::string_view name) {
    const TRegValue* value = tree_.FindValue(tree_.FindKey(path), name);
    return value ? std::optional<TRegValue>(*value) : std::nullopt;
}

bool TMemoryRegistryStore::SetValue(std::string_view path, std::string_view name,
                                    const TRegValue& value) {
    return !readOnly_ && tree_.SetValue(tree_.FindKey(path), name, value);
}

bool TMemoryRegistryStore::Apply(const TRegChanges& changes) {
    if (readOnly_)
        return false;
    // The changes are applied to a copy that is kept only if all of them succeed, so a failing
    // change leaves the store as it was.
    TRegTree tree = tree_;
    for (const TRegChange& change : changes) {
        bool ok = change.SetsValue
                      ? tree.SetValue(tree.FindKey(change.Path), change.Name, change.Value)
                      : tree.CreateKey(change.Path) != TRegTree::NoKey;
        if (!ok)
            return false;
    }
    tree_ = std::move(tree);
    return true;
}

TMemoryRegistryStore* TMemoryRegistryStores::Store(HKEY root) {
    // Unknown roots get no store. A known root gets an empty store on first request, and later
    // requests return that same store.
    if (RootKeyName(root).empty())
        return nullptr;
    auto& store = stores_[root];
    if (!store)
        store = std::make_unique<TMemoryRegistryStore>();
    return store.get();
}

} // namespace kelvane
