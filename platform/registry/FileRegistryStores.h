// The file stores of all root keys: the current user's root key in the user's own
// configuration folder, every other root key in one machine-wide folder.
#pragma once

#include "platform/registry/FileRegistryStore.h"

#include <map>
#include <memory>
#include <string>

namespace kelvane {

// The machine-wide folder: readable by every user, writable only by the administrator.
inline constexpr const char* SystemRegistryFolder = "/etc/kelvane";

// The user's folder: <xdgConfigHome>/kelvane when xdgConfigHome is an absolute path,
// otherwise <home>/.config/kelvane when home is; empty when neither is.
std::string UserRegistryFolder(const char* xdgConfigHome, const char* home);
// The same from $XDG_CONFIG_HOME and $HOME, falling back to the password database's
// home folder when $HOME is unusable.
std::string UserRegistryFolder();

class TFileRegistryStores : public IRegistryStores {
public:
    TFileRegistryStores(std::string userFolder, std::string systemFolder);

    // HKEY_CURRENT_USER lives in the user's folder, the other root keys in the system folder.
    TFileRegistryStore* Store(HKEY root) override;

private:
    std::string userFolder_;
    std::string systemFolder_;
    std::map<HKEY, std::unique_ptr<TFileRegistryStore>> stores_;
};

} // namespace kelvane
