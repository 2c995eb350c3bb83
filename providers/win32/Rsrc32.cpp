// RSRC32.DLL's one entry: the free percentage of system (0), GDI (1) or user (2)
// resources. On Windows NT the old resource heaps are the session's GDI and USER handle
// tables; System is the lower of the two. Any other kind, or figures the system does
// not give, read 0.
#include "providers/win32/SessionHandles.h"

#include <algorithm>

using namespace kelvane::rsrc32;

extern "C" std::int32_t __stdcall FreeResources(std::int32_t kind) {
    if (kind < 0 || kind > 2)
        return 0;
    const std::optional<THandleCounts> counts = SessionHandleCounts();
    if (!counts)
        return 0;
    const std::int32_t gdi = FreePercent(counts->Gdi, kSessionHandleLimit);
    const std::int32_t user = FreePercent(counts->User, kSessionHandleLimit);
    return kind == 1 ? gdi : kind == 2 ? user : std::min(gdi, user);
}
