/*
 * Gathers the pools that bound the asked kind and reports the lowest free share among them. An
 * unknown kind gathers none and so reads 0.
 */
#include "providers/linux/ResourceProvider.h"

#include <algorithm>
#include <vector>

namespace kelvane::provider {

namespace {

// The lowest free share among the pools; 0 when there is none.
std::int32_t Tightest(const std::vector<TPool>& pools) {
    if (pools.empty())
        return 0;
    // Starting at 100 loses nothing, because FreePercent never returns more than 100.
    std::int32_t lowest = 100;
    for (const TPool& pool : pools)
        lowest = std::min(lowest, provider::FreePercent(pool));
    return lowest;
}

} // namespace

std::int32_t TResourceProvider::FreePercent(std::int32_t kind) {
    std::vector<TPool> pools;
    if (kind == KindSystem || kind == KindUser)
        pools = kernel_.TaskPools();
    if (kind == KindSystem)
        if (const std::optional<TPool> files = kernel_.FileTable())
            pools.push_back(*files);
    if (kind == KindSystem || kind == KindGDI)
        if (const std::optional<TPool> clients = display_.Clients())
            pools.push_back(*clients);
    return Tightest(pools);
}

} // namespace kelvane::provider
