/*
 * Chooses the stores TRegistry uses by default: the installed replacement while one is set,
 * otherwise the system stores.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/SystemRegistryStores.h"

namespace kelvane {

namespace {

IRegistryStores* replacement = nullptr;

} // namespace

IRegistryStores& DefaultRegistryStores() {
    if (replacement)
        return *replacement;
    // Built once, on the first call that finds no replacement.
    static const std::unique_ptr<IRegistryStores> system = MakeSystemRegistryStores();
    return *system;
}

IRegistryStores* SetDefaultRegistryStores(IRegistryStores* stores) {
    IRegistryStores* previous = replacement;
    replacement = stores;
    return previous;
}

} // namespace kelvane
