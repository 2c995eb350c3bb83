/*
 * Tests TInstanceLock, which decides, per runtime folder and name, whether this process is the
 * first copy or a later one. The first copy gets icPrimary and holds the "<name>.lock" and
 * "<name>.socket" files. A later copy asks the holder over the socket to show, and gets
 * icShownOther. TServer runs a thread that polls the holder's listening descriptor and calls
 * ServeRequest, counting the requests that succeed. The cases also cover a holder killed without
 * cleanup, one that never answers, a message other than a show request, unusable folders, and
 * SafeNamePart's name cleaning.
 */
#include "platform/instance/InstanceLock.h"
#include "platform/registry/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

// Serves show requests on the holder's socket until stopped, counting them.
class TServer {
public:
    // The thread starts in the member initialiser. thread_ is declared after shown and stop_, so
    // both are initialised before the thread reads them.
    explicit TServer(TInstanceLock& holder)
        : thread_([this, &holder] {
              while (!stop_) {
                  pollfd p{holder.ListenFd(), POLLIN, 0};
                  // The 20 ms poll timeout means stop_ is checked at least that often, which
                  // bounds the destructor's join.
                  if (::poll(&p, 1, 20) > 0 && holder.ServeRequest())
                      ++shown;
              }
          }) {}
    // The holder must outlive the server. In the tests the server is declared after its holder, so
    // it is destroyed first.
    ~TServer() {
        stop_ = true;
        thread_.join();
    }
    std::atomic<int> shown{0};

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class InstanceLockTest : public ::testing::Test {
protected:
    test::TTempDir dir_;
};

TEST_F(InstanceLockTest, TheFirstHoldsTheLockAndALaterStartAsksItToShow) {
    TInstanceLock first(dir_.Path(), "app.x11_0");
    std::string error;
    ASSERT_EQ(first.Claim(1s, &error), icPrimary) << error;
    ASSERT_GE(first.ListenFd(), 0);
    TServer server(first);
    for (int start = 1; start <= 2; ++start) {
        // Each later start hears back that the holder was shown, and it opens no listening socket
        // of its own.
        TInstanceLock later(dir_.Path(), "app.x11_0");
        EXPECT_EQ(later.Claim(2s, &error), icShownOther) << error;
        EXPECT_EQ(later.ListenFd(), -1);
    }
    // Another display is another session with its own copy.
    TInstanceLock otherDisplay(dir_.Path(), "app.x11_1");
    EXPECT_EQ(otherDisplay.Claim(1s, &error), icPrimary) << error;
    // The answer goes out before the server counts it: give the count a moment.
    for (int i = 0; i < 100 && server.shown < 2; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server.shown, 2);
}

TEST_F(InstanceLockTest, FilesLeftByAKilledHolderAreTakenOver) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child claims the lock and then kills itself, so no cleanup code runs.
    if (child == 0) {
        TInstanceLock holder(dir_.Path(), "app");
        holder.Claim(1s, nullptr);
        ::raise(SIGKILL); // no destructor runs: the lock and socket files stay
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(::access((dir_ / "app.socket").c_str(), F_OK), 0) << "the fixture leaves a socket";

    TInstanceLock next(dir_.Path(), "app");
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(next.Claim(5s, &error), icPrimary) << error;
    // Far under the 5 s limit: the claim does not wait out its timeout on a dead holder.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << "a dead holder is not waited for";
    // And the new holder answers on the socket it made anew.
    TServer server(next);
    TInstanceLock asking(dir_.Path(), "app");
    EXPECT_EQ(asking.Claim(2s, &error), icShownOther) << error;
}

TEST_F(InstanceLockTest, AHolderThatNeverAnswersEndsTheWaitWithAnError) {
    TInstanceLock silent(dir_.Path(), "app");
    ASSERT_EQ(silent.Claim(1s, nullptr), icPrimary);
    TInstanceLock later(dir_.Path(), "app");
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    // silent holds the lock but has no server, so the 300 ms wait ends in icFailed, well within 2
    // s.
    EXPECT_EQ(later.Claim(300ms, &error), icFailed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_NE(error.find("does not answer"), std::string::npos) << error;
}

TEST_F(InstanceLockTest, OnlyAShowRequestCountsAndTheSocketGoesWithTheHolder) {
    std::string socketPath;
    {
        TInstanceLock holder(dir_.Path(), "app");
        ASSERT_EQ(holder.Claim(1s, nullptr), icPrimary);
        socketPath = holder.SocketPath();
        // Nothing is waiting on the socket, so ServeRequest returns false.
        EXPECT_FALSE(holder.ServeRequest()) << "nothing waiting";
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Sends "quit\n" rather than a show request. The connection is served but does not count
        // as a show.
        ASSERT_EQ(::write(fd, "quit\n", 5), 5);
        EXPECT_FALSE(holder.ServeRequest());
        ::close(fd);
    }
    // Once the holder is destroyed, its socket file no longer exists.
    EXPECT_NE(::access(socketPath.c_str(), F_OK), 0);
}

TEST(InstanceLockFolder, NoFolderOrAMissingOneLeavesItUnknown) {
    std::string error;
    // An empty folder name gives icUnavailable with an error that names the runtime folder.
    EXPECT_EQ(TInstanceLock("", "app").Claim(100ms, &error), icUnavailable);
    EXPECT_NE(error.find("runtime folder"), std::string::npos) << error;
    EXPECT_EQ(TInstanceLock("/nonexistent-folder", "app").Claim(100ms, &error), icUnavailable);
    // The error names the lock file the claim tried to open.
    EXPECT_NE(error.find("cannot open /nonexistent-folder/app.lock"), std::string::npos) << error;
}

TEST(SafeNamePart, KeepsLettersAndDigitsOnly) {
    // Each character that is not a letter or digit becomes an underscore, for example ':', '-' and
    // '.'.
    EXPECT_EQ(SafeNamePart(":0"), "_0");
    EXPECT_EQ(SafeNamePart("wayland-1"), "wayland_1");
    EXPECT_EQ(SafeNamePart("host.example:10.0"), "host_example_10_0");
}

} // namespace
} // namespace kelvane
