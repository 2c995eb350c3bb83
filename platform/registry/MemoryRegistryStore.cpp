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

TMemoryRegistryStore* TMemoryRegistryStores::Store(HKEY root) {
    if (RootKeyName(root).empty())
        return nullptr;
    auto& store = stores_[root];
    if (!store)
        store = std::make_unique<TMemoryRegistryStore>();
    return store.get();
}

} // namespace kelvane
