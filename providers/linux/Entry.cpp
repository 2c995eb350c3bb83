// The library's one export, the entry the program looks up: the free percentage of a
// kind of resource (0 system, 1 GDI, 2 user), 0 when it cannot be had.
#include "providers/linux/ResourceProvider.h"

#include <cstdint>

namespace {

using namespace kelvane::provider;

// The process's provider, made at the first call and released when the library is.
struct TProcessProvider {
    TKernelPools kernel{SystemRoots()};
    TDisplayClients display{MakeDisplayConnection()};
    TResourceProvider provider{kernel, display};
};

} // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t MyGetFreeSystemResources32(std::int32_t kind) noexcept {
    try {
        static TProcessProvider process;
        return process.provider.FreePercent(kind);
    } catch (...) {
        // Out of memory while building a path or a list: no figure this time.
        return 0;
    }
}
