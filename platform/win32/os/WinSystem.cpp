#include "platform/win32/os/WinSystem.h"

#include "platform/os/SystemFactory.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace kelvane {

namespace win32 {

namespace {

// "_Name@4" -> "Name"; other names unchanged.
std::string Undecorated(const std::string& entry) {
    const std::size_t at = entry.rfind('@');
    if (entry.size() < 2 || entry[0] != '_' || at == std::string::npos || at < 2)
        return entry;
    return entry.substr(1, at - 1);
}

HMODULE LoadFrom(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return nullptr;
    // A full path: the library itself never comes from the working directory.
    return LoadLibraryExW((folder + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

std::wstring SystemFolder() {
    wchar_t buffer[MAX_PATH];
    const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) + L"\\" : std::wstring();
}

} // namespace

TModuleHandle TWinSystem::LoadLibrary(const std::string& name) {
    // A plain file name only: a path could point anywhere, the working directory too.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos)
        return nullptr;
    const std::wstring wide = Wide(name);
    // The program's folder and System32, and nothing else, for the library and whatever
    // it loads in turn.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryExW(wide.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Systems without those search flags refuse them: load by full path instead.
    if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
        module = LoadFrom(ProgramFolder(), wide);
        if (!module)
            module = LoadFrom(SystemFolder(), wide);
    }
    SetErrorMode(oldMode);
    return reinterpret_cast<TModuleHandle>(module);
}

TProcAddress TWinSystem::GetProcAddress(TModuleHandle module, const std::string& name) {
    if (!module)
        return nullptr;
    HMODULE m = static_cast<HMODULE>(module);
    // The name as exported, then without its stdcall decoration (a library built with
    // undecorated exports).
    FARPROC entry = ::GetProcAddress(m, name.c_str());
    if (!entry)
        entry = ::GetProcAddress(m, Undecorated(name).c_str());
    return reinterpret_cast<TProcAddress>(entry);
}

void TWinSystem::FreeLibrary(TModuleHandle module) {
    if (module)
        ::FreeLibrary(static_cast<HMODULE>(module));
}

void TWinSystem::GlobalMemoryStatus(TMemoryStatus& status) {
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    if (!GlobalMemoryStatusEx(&m)) {
        status = {};
        return;
    }
    // The commit limit and what is left of it: RAM plus the page file.
    status.TotalPageFile = m.ullTotalPageFile;
    status.AvailPageFile = m.ullAvailPageFile;
}

} // namespace win32

std::unique_ptr<ISystemOperations> MakeSystemOperations() { return std::make_unique<win32::TWinSystem>(); }

} // namespace kelvane
