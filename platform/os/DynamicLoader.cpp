/*
 * Implements IDynamicLoader directly over dlopen, dlsym, dlclose and dlinfo, with one
 * function-static instance returned by RealDynamicLoader.
 */
#include "platform/os/DynamicLoader.h"

#include <dlfcn.h>
#include <link.h>

namespace kelvane {

namespace {

class TDlLoader : public IDynamicLoader {
public:
    void* Open(const std::string& pathOrName) override {
        // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps
        // the library's symbols from later loads.
        return ::dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    void* Symbol(void* handle, const std::string& name) override {
        return ::dlsym(handle, name.c_str());
    }
    void Close(void* handle) override { ::dlclose(handle); }
    std::string PathOf(void* handle) override {
        link_map* map = nullptr;
        // A failed dlinfo or a map without a name gives an empty path.
        if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
            return {};
        return map->l_name;
    }
};

} // namespace

IDynamicLoader& RealDynamicLoader() {
    static TDlLoader loader;
    return loader;
}

} // namespace kelvane
