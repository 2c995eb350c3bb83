#include "platform/win32/os/WinRegistryStore.h"

#include "platform/registry/SystemRegistryStores.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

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

// An open key, closed when it goes.
class TKey {
public:
    TKey(HKEY root, std::string_view path, REGSAM access) {
        if (!Valid(path) ||
            RegOpenKeyExW(NativeRoot(root), Wide(path).c_str(), 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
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
        TRegValue value;
        value.Type = type;
        if (IsText(type))
            value.Data = Utf8(std::wstring_view(reinterpret_cast<const wchar_t*>(bytes.data()), size / 2));
        else
            value.Data = std::move(bytes);
        return value;
    }
    return std::nullopt;
}

bool TWinRegistryStore::SetValue(std::string_view path, std::string_view name, const TRegValue& value) {
    if (!Valid(name))
        return false;
    TKey key(root_, path, KEY_SET_VALUE);
    if (!key.Get())
        return false;
    std::string bytes = value.Data;
    if (IsText(value.Type)) {
        const std::wstring wide = Wide(value.Data);
        bytes.assign(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    }
    return RegSetValueExW(key.Get(), Wide(name).c_str(), 0, value.Type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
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
