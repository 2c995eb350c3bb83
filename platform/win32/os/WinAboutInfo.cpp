// The About box's system figures on Windows: the physical memory and the page file from
// GlobalMemoryStatusEx, the system's version as the kernel reports it (RtlGetVersion,
// which, unlike GetVersionEx, is not capped by the program's manifest).
#include "platform/AboutDlg.h"
#include "platform/win32/WinApi.h"

namespace kelvane {

namespace {

using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);

std::string SystemVersion() {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof v;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion = ntdll ? reinterpret_cast<TRtlGetVersion>(
                                     reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
    if (!rtlGetVersion || rtlGetVersion(&v) != 0)
        return {};
    return "Windows " + std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion) + " (build " +
           std::to_string(v.dwBuildNumber) + ")";
}

} // namespace

TAboutSystemInfo ReadAboutSystemInfo() {
    TAboutSystemInfo info;
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    if (GlobalMemoryStatusEx(&m)) {
        info.Memory.MemTotalKB = m.ullTotalPhys / 1024;
        info.Memory.MemAvailableKB = m.ullAvailPhys / 1024;
        // The page file's own share of the commit limit.
        if (m.ullTotalPageFile > m.ullTotalPhys) {
            info.Memory.SwapTotalKB = (m.ullTotalPageFile - m.ullTotalPhys) / 1024;
            const std::uint64_t availPhys = m.ullAvailPhys;
            info.Memory.SwapFreeKB = m.ullAvailPageFile > availPhys ? (m.ullAvailPageFile - availPhys) / 1024 : 0;
            info.Memory.SwapFreeKB = std::min(info.Memory.SwapFreeKB, info.Memory.SwapTotalKB);
        }
    }
    info.Kernel = SystemVersion();
    info.Desktop = "Windows Explorer";
    return info;
}

} // namespace kelvane
