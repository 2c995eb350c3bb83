#include "platform/os/LinuxSystem.h"

#include "platform/os/MemInfo.h"
#include "platform/os/TrustedPath.h"
#include "platform/TickPath.h"

#include <cctype>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kelvane {

std::string SharedObjectName(const std::string& windowsName) {
    std::string base;
    for (char c : windowsName)
        base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".dll") == 0)
        base.resize(base.size() - 4);
    if (base.empty() || base.find('/') != std::string::npos || base == "." || base == "..")
        return {};
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on chained operator+.
    std::string file = "lib";
    file.append(base).append(".so");
    return file;
}

std::string UndecoratedEntryName(const std::string& entry) {
    std::size_t at = entry.rfind('@');
    if (entry.size() < 2 || entry[0] != '_' || at == std::string::npos || at < 2 ||
        at + 1 == entry.size())
        return entry;
    for (std::size_t i = at + 1; i < entry.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(entry[i])))
            return entry;
    return entry.substr(1, at - 1);
}

TLinuxSystem::TLinuxSystem(std::vector<std::string> searchDirs, bool useSystemPath,
                           std::string meminfoPath, IDynamicLoader& loader)
    : searchDirs_(std::move(searchDirs)), useSystemPath_(useSystemPath), loader_(loader),
      meminfoPath_(std::move(meminfoPath)) {
    // Relative folders would depend on the working directory: never searched.
    std::erase_if(searchDirs_, [](const std::string& dir) { return dir.empty() || dir[0] != '/'; });
    for (const std::string& dir : searchDirs_)
        places_.push_back({dir, true});
    if (!useSystemPath_)
        return;
    if (const char* env = std::getenv("LD_LIBRARY_PATH")) {
        const std::string list = env;
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            std::string dir = list.substr(start, end - start);
            if (!dir.empty() && dir[0] == '/') {
                libraryPathDirs_.push_back(dir);
                places_.push_back({dir, true});
            }
            start = end + 1;
        }
    }
    // Where the loader's own search looks: its cache and configuration, and the system
    // folders (those that exist: they do not come and go).
    places_.push_back({"/etc/ld.so.cache", false});
    places_.push_back({"/etc/ld.so.conf", false});
    places_.push_back({"/etc/ld.so.conf.d", true});
    for (const char* path :
         {"/lib", "/usr/lib", "/lib64", "/usr/lib64", "/usr/local/lib", "/lib/x86_64-linux-gnu",
          "/usr/lib/x86_64-linux-gnu", "/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu",
          "/lib/i386-linux-gnu", "/usr/lib/i386-linux-gnu"})
        if (::access(path, F_OK) == 0)
            places_.push_back({path, true});
}

TLinuxSystem::~TLinuxSystem() {
    if (meminfoFd_ >= 0)
        ::close(meminfoFd_);
}

std::vector<std::string> TLinuxSystem::ProgramLibraryDirs() {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    const std::string dir =
        slash == 0 || slash == std::string::npos ? std::string(1, '/') : exe.substr(0, slash);
    // The executable's own path has no "." or ".." parts: its ../lib/kelvane is spelled
    // out, so that the folder can be watched through the folders above it.
    const std::size_t up = dir.rfind('/');
    std::string libDir = up == 0 || up == std::string::npos ? std::string() : dir.substr(0, up);
    libDir.append("/lib/kelvane");
    return {dir, libDir};
}

KELVANE_TICK_PATH TModuleHandle TLinuxSystem::LoadLibrary(const std::string& name) {
    // A failed load is retried on every call, but the loader is asked again only once
    // something changed where the library could come from; until then the answer is
    // known, and finding it out costs no system call (nor building the file name).
    auto failed = failed_.find(name);
    if (failed != failed_.end() && watch_ && watch_->Generation() == failed->second)
        return nullptr;
    const std::string file = SharedObjectName(name);
    if (file.empty())
        return nullptr;
    const std::uint64_t generation = watch_ ? watch_->Generation() : 0;
    TModuleHandle h = Load(file);
    if (h) {
        failed_.erase(name);
        if (failed_.empty())
            watch_.reset(); // nothing left to wait for
        return h;
    }
    if (!watch_) {
        watch_ = std::make_unique<TLibraryPlacesWatch>(places_);
        failed_[name] = watch_->Generation();
    } else {
        failed_[name] = generation;
    }
    return nullptr;
}

bool TLinuxSystem::Trusted(const std::string& path) {
    const std::string problem = UntrustedLibraryReason(path, ::geteuid());
    if (problem.empty())
        return true;
    if (refused_.insert(path).second)
        std::fprintf(stderr, "kelvane: not loading %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

TModuleHandle TLinuxSystem::Load(const std::string& file) {
    std::vector<std::string> dirs = searchDirs_;
    dirs.insert(dirs.end(), libraryPathDirs_.begin(), libraryPathDirs_.end());
    bool refused = false;
    for (const std::string& dir : dirs) {
        std::string path = dir;
        path.append("/").append(file);
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        if (!Trusted(path)) {
            refused = true;
            continue;
        }
        if (void* h = loader_.Open(path))
            return h;
    }
    // The loader's own search would find a refused file of LD_LIBRARY_PATH again.
    if (!useSystemPath_ || refused)
        return nullptr;
    void* h = loader_.Open(file);
    if (h) {
        const std::string path = loader_.PathOf(h);
        if (!path.empty() && !Trusted(path)) {
            loader_.Close(h);
            return nullptr;
        }
    }
    return h;
}

KELVANE_TICK_PATH TProcAddress TLinuxSystem::GetProcAddress(TModuleHandle module, const std::string& name) {
    if (!module)
        return nullptr;
    return loader_.Symbol(module, UndecoratedEntryName(name));
}

void TLinuxSystem::FreeLibrary(TModuleHandle module) {
    if (module)
        loader_.Close(module);
}

KELVANE_TICK_PATH void TLinuxSystem::GlobalMemoryStatus(TMemoryStatus& status) {
    status = {};
    if (meminfoFd_ < 0)
        meminfoFd_ = ::open(meminfoPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (meminfoFd_ < 0)
        return;
    // The kernel builds the text afresh on every read from offset 0.
    char buffer[8192];
    std::size_t used = 0;
    while (used < sizeof buffer) {
        ssize_t n = ::pread(meminfoFd_, buffer + used, sizeof buffer - used,
                            static_cast<off_t>(used));
        if (n <= 0)
            break;
        used += static_cast<std::size_t>(n);
        if (used < sizeof buffer)
            break; // a short read: the kernel gave the whole text

    }
    TMemInfo info = ParseMemInfo(std::string_view(buffer, used));
    constexpr std::uint64_t maxKB = std::numeric_limits<std::uint64_t>::max() / 1024 / 2;
    auto bytes = [](std::uint64_t kb) { return (kb > maxKB ? maxKB : kb) * 1024; };
    status.TotalPageFile = bytes(info.MemTotalKB) + bytes(info.SwapTotalKB);
    status.AvailPageFile = bytes(info.MemAvailableKB) + bytes(info.SwapFreeKB);
}

} // namespace kelvane
