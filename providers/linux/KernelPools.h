// The kernel's pools behind the User and System figures, read from /proc and the cgroup
// tree. Every path starts at a root given to the constructor, so tests read fixture
// folders instead of the running system.
#pragma once

#include "providers/linux/KernelFile.h"
#include "providers/linux/PoolArithmetic.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::provider {

struct TKernelRoots {
    std::string Proc = "/proc";
    std::string Cgroup = "/sys/fs/cgroup"; // where cgroup v2 is mounted
    // The user whose tasks count against RLIMIT_NPROC.
    unsigned Uid = 0;
    // The process limit now (RLIMIT_NPROC); nothing when it is unlimited or does not
    // apply. Asked on every sample, since another program may change it.
    std::function<std::optional<std::uint64_t>()> ProcessLimit;
};

// The real system's roots: /proc, /sys/fs/cgroup, this user and getrlimit.
TKernelRoots SystemRoots();

class TKernelPools {
public:
    // Finds the process's cgroup (from <Proc>/self/cgroup) once; its files and the
    // /proc files are then kept open.
    explicit TKernelPools(TKernelRoots roots);

    // The pools that bound the user's tasks, each read now: every cgroup from the
    // process's own up to the top that has a finite pids.max, the kernel's threads-max
    // against all threads, and RLIMIT_NPROC against the user's tasks. Those that cannot
    // be read are left out.
    std::vector<TPool> TaskPools();

    // The system-wide file table: handles in use against file-max. Nothing when
    // file-nr cannot be read or parsed.
    std::optional<TPool> FileTable();

private:
    struct TCgroup {
        TKernelFile Current;
        TKernelFile Max;
        bool UserSlice; // the user's own slice: its count is the user's tasks
    };
    void FindCgroups();

    TKernelRoots roots_;
    std::vector<TCgroup> cgroups_;
    TKernelFile fileNr_;
    TKernelFile loadavg_;
    TKernelFile threadsMax_;
};

} // namespace kelvane::provider
