// The arithmetic of the provider's pools: a pool is a count of things in use against
// the most there may be, and its figure is the free share in whole percent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane::provider {

struct TPool {
    std::uint64_t Used = 0;
    std::uint64_t Limit = 0;
};

// 100 × (Limit − Used) / Limit, truncated toward zero. A pool at or over its limit, and
// a limit of 0 (nothing may be taken at all), is 0 % free.
std::int32_t FreePercent(const TPool& pool);

// A whole decimal number as the kernel writes it: digits only, surrounding white space
// allowed; nothing for an empty text, a sign, other characters or a value beyond 64 bits.
std::optional<std::uint64_t> ParseCount(std::string_view text);

// A cgroup limit: a count, or "max" for no limit (nothing).
struct TLimit {
    bool Unlimited = false;
    std::uint64_t Value = 0;
};
std::optional<TLimit> ParseLimit(std::string_view text);

// /proc/sys/fs/file-nr: "allocated unused max"; the handles in use against the most
// the system hands out. Nothing unless all three fields are counts.
std::optional<TPool> ParseFileNr(std::string_view text);

// /proc/loadavg's fourth field "running/total": the threads of the whole system.
std::optional<std::uint64_t> ParseThreadCount(std::string_view loadavg);

// The display server's client limit from a connection's resource-id mask: each client
// gets 2^popcount(mask) ids out of 2^29, so 2^(29 − popcount(mask)) clients fit.
// Nothing for a mask of no bits or more than 29.
std::optional<std::uint64_t> ClientLimit(std::uint32_t resourceIdMask);

} // namespace kelvane::provider
