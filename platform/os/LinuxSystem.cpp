#include "platform/os/LinuxSystem.h"

#include "platform/os/MemInfo.h"

#include <cctype>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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
                           std::string meminfoPath)
    : searchDirs_(std::move(searchDirs)), useSystemPath_(useSystemPath),
      meminfoPath_(std::move(meminfoPath)) {
    // Where a library can appear: our folders and, for the loader's own search, its
    // cache, its configuration, the folders of LD_LIBRARY_PATH and the system folders.
    for (const std::string& dir : searchDirs_)
        if (!dir.empty() && dir[0] == '/')
            watchedPaths_.push_back(dir);
    if (useSystemPath_) {
        if (const char* env = std::getenv("LD_LIBRARY_PATH")) {
            std::string list = env;
            std::size_t start = 0;
            while (start <= list.size()) {
                std::size_t end = list.find(':', start);
                if (end == std::string::npos)
                    end = list.size();
                std::string dir = list.substr(start, end - start);
                if (!dir.empty() && dir[0] == '/')
                    watchedPaths_.push_back(dir);
                start = end + 1;
            }
        }
        for (const char* path :
             {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.conf.d", "/lib", "/usr/lib",
              "/lib64", "/usr/lib64", "/usr/local/lib", "/lib/x86_64-linux-gnu",
              "/usr/lib/x86_64-linux-gnu", "/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu",
              "/lib/i386-linux-gnu", "/usr/lib/i386-linux-gnu"})
            if (::access(path, F_OK) == 0) // system folders do not come and go
                watchedPaths_.emplace_back(path);
    }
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
    std::string libDir = dir;
    libDir.append("/../lib/kelvane");
    return {dir, libDir};
}

TModuleHandle TLinuxSystem::LoadLibrary(const std::string& name) {
    const std::string file = SharedObjectName(name);
    if (file.empty())
        return nullptr;
    // A failed load is retried on every call, but the loader (file opens, a map of its
    // cache) is asked again only when a place the library could come from has changed.
    // Samples of one poll tick come together: one look at the folders serves them all.
    const auto checkedAt = std::chrono::steady_clock::now();
    if (file == failedFile_ && checkedAt - failedCheckedAt_ < std::chrono::milliseconds(100))
        return nullptr;
    TPathFingerprint now = FingerprintOf(watchedPaths_);
    if (file == failedFile_ && now == failedFingerprint_) {
        failedCheckedAt_ = checkedAt;
        return nullptr;
    }
    TModuleHandle h = Load(file);
    if (h) {
        failedFile_.clear();
    } else {
        failedFile_ = file;
        failedFingerprint_ = std::move(now);
        failedCheckedAt_ = checkedAt;
    }
    return h;
}

TModuleHandle TLinuxSystem::Load(const std::string& file) {
    ++loaderCalls_;
    for (const std::string& dir : searchDirs_) {
        if (dir.empty() || dir[0] != '/')
            continue; // relative folders would depend on the working directory
        std::string path = dir;
        path.append("/").append(file);
        if (void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            return h;
    }
    // A bare name makes the loader search its cache and the system folders.
    return useSystemPath_ ? ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

TProcAddress TLinuxSystem::GetProcAddress(TModuleHandle module, const std::string& name) {
    if (!module)
        return nullptr;
    return ::dlsym(module, UndecoratedEntryName(name).c_str());
}

void TLinuxSystem::FreeLibrary(TModuleHandle module) {
    if (module)
        ::dlclose(module);
}

void TLinuxSystem::GlobalMemoryStatus(TMemoryStatus& status) {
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
