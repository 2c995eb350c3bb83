#include "platform/registry/FileRegistryStores.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kelvane {

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string PasswordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return IsAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

} // namespace

std::string UserRegistryFolder(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome))
        return std::string(xdgConfigHome) + "/kelvane";
    if (IsAbsolute(home))
        return std::string(home) + "/.config/kelvane";
    return {};
}

std::string UserRegistryFolder() {
    const char* home = std::getenv("HOME");
    std::string fallback;
    if (!IsAbsolute(home)) {
        fallback = PasswordHome();
        home = fallback.c_str();
    }
    return UserRegistryFolder(std::getenv("XDG_CONFIG_HOME"), home);
}

TFileRegistryStores::TFileRegistryStores(std::string userFolder, std::string systemFolder)
    : userFolder_(std::move(userFolder)), systemFolder_(std::move(systemFolder)) {}

TFileRegistryStore* TFileRegistryStores::Store(HKEY root) {
    std::string_view name = RootKeyName(root);
    if (name.empty())
        return nullptr;
    auto& store = stores_[root];
    if (!store) {
        bool user = root == HKEY_CURRENT_USER;
        store = std::make_unique<TFileRegistryStore>(user ? userFolder_ : systemFolder_,
                                                     std::string(name), user ? rsUser : rsMachine);
    }
    return store.get();
}

} // namespace kelvane
