/*
 * Tests the session bus helpers. SessionBusSocket picks the socket of the first unix entry from a
 * bus address string. SessionBusAnswers connects to a socket and reports whether the listener
 * replies with OK within a time limit. TFakeBus binds and listens on a Unix socket at a path.
 * Given an answer, it accepts one client on a thread, reads its first message and writes the
 * answer back; given none, it leaves connections unanswered.
 */
#include "platform/instance/SessionBusProbe.h"
#include "platform/registry/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace kelvane {
namespace {

using namespace std::chrono_literals;

TEST(SessionBusSocket, TakesTheFirstUnixAddress) {
    const struct {
        const char* address;
        std::string socket;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
        {"unix:abstract=/tmp/dbus-AbC,guid=0123", std::string(1, '\0') + "/tmp/dbus-AbC"},
        {"unix:guid=0123,path=/tmp/b", "/tmp/b"},
        {"tcp:host=localhost,port=1;unix:path=/tmp/second", "/tmp/second"},
        {"autolaunch:", ""},
        {"unix:tmpdir=/tmp", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionBusSocket(c.address, "/run/user/1000"), c.socket) << c.address;
}

// A listening socket standing in for a bus; answer decides what it says to a hello.
class TFakeBus {
public:
    TFakeBus(const std::string& path, const char* answer) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
        // With no answer, no thread runs; the listen backlog still completes the client's connect.
        if (answer)
            thread_ = std::thread([this, answer] {
                int client = ::accept(fd_, nullptr, nullptr);
                char hello[256];
                // The answer is written only after the client has sent something, as a bus replies
                // to a hello.
                if (client >= 0 && ::read(client, hello, sizeof hello) > 0) {
                    EXPECT_EQ(::write(client, answer, std::strlen(answer)),
                              static_cast<ssize_t>(std::strlen(answer)));
                }
                ::close(client);
            });
    }
    ~TFakeBus() {
        // Join first, so the thread has finished with fd_ before it is closed; with no answer
        // there is no thread to join.
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }

private:
    int fd_;
    std::thread thread_;
};

TEST(SessionBusAnswers, OnlyABusThatSaysOkInTimeCounts) {
    test::TTempDir dir;
    {
        TFakeBus bus(dir / "live", "OK 0123456789abcdef\r\n");
        // A reply starting with OK counts as a live bus.
        EXPECT_TRUE(SessionBusAnswers(dir / "live", 2s));
    }
    {
        TFakeBus bus(dir / "refusing", "REJECTED EXTERNAL\r\n");
        // A reply other than OK does not count.
        EXPECT_FALSE(SessionBusAnswers(dir / "refusing", 2s));
    }
    {
        // Accepts (the kernel does that for it) but never says a word: a stopped daemon.
        TFakeBus bus(dir / "stopped", nullptr);
        const auto start = std::chrono::steady_clock::now();
        // Must give up after the 200 ms limit, well within 2 s, rather than wait on the silent
        // listener.
        EXPECT_FALSE(SessionBusAnswers(dir / "stopped", 200ms));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    }
    // A path with no socket, or an empty path, gives false.
    EXPECT_FALSE(SessionBusAnswers(dir / "missing", 200ms));
    EXPECT_FALSE(SessionBusAnswers("", 200ms));
}

} // namespace
} // namespace kelvane
