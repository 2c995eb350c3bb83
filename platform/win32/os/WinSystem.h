// The real operating-system operations on Windows: libraries through LoadLibraryEx from
// the program's folder and System32 only, the memory figures from GlobalMemoryStatusEx.
#pragma once

#include "platform/os/SystemOperations.h"

namespace kelvane::win32 {

class TWinSystem : public ISystemOperations {
public:
    TModuleHandle LoadLibrary(const std::string& name) override;
    TProcAddress GetProcAddress(TModuleHandle module, const std::string& name) override;
    void FreeLibrary(TModuleHandle module) override;
    void GlobalMemoryStatus(TMemoryStatus& status) override;
};

} // namespace kelvane::win32
