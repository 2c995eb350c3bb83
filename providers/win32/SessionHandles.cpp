/*
 * Sums the GDI and USER handle counts of each process in the caller's session that can be opened,
 * walking a process snapshot. It also turns a count into the free percentage of a fixed table
 * size.
 */
#include "providers/win32/SessionHandles.h"

#include "platform/win32/WinApi.h"

#include <tlhelp32.h>

namespace kelvane::rsrc32 {

std::optional<THandleCounts> SessionHandleCounts() {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session))
        return std::nullopt;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return std::nullopt;
    THandleCounts counts;
    bool asked = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        DWORD processSession = 0;
        // Processes of other sessions, and those whose session cannot be read, are skipped.
        if (!ProcessIdToSessionId(entry.th32ProcessID, &processSession) || processSession != session)
            continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        // Processes that refuse the limited query right are left out of the sums.
        if (!process)
            continue;
        counts.Gdi += GetGuiResources(process, GR_GDIOBJECTS);
        counts.User += GetGuiResources(process, GR_USEROBJECTS);
        asked = true;
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    // A desktop session always has handles in use: none at all means the system does
    // not count them.
    if (!asked || (counts.Gdi == 0 && counts.User == 0))
        return std::nullopt;
    return counts;
}

std::int32_t FreePercent(std::uint64_t used, std::uint64_t limit) {
    if (limit == 0 || used >= limit)
        return 0;
    // For 16384 used of 65536: 49152 × 100 / 65536 = 75.
    return static_cast<std::int32_t>((limit - used) * 100 / limit);
}

} // namespace kelvane::rsrc32
