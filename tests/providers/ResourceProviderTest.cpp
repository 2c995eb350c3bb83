#include "providers/linux/ResourceProvider.h"

#include "FixtureTree.h"

#include <gtest/gtest.h>

namespace kelvane::provider {
namespace {

using test::TFixtureTree;

// A display whose client count the test sets; no count when absent.
class TFixedDisplay : public IDisplayConnection {
public:
    explicit TFixedDisplay(const std::optional<std::uint32_t>& clients) : clients_(clients) {}
    bool Open() override { return clients_.has_value(); }
    void Close() override {}
    std::uint32_t ResourceIdMask() const override { return 0x007fffff; } // 64 clients
    bool Send() override { return clients_.has_value(); }
    TReply Receive(std::chrono::microseconds, std::uint32_t& clients) override {
        if (!clients_)
            return TReply::Failed;
        clients = *clients_;
        return TReply::Ready;
    }

private:
    const std::optional<std::uint32_t>& clients_;
};

// Each pool set to a known free share: the user's slice 40 % (600 of 1000), threads
// 90 %, the file table 70 %, the display 75 % (16 of 64).
struct ResourceProviderTest : ::testing::Test {
    TFixtureTree tree;
    std::optional<std::uint32_t> clients = 16;
    std::chrono::steady_clock::time_point now{};

    ResourceProviderTest() {
        tree.Write("proc/self/cgroup", "0::/user.slice/user-1000.slice\n");
        tree.Write("sys/fs/cgroup/user.slice/user-1000.slice/pids.current", "600\n");
        tree.Write("sys/fs/cgroup/user.slice/user-1000.slice/pids.max", "1000\n");
        tree.Write("proc/loadavg", "0.10 0.20 0.30 3/100 4242\n");
        tree.Write("proc/sys/kernel/threads-max", "1000\n");
        tree.Write("proc/sys/fs/file-nr", "300\t0\t1000\n");
    }
    // Reads the figure of one kind with a provider made now (so the display is asked afresh).
    std::int32_t Percent(std::int32_t kind, bool withX = true) {
        TKernelPools kernel({tree.Path("proc"), tree.Path("sys/fs/cgroup"), 1000, {}});
        TDisplayClients display(withX ? std::make_unique<TFixedDisplay>(clients) : nullptr,
                                [this] { return now; });
        return TResourceProvider(kernel, display).FreePercent(kind);
    }
};

TEST_F(ResourceProviderTest, EachKindReportsItsPools) {
    EXPECT_EQ(Percent(KindUser), 40);
    EXPECT_EQ(Percent(KindGDI), 75);
    EXPECT_EQ(Percent(KindSystem), 40); // the lowest of all
    for (std::int32_t kind : {-1, 3, 4, 1000})
        EXPECT_EQ(Percent(kind), 0) << kind;
}

TEST_F(ResourceProviderTest, SystemIsTheTightestOfUserGdiAndTheFileTable) {
    tree.Write("sys/fs/cgroup/user.slice/user-1000.slice/pids.max", "max\n");
    EXPECT_EQ(Percent(KindUser), 90); // the thread limit is left
    EXPECT_EQ(Percent(KindSystem), 70);
    tree.Write("proc/sys/fs/file-nr", "100\t0\t1000\n");
    EXPECT_EQ(Percent(KindSystem), 75);
    clients = 40;
    EXPECT_EQ(Percent(KindSystem), 37);
    tree.Write("proc/sys/fs/file-nr", "5000\t0\t1000\n"); // file-max below the count
    EXPECT_EQ(Percent(KindSystem), 0);
}

TEST_F(ResourceProviderTest, PoolsThatCannotBeReadAreLeftOutAndNoneGivesZero) {
    // No display (or a provider built without X support): GDI has no figure.
    clients.reset();
    EXPECT_EQ(Percent(KindGDI), 0);
    EXPECT_EQ(Percent(KindSystem), 40);
    EXPECT_EQ(Percent(KindSystem, false), 40);
    EXPECT_EQ(Percent(KindGDI, false), 0);

    // Nothing of the kernel's readable either.
    for (const char* file : {"proc/self/cgroup", "proc/loadavg", "proc/sys/fs/file-nr"})
        tree.Remove(file);
    EXPECT_EQ(Percent(KindUser), 0);
    EXPECT_EQ(Percent(KindSystem), 0);
    clients = 60;
    EXPECT_EQ(Percent(KindSystem), 6); // the display alone
}

} // namespace
} // namespace kelvane::provider
