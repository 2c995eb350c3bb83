#include "platform/os/MemInfo.h"

#include <limits>

namespace kelvane {

namespace {

// The number after "name:" at the start of a line, or false when absent.
bool ReadField(std::string_view line, std::string_view name, std::uint64_t& value) {
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ':')
        return false;
    std::size_t i = name.size() + 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i == line.size() || line[i] < '0' || line[i] > '9')
        return false;
    std::uint64_t v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        unsigned digit = static_cast<unsigned>(line[i] - '0');
        if (v > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = v;
    return true;
}

} // namespace

TMemInfo ParseMemInfo(std::string_view text) {
    TMemInfo info;
    std::uint64_t memFree = 0;
    bool haveAvailable = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (ReadField(line, "MemAvailable", info.MemAvailableKB))
            haveAvailable = true;
        else if (!ReadField(line, "MemTotal", info.MemTotalKB) &&
                 !ReadField(line, "MemFree", memFree) &&
                 !ReadField(line, "SwapTotal", info.SwapTotalKB))
            ReadField(line, "SwapFree", info.SwapFreeKB);
    }
    if (!haveAvailable)
        info.MemAvailableKB = memFree;
    return info;
}

} // namespace kelvane
