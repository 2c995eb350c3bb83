// The real operating-system operations on Linux: shared objects through dlopen and the
// memory figures from /proc/meminfo.
#pragma once

#include "platform/os/DynamicLoader.h"
#include "platform/os/LibraryPlacesWatch.h"
#include "platform/os/SystemOperations.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

class TLinuxSystem : public ISystemOperations {
public:
    // Libraries are looked for in searchDirs, in order, then (when useSystemPath) in the
    // folders of LD_LIBRARY_PATH and by the dynamic loader's own search (its cache and
    // system folders), never the working directory. A library is loaded only when its
    // file and folders pass UntrustedLibraryReason; one that does not is skipped with
    // one line on standard error. meminfoPath is read afresh on every memory sample.
    TLinuxSystem(std::vector<std::string> searchDirs, bool useSystemPath,
                 std::string meminfoPath = "/proc/meminfo",
                 IDynamicLoader& loader = RealDynamicLoader());
    ~TLinuxSystem() override;

    // The program's own library folders: beside the executable and ../lib/kelvane.
    static std::vector<std::string> ProgramLibraryDirs();

    TModuleHandle LoadLibrary(const std::string& name) override;
    TProcAddress GetProcAddress(TModuleHandle module, const std::string& name) override;
    void FreeLibrary(TModuleHandle module) override;
    void GlobalMemoryStatus(TMemoryStatus& status) override;

    // The watch over the places a library can come from: present while a load has
    // failed and not yet succeeded.
    const TLibraryPlacesWatch* PlacesWatch() const { return watch_.get(); }

private:
    TModuleHandle Load(const std::string& file);
    bool Trusted(const std::string& path);

    std::vector<std::string> searchDirs_;
    bool useSystemPath_;
    std::vector<std::string> libraryPathDirs_; // LD_LIBRARY_PATH, absolute folders only
    std::vector<TWatchedPlace> places_;
    IDynamicLoader& loader_;
    std::unique_ptr<TLibraryPlacesWatch> watch_;
    // Names whose load failed, as asked, with the watch's generation at the time.
    std::map<std::string, std::uint64_t> failed_;
    std::set<std::string> refused_; // told on standard error already
    std::string meminfoPath_;
    int meminfoFd_ = -1;
};

// "RSRC32.DLL" -> "librsrc32.so"; empty when the name cannot be a plain file name.
std::string SharedObjectName(const std::string& windowsName);
// "_Name@4" -> "Name"; other names unchanged.
std::string UndecoratedEntryName(const std::string& entry);

} // namespace kelvane
