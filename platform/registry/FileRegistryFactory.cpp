#include "platform/registry/FileRegistryStores.h"
#include "platform/registry/SystemRegistryStores.h"

namespace kelvane {

std::unique_ptr<IRegistryStores> MakeSystemRegistryStores() {
    // The folders are resolved once: they do not move while the program runs.
    return std::make_unique<TFileRegistryStores>(UserRegistryFolder(), SystemRegistryFolder);
}

} // namespace kelvane
