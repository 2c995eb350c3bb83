#include "platform/os/MemInfo.h"

#include "platform/TickPath.h"

#include <limits>

namespace kelvane {

namespace {

// The number at the start of text after blanks, or false when there is none or it
// does not fit.
KELVANE_TICK_PATH bool ReadNumber(std::string_view text, std::uint64_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return false;
    std::uint64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

} // namespace

KELVANE_TICK_PATH TMemInfo ParseMemInfo(std::string_view text) {
    // Read twice a second: one look at each line's name, and no reading past the last
    // figure wanted (the swap lines come about a third of the way down).
    TMemInfo info;
    std::uint64_t memFree = 0;
    bool haveAvailable = false;
    unsigned seen = 0; // one bit per name below
    constexpr unsigned kAll = 0x1F;
    while (!text.empty() && seen != kAll) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, colon), rest = line.substr(colon + 1);
        std::uint64_t* target = nullptr;
        unsigned bit = 0;
        if (name == "MemTotal")
            target = &info.MemTotalKB, bit = 1;
        else if (name == "MemFree")
            target = &memFree, bit = 2;
        else if (name == "MemAvailable")
            target = &info.MemAvailableKB, bit = 4;
        else if (name == "SwapTotal")
            target = &info.SwapTotalKB, bit = 8;
        else if (name == "SwapFree")
            target = &info.SwapFreeKB, bit = 16;
        if (!target)
            continue;
        seen |= bit;
        if (ReadNumber(rest, *target) && bit == 4)
            haveAvailable = true;
    }
    if (!haveAvailable)
        info.MemAvailableKB = memFree;
    return info;
}

} // namespace kelvane
