// The free percentages the provider reports for each kind of resource, from the Linux
// pools that play the part of the old heaps:
// - GDI (kind 1): the display server's client slots.
// - User (kind 2): the user's room for processes and threads, the tightest of the
//   limits that apply.
// - System (kind 0): the lowest of User, GDI and the system-wide file table.
// A pool that cannot be read is left out; a kind with no pool at all, or an unknown
// kind, reports 0.
#pragma once

#include "providers/linux/DisplayClients.h"
#include "providers/linux/KernelPools.h"

#include <cstdint>

namespace kelvane::provider {

inline constexpr std::int32_t KindSystem = 0;
inline constexpr std::int32_t KindGDI = 1;
inline constexpr std::int32_t KindUser = 2;

class TResourceProvider {
public:
    TResourceProvider(TKernelPools& kernel, TDisplayClients& display) : kernel_(kernel), display_(display) {}
    std::int32_t FreePercent(std::int32_t kind);

private:
    TKernelPools& kernel_;
    TDisplayClients& display_;
};

} // namespace kelvane::provider
