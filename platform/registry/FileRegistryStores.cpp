/*
 * Works out where the user's settings folder lies. It hands out one file store per known root key,
 * created on first request and kept for the life of the object.
 */
#include "platform/registry/FileRegistryStores.h"

#include "platform/os/UserConfigHome.h"

namespace kelvane {

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

} // namespace

// Example: xdgConfigHome "cfg" is relative and ignored, so home "/home/u" gives
// "/home/u/.config/kelvane".
std::string UserRegistryFolder(const char* xdgConfigHome, const char* home) {
    if (IsAbsolute(xdgConfigHome))
        return std::string(xdgConfigHome) + "/kelvane";
    if (IsAbsolute(home))
        return std::string(home) + "/.config/kelvane";
    return {};
}

std::string UserRegistryFolder() {
    const std::string config = UserConfigHome();
    return config.empty() ? std::string() : config + "/kelvane";
}

TFileRegistryStores::TFileRegistryStores(std::string userFolder, std::string systemFolder)
    : userFolder_(std::move(userFolder)), systemFolder_(std::move(systemFolder)) {}

TFileRegistryStore* TFileRegistryStores::Store(HKEY root) {
    std::string_view name = RootKeyName(root);
    if (name.empty())
        return nullptr;
    // HKEY_CURRENT_USER gets a private store in the user's folder; every other known root gets a
    // shared one in the system folder. stores_ keeps ownership of the returned pointer.
    auto& store = stores_[root];
    if (!store) {
        bool user = root == HKEY_CURRENT_USER;
        store = std::make_unique<TFileRegistryStore>(user ? userFolder_ : systemFolder_,
                                                     std::string(name), user ? rsUser : rsMachine);
    }
    return store.get();
}

} // namespace kelvane
