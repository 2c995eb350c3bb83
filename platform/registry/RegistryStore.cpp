#include "platform/registry/RegistryStore.h"

#include "platform/registry/FileRegistryStores.h"

namespace kelvane {

namespace {

IRegistryStores* replacement = nullptr;

} // namespace

IRegistryStores& DefaultRegistryStores() {
    if (replacement)
        return *replacement;
    // Resolved once, on first use: the folders do not move while the program runs.
    static TFileRegistryStores files(UserRegistryFolder(), SystemRegistryFolder);
    return files;
}

IRegistryStores* SetDefaultRegistryStores(IRegistryStores* stores) {
    IRegistryStores* previous = replacement;
    replacement = stores;
    return previous;
}

} // namespace kelvane
