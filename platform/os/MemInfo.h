// Parsing the kernel's memory figures (the text of /proc/meminfo).
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvane {

struct TMemInfo {
    std::uint64_t MemTotalKB = 0;
    std::uint64_t MemAvailableKB = 0;
    std::uint64_t SwapTotalKB = 0;
    std::uint64_t SwapFreeKB = 0;
};

// Reads the four figures from lines "Name:   <number> kB". A line that is missing or
// malformed leaves its figure at 0; kernels without MemAvailable give MemFree instead.
TMemInfo ParseMemInfo(std::string_view text);

} // namespace kelvane
