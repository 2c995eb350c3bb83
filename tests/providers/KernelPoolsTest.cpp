/*
 * Tests TKernelPools against a temporary tree laid out like /proc and /sys/fs/cgroup. The fixture
 * writes a process cgroup line, a loadavg with 194 threads, threads-max and file-nr, and each test
 * adds pids.current and pids.max files to the cgroups it needs. Pools() points TKernelRoots at the
 * tree with a callback that reads processLimit at call time, so a test can change files or the
 * limit between calls. TaskPools is expected to list finite cgroup limits from the own cgroup
 * upward, then the kernel's thread limit, then the process limit.
 */
#include "providers/linux/KernelPools.h"

#include "FixtureTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane::provider {

// Declared in the provider namespace so gtest finds them by argument-dependent lookup for
// EXPECT_EQ and its failure messages.
bool operator==(const TPool& a, const TPool& b) { return a.Used == b.Used && a.Limit == b.Limit; }
void PrintTo(const TPool& p, std::ostream* os) { *os << p.Used << " of " << p.Limit; }

namespace {

using test::TFixtureTree;

// Relative to the tree root and ending in a slash, so Cgroup can append file names directly.
constexpr const char* Session = "sys/fs/cgroup/user.slice/user-1000.slice/session-2.scope/";
constexpr const char* UserSlice = "sys/fs/cgroup/user.slice/user-1000.slice/";
constexpr const char* AllUsers = "sys/fs/cgroup/user.slice/";

// A system of 194 threads (threads-max 1000), 1400 open files of 2465850, and this
// process in session-2.scope of user 1000's slice.
struct KernelPoolsTest : ::testing::Test {
    TFixtureTree tree;
    // Empty means no process limit; a value adds a pool checked against it.
    std::optional<std::uint64_t> processLimit;

    KernelPoolsTest() {
        tree.Write("proc/self/cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n");
        tree.Write("proc/loadavg", "0.10 0.20 0.30 3/194 4242\n");
        tree.Write("proc/sys/kernel/threads-max", "1000\n");
        tree.Write("proc/sys/fs/file-nr", "1400\t0\t2465850\n");
    }
    void Cgroup(const std::string& dir, const std::string& current, const std::string& max) {
        tree.Write(dir + "pids.current", current);
        tree.Write(dir + "pids.max", max);
    }
    // Each call builds a new TKernelPools over the same tree.
    TKernelPools Pools() {
        TKernelRoots roots{tree.Path("proc"), tree.Path("sys/fs/cgroup"), 1000,
                           [this] { return processLimit; }};
        return TKernelPools(roots);
    }
};

// The session scope's "max" is skipped, both slices count from nearest upward, the top cgroup's
// pids.max is ignored, and the kernel pool of 194 of 1000 comes last.
TEST_F(KernelPoolsTest, EveryFiniteCgroupLimitFromTheOwnUpToTheTopCounts) {
    Cgroup(Session, "12\n", "max\n");
    Cgroup(UserSlice, "150\n", "10813\n");
    Cgroup(AllUsers, "300\n", "5000\n");
    tree.Write("sys/fs/cgroup/pids.max", "1\n"); // the top is not a limit of ours
    TKernelPools pools = Pools();
    EXPECT_EQ(pools.TaskPools(), (std::vector<TPool>{{150, 10813}, {300, 5000}, {194, 1000}}));
}

TEST_F(KernelPoolsTest, FilesAreReadAfreshOnEveryCall) {
    Cgroup(UserSlice, "150\n", "10813\n");
    TKernelPools pools = Pools();
    EXPECT_EQ(pools.TaskPools().front(), (TPool{150, 10813}));
    Cgroup(UserSlice, "151\n", "200\n");
    tree.Write("proc/sys/fs/file-nr", "1500\t0\t2465850\n");
    EXPECT_EQ(pools.TaskPools().front(), (TPool{151, 200}));
    EXPECT_EQ(pools.FileTable(), (TPool{1500, 2465850}));
}

// Each row rewrites the slice's files; a valid row puts the slice pool before the kernel pool, a
// rejected row leaves only the kernel pool.
TEST_F(KernelPoolsTest, UnreadableOrOddCgroupFilesAreLeftOut) {
    struct Row { const char* name; const char* current; const char* max; std::vector<TPool> cgroup; };
    const std::vector<Row> rows = {
        {"no limit", "150\n", "max\n", {}},
        {"garbage count", "lots\n", "10813\n", {}},
        {"garbage limit", "150\n", "-5\n", {}},
        {"empty files", "", "", {}},
        {"a limit of 0", "150\n", "0\n", {{150, 0}}}, // real: nothing more may start
        {"over the limit", "20\n", "10\n", {{20, 10}}},
        {"huge limit", "150\n", "18446744073709551615\n", {{150, 18446744073709551615ull}}},
        {"beyond 64 bits", "150\n", "18446744073709551616\n", {}},
    };
    for (const Row& r : rows) {
        Cgroup(UserSlice, r.current, r.max);
        std::vector<TPool> expected = r.cgroup;
        expected.push_back({194, 1000});
        TKernelPools pools = Pools();
        EXPECT_EQ(pools.TaskPools(), expected) << r.name;
    }
    // The files gone after the cgroup was found (the slice ended).
    TKernelPools pools = Pools();
    tree.Remove(std::string(UserSlice) + "pids.current");
    EXPECT_EQ(pools.TaskPools(), (std::vector<TPool>{{194, 1000}}));
}

// A root path, an empty file, a non-unified line, a relative path and one climbing out with ".."
// each give no cgroup pools.
TEST_F(KernelPoolsTest, WithoutACgroupOnlyTheKernelsLimitsApply) {
    for (const char* cgroup : {"0::/\n", "", "1:name=systemd:/user.slice\n", "0::../../etc\n",
                               "0::/user.slice/../../../etc\n"}) {
        tree.Write("proc/self/cgroup", cgroup);
        Cgroup(UserSlice, "150\n", "10813\n");
        TKernelPools pools = Pools();
        EXPECT_EQ(pools.TaskPools(), (std::vector<TPool>{{194, 1000}})) << cgroup;
    }
    tree.Remove("proc/self/cgroup");
    TKernelPools pools = Pools();
    EXPECT_EQ(pools.TaskPools(), (std::vector<TPool>{{194, 1000}}));
}

// The process limit is measured against the user slice's 150 tasks when the cgroup lies under one,
// otherwise against all 194 threads, and is listed after the kernel pool.
TEST_F(KernelPoolsTest, ProcessLimitCountsTheUsersSliceElseAllThreads) {
    processLimit = 400;
    Cgroup(UserSlice, "150\n", "max\n");
    TKernelPools withSlice = Pools();
    EXPECT_EQ(withSlice.TaskPools(), (std::vector<TPool>{{194, 1000}, {150, 400}}));

    tree.Write("proc/self/cgroup", "0::/system.slice/kelvane.service\n");
    TKernelPools withoutSlice = Pools();
    EXPECT_EQ(withoutSlice.TaskPools(), (std::vector<TPool>{{194, 1000}, {194, 400}}));

    processLimit.reset(); // unlimited again: asked on every call
    EXPECT_EQ(withoutSlice.TaskPools(), (std::vector<TPool>{{194, 1000}}));
}

// Without a thread count neither the kernel pool nor the process pool can be formed; with a bad
// threads-max only the process pool remains.
TEST_F(KernelPoolsTest, BrokenProcFilesLeaveTheirPoolOut) {
    tree.Write("proc/loadavg", "0.10 0.20\n");
    processLimit = 400;
    TKernelPools pools = Pools();
    EXPECT_EQ(pools.TaskPools(), std::vector<TPool>{}); // no thread count: neither limit
    tree.Write("proc/loadavg", "0.10 0.20 0.30 3/194 4242\n");
    tree.Write("proc/sys/kernel/threads-max", "garbage\n");
    EXPECT_EQ(pools.TaskPools(), (std::vector<TPool>{{194, 400}}));

    for (const char* text : {"1400\t0\n", "", "a\tb\tc\n"}) {
        tree.Write("proc/sys/fs/file-nr", text);
        EXPECT_FALSE(pools.FileTable().has_value()) << text;
    }
    tree.Write("proc/sys/fs/file-nr", "5000\t0\t1000\n");
    EXPECT_EQ(pools.FileTable(), (TPool{5000, 1000})); // file-max below the count
    tree.Remove("proc/sys/fs/file-nr");
    TKernelPools fresh = Pools();
    EXPECT_FALSE(fresh.FileTable().has_value());
}

// Runs against the real system roots, so it needs a Linux /proc and expects a nonzero thread limit
// and a file table below file-max.
TEST(KernelPoolsSystemTest, TheRunningSystemHasAThreadLimitAndAFileTable) {
    TKernelPools pools(SystemRoots());
    const std::vector<TPool> tasks = pools.TaskPools();
    ASSERT_FALSE(tasks.empty());
    EXPECT_TRUE(std::all_of(tasks.begin(), tasks.end(), [](const TPool& p) { return p.Used > 0 && p.Limit > 0; }));
    const std::optional<TPool> files = pools.FileTable();
    ASSERT_TRUE(files.has_value());
    EXPECT_GT(files->Used, 0u);
    EXPECT_GT(files->Limit, files->Used);
}

} // namespace
} // namespace kelvane::provider
