/*
 * TRegistry holds no handle, only the root, the open key's path and two flags; each call asks
 * stores_ for the root's store again and hands it the full path. Open resolves the path and
 * changes that state only when the store accepts it, Query serves every read, and WriteString
 * needs a key opened through OpenKey.
 */
#include "platform/registry/Registry.h"

namespace kelvane {

TRegistry::TRegistry() : TRegistry(DefaultRegistryStores()) {}

TRegistry::TRegistry(IRegistryStores& stores) : stores_(stores) {}

TRegistry::~TRegistry() {
    CloseKey();
}

void TRegistry::SetRootKey(HKEY root) {
    root_ = root;
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    return Open(key, canCreate, raReadWrite);
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    return Open(key, false, raRead);
}

bool TRegistry::Open(const std::string& key, bool canCreate, TRegAccess access) {
    // With "A" open, "B" gives "A\B", "\C" gives "C", and "" reopens "A".
    bool absolute = !key.empty() && key.front() == '\\';
    std::string sub = absolute ? key.substr(1) : key;
    std::string path = sub;
    if (!absolute && open_ && !path_.empty())
        path = sub.empty() ? path_ : path_ + '\\' + sub;

    IRegistryStore* store = stores_.Store(root_);
    if (!store)
        return false;
    // An empty path is opened rather than created, so OpenKey("", true) goes to the store's
    // OpenKey.
    bool ok = canCreate && !sub.empty() ? store->CreateKey(path) : store->OpenKey(path, access);
    if (ok) {
        open_ = true;
        writable_ = access == raReadWrite;
        path_ = std::move(path);
    }
    return ok;
}

void TRegistry::CloseKey() {
    open_ = false;
    writable_ = false;
    path_.clear();
}

std::optional<TRegValue> TRegistry::Query(const std::string& name) {
    IRegistryStore* store = open_ ? stores_.Store(root_) : nullptr;
    return store ? store->QueryValue(path_, name) : std::nullopt;
}

bool TRegistry::ValueExists(const std::string& name) {
    return Query(name).has_value();
}

int TRegistry::GetDataSize(const std::string& name) {
    auto value = Query(name);
    return value ? static_cast<int>(value->Data.size()) : -1;
}

TRegDataType TRegistry::GetDataType(const std::string& name) {
    auto value = Query(name);
    if (!value)
        return rdUnknown;
    switch (value->Type) {
    case REG_SZ:
        return rdString;
    case REG_EXPAND_SZ:
        return rdExpandString;
    case REG_DWORD:
        return rdInteger;
    case REG_BINARY:
        return rdBinary;
    default:
        return rdUnknown;
    }
}

std::string TRegistry::ReadString(const std::string& name) {
    // One query serves both the size check and the data, so they cannot disagree.
    auto value = Query(name);
    // Empty data gives "" before the type is checked, so an empty value of any type does not
    // throw.
    if (!value || value->Data.empty())
        return {};
    if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + name + "'");
    // find gives npos when there is no NUL, and substr then keeps all the data.
    return value->Data.substr(0, value->Data.find('\0'));
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // A key opened by OpenKeyReadOnly has writable_ false, so the write throws without reaching
    // the store.
    IRegistryStore* store = open_ && writable_ ? stores_.Store(root_) : nullptr;
    if (!store || !store->SetValue(path_, name, TRegValue::String(value)))
        throw ERegistryException("Failed to set data for '" + name + "'");
}

} // namespace kelvane
