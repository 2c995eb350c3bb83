// The GDI and USER handles in use in this process's session, summed over its processes
// with GetGuiResources, and the share of the session's handle tables still free.
#pragma once

#include <cstdint>
#include <optional>

namespace kelvane::rsrc32 {

// Each session's GDI and USER handle tables hold this many handles.
inline constexpr std::uint64_t kSessionHandleLimit = 65536;

struct THandleCounts {
    std::uint64_t Gdi = 0;
    std::uint64_t User = 0;
};

// The counts now; nothing when no process of the session could be asked.
std::optional<THandleCounts> SessionHandleCounts();

// The free percentage of a table of `limit` handles with `used` in use: rounded down,
// 0 when full or over.
std::int32_t FreePercent(std::uint64_t used, std::uint64_t limit);

} // namespace kelvane::rsrc32
