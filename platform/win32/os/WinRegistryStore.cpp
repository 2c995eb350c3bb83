#include "platform/win32/os/WinRegistryStore.h"

#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace win32 {

namespace {

// The system's handle of a root key: its number, sign-extended as the system's own
// constants are.
::HKEY NativeRoot(HKEY root) {
    return reinterpret_cast<::HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

bool IsText(std::uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

bool Valid(std::string_view s) { return s.find('\0') == std::string_view::npos; }

// A value as the platform holds it, from the bytes the registry gave.
TRegValue FromNative(DWORD type, std::string bytes) {
    TRegValue value;
    value.Type = type;
    if (IsText(type))
        value.Data = Utf8(std::wstring_view(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2));
    else
        value.Data = std::move(bytes);
    return value;
}

// The bytes the registry stores for a value.
std::string ToNative(const TRegValue& value) {
    if (!IsText(value.Type))
        return value.Data;
    const std::wstring wide = Wide(value.Data);
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

// An open key, closed when it goes.
class TKey {
public:
    TKey(::HKEY parent, std::string_view path, REGSAM access) {
        if (!Valid(path) || RegOpenKeyExW(parent, Wide(path).c_str(), 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    TKey(HKEY root, std::string_view path, REGSAM access) : TKey(NativeRoot(root), path, access) {}
    ~TKey() {
        if (key_)
            RegCloseKey(key_);
    }
    TKey(const TKey&) = delete;
    TKey& operator=(const TKey&) = delete;
    ::HKEY Get() const { return key_; }

private:
    ::HKEY key_ = nullptr;
};

// Every value and subkey of an open key into the tree under id, to the tree's depth limit.
// Names the tree cannot hold (control characters, over-long) are left out.
void ReadKey(::HKEY key, TRegTree& tree, TRegTree::TKeyId id, const std::string& path, std::size_t depth) {
    DWORD subKeys = 0, maxSubKeyLength = 0, values = 0, maxNameLength = 0, maxDataSize = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLength, nullptr, &values,
                         &maxNameLength, &maxDataSize, nullptr, nullptr) != ERROR_SUCCESS)
        return;
    std::vector<wchar_t> name(std::max(maxNameLength, maxSubKeyLength) + 1);
    std::string data(maxDataSize, '\0');
    for (DWORD i = 0; i < values; ++i) {
        DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &size) != ERROR_SUCCESS)
            continue; // grown or gone since the count: the next snapshot has it
        tree.SetValue(id, Utf8(std::wstring_view(name.data(), nameLength)), FromNative(type, data.substr(0, size)));
    }
    if (depth >= TRegTree::MaxKeyDepth)
        return;
    for (DWORD i = 0; i < subKeys; ++i) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (RegEnumKeyExW(key, i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        const std::string child = Utf8(std::wstring_view(name.data(), nameLength));
        const std::string childPath = path.empty() ? child : path + "\\" + child;
        const TRegTree::TKeyId childId = tree.CreateKey(childPath);
        TKey open(key, child, KEY_READ);
        if (childId != TRegTree::NoKey && open.Get())
            ReadKey(open.Get(), tree, childId, childPath, depth + 1);
    }
}

// The first level of path that does not exist yet (what creating path adds), or
// nothing when the whole path exists.
std::optional<std::string> FirstMissingLevel(HKEY root, std::string_view path) {
    for (std::size_t end = 0; end != std::string_view::npos;) {
        end = path.find('\\', end + 1);
        const std::string_view prefix = path.substr(0, end);
        if (!TKey(root, prefix, KEY_READ).Get())
            return std::string(prefix);
    }
    return std::nullopt;
}

} // namespace

bool TWinRegistryStore::OpenKey(std::string_view path, TRegAccess access) {
    return TKey(root_, path, access == raRead ? KEY_READ : KEY_READ | KEY_WRITE).Get() != nullptr;
}

bool TWinRegistryStore::CreateKey(std::string_view path) {
    if (!Valid(path))
        return false;
    ::HKEY key = nullptr;
    if (RegCreateKeyExW(NativeRoot(root_), Wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<TRegValue> TWinRegistryStore::QueryValue(std::string_view path, std::string_view name) {
    if (!Valid(name))
        return std::nullopt;
    TKey key(root_, path, KEY_QUERY_VALUE);
    if (!key.Get())
        return std::nullopt;
    const std::wstring wideName = Wide(name);
    // The value may grow between asking for its size and reading it: ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0, size = 0;
        if (RegQueryValueExW(key.Get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::string bytes(size, '\0');
        const LONG result = RegQueryValueExW(key.Get(), wideName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(bytes.data()), &size);
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        bytes.resize(size);
        return FromNative(type, std::move(bytes));
    }
    return std::nullopt;
}

bool TWinRegistryStore::SetValue(std::string_view path, std::string_view name, const TRegValue& value) {
    if (!Valid(name))
        return false;
    TKey key(root_, path, KEY_SET_VALUE);
    if (!key.Get())
        return false;
    const std::string bytes = ToNative(value);
    return RegSetValueExW(key.Get(), Wide(name).c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

TRegTree TWinRegistryStore::Snapshot() {
    TRegTree tree;
    if (TKey key(root_, "", KEY_READ); key.Get())
        ReadKey(key.Get(), tree, TRegTree::RootKeyId, "", 0);
    return tree;
}

bool TWinRegistryStore::CanWrite() { return TKey(root_, "", KEY_CREATE_SUB_KEY | KEY_SET_VALUE).Get() != nullptr; }

bool TWinRegistryStore::Apply(const TRegChanges& changes) {
    for (const TRegChange& change : changes)
        if (!TRegTree::ValidKeyPath(change.Path) || (change.SetsValue && !TRegTree::ValidValueName(change.Name)))
            return false;
    // How to take back each change made so far: a key to delete with all below it, or
    // a value to put back as it was (or to delete when it was not there).
    struct TUndo {
        std::string Path;
        bool IsKey;
        std::string Name;
        std::optional<TRegValue> Previous;
    };
    std::vector<TUndo> undo;
    auto rollBack = [&] {
        for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
            if (u->IsKey) {
                RegDeleteTreeW(NativeRoot(root_), Wide(u->Path).c_str());
            } else if (u->Previous) {
                SetValue(u->Path, u->Name, *u->Previous);
            } else if (TKey key(root_, u->Path, KEY_SET_VALUE); key.Get()) {
                RegDeleteValueW(key.Get(), Wide(u->Name).c_str());
            }
        }
        return false;
    };
    for (const TRegChange& change : changes) {
        if (change.SetsValue) {
            std::optional<TRegValue> previous = QueryValue(change.Path, change.Name);
            if (!SetValue(change.Path, change.Name, change.Value))
                return rollBack();
            undo.push_back(TUndo{change.Path, false, change.Name, std::move(previous)});
        } else {
            std::optional<std::string> added = FirstMissingLevel(root_, change.Path);
            if (!CreateKey(change.Path))
                return rollBack();
            if (added)
                undo.push_back(TUndo{*added, true, {}, std::nullopt});
        }
    }
    return true;
}

IRegistryStore* TWinRegistryStores::Store(HKEY root) {
    if (RootKeyName(root).empty())
        return nullptr;
    auto& store = stores_[root];
    if (!store)
        store = std::make_unique<TWinRegistryStore>(root);
    return store.get();
}

} // namespace win32

std::unique_ptr<IRegistryStores> MakeSystemRegistryStores() { return std::make_unique<win32::TWinRegistryStores>(); }

} // namespace kelvane
