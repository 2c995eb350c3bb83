#include "providers/linux/KernelPools.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace kelvane::provider {

TKernelRoots SystemRoots() {
    TKernelRoots roots;
    roots.Uid = ::getuid();
    roots.ProcessLimit = []() -> std::optional<std::uint64_t> {
        // The kernel does not hold root to the limit.
        rlimit limit{};
        if (::getuid() == 0 || ::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return std::nullopt;
        return static_cast<std::uint64_t>(limit.rlim_cur);
    };
    return roots;
}

TKernelPools::TKernelPools(TKernelRoots roots)
    : roots_(std::move(roots)), fileNr_(roots_.Proc + "/sys/fs/file-nr"),
      loadavg_(roots_.Proc + "/loadavg"), threadsMax_(roots_.Proc + "/sys/kernel/threads-max") {
    FindCgroups();
}

void TKernelPools::FindCgroups() {
    // The unified hierarchy's line reads "0::/user.slice/user-1000.slice/session-2.scope".
    std::ifstream in(roots_.Proc + "/self/cgroup");
    std::string line, path;
    while (std::getline(in, line))
        if (line.rfind("0::", 0) == 0)
            path = line.substr(3);
    if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos)
        return;
    const std::string userSlice = "user-" + std::to_string(roots_.Uid) + ".slice";
    // From the process's own cgroup up to, not including, the top (which has no limit).
    while (path.size() > 1) {
        const std::size_t slash = path.rfind('/');
        const std::string dir = roots_.Cgroup + path;
        if (::access((dir + "/pids.max").c_str(), R_OK) == 0)
            cgroups_.push_back({TKernelFile(dir + "/pids.current"), TKernelFile(dir + "/pids.max"),
                                path.compare(slash + 1, std::string::npos, userSlice) == 0});
        path.resize(slash == 0 ? 1 : slash);
    }
}

std::vector<TPool> TKernelPools::TaskPools() {
    std::vector<TPool> pools;
    std::optional<std::uint64_t> userTasks;
    for (TCgroup& cgroup : cgroups_) {
        std::optional<std::uint64_t> current;
        if (auto text = cgroup.Current.Read())
            current = ParseCount(*text);
        if (!current)
            continue;
        if (cgroup.UserSlice)
            userTasks = current;
        std::optional<TLimit> limit;
        if (auto text = cgroup.Max.Read())
            limit = ParseLimit(*text);
        if (limit && !limit->Unlimited)
            pools.push_back({*current, limit->Value});
    }

    std::optional<std::uint64_t> threads, threadsMax;
    if (auto text = loadavg_.Read())
        threads = ParseThreadCount(*text);
    if (auto text = threadsMax_.Read())
        threadsMax = ParseCount(*text);
    if (threads && threadsMax)
        pools.push_back({*threads, *threadsMax});

    // The user's tasks are counted by the user's slice; without one, all threads of the
    // system stand in for them (more than the user's own, so the figure errs low).
    const std::optional<std::uint64_t> tasks = userTasks ? userTasks : threads;
    if (roots_.ProcessLimit && tasks)
        if (const std::optional<std::uint64_t> limit = roots_.ProcessLimit())
            pools.push_back({*tasks, *limit});
    return pools;
}

std::optional<TPool> TKernelPools::FileTable() {
    if (auto text = fileNr_.Read())
        return ParseFileNr(*text);
    return std::nullopt;
}

} // namespace kelvane::provider
