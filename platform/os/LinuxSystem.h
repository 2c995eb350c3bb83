// The real operating-system operations on Linux: shared objects through dlopen and the
// memory figures from /proc/meminfo.
#pragma once

#include "platform/os/PathFingerprint.h"
#include "platform/os/SystemOperations.h"

#include <chrono>
#include <string>
#include <vector>

namespace kelvane {

class TLinuxSystem : public ISystemOperations {
public:
    // Libraries are looked for in searchDirs, in order, then (when useSystemPath) by the
    // dynamic loader's own search (its cache and system folders), never the working
    // directory. meminfoPath is read afresh on every memory sample.
    TLinuxSystem(std::vector<std::string> searchDirs, bool useSystemPath,
                 std::string meminfoPath = "/proc/meminfo");
    ~TLinuxSystem() override;

    // The program's own library folders: beside the executable and ../lib/kelvane.
    static std::vector<std::string> ProgramLibraryDirs();

    TModuleHandle LoadLibrary(const std::string& name) override;
    TProcAddress GetProcAddress(TModuleHandle module, const std::string& name) override;
    void FreeLibrary(TModuleHandle module) override;
    void GlobalMemoryStatus(TMemoryStatus& status) override;

    // How often the dynamic loader was really asked; a repeated failed load costs only a
    // few stat calls while nothing where the library could appear has changed.
    std::size_t LoaderCalls() const { return loaderCalls_; }

private:
    TModuleHandle Load(const std::string& file);

    std::vector<std::string> searchDirs_;
    bool useSystemPath_;
    std::vector<std::string> watchedPaths_;
    std::string failedFile_;
    TPathFingerprint failedFingerprint_;
    std::chrono::steady_clock::time_point failedCheckedAt_{};
    std::size_t loaderCalls_ = 0;
    std::string meminfoPath_;
    int meminfoFd_ = -1;
};

// "RSRC32.DLL" -> "librsrc32.so"; empty when the name cannot be a plain file name.
std::string SharedObjectName(const std::string& windowsName);
// "_Name@4" -> "Name"; other names unchanged.
std::string UndecoratedEntryName(const std::string& entry);

} // namespace kelvane
