/*
 * Finds the session bus socket from a D-Bus address string or the runtime folder, and checks
 * within a deadline that it answers the opening of the authentication exchange. SessionBusSocket
 * only parses text and stats a file. SessionBusAnswers does the connecting, with every wait
 * bounded by the one deadline computed at its start.
 */
#include "platform/instance/SessionBusProbe.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kelvane {

namespace {

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    pollfd p{fd, events, 0};
    // True only when poll reports one of the requested events in time; a timeout, an error or a
    // bare hangup gives false.
    return ::poll(&p, 1, MillisecondsUntil(deadline)) > 0 && (p.revents & events) != 0;
}

} // namespace

std::string SessionBusSocket(const char* address, const char* runtimeDir) {
    if (address == nullptr || address[0] == '\0') {
        if (runtimeDir == nullptr || runtimeDir[0] != '/')
            return {};
        std::string bus = std::string(runtimeDir) + "/bus";
        struct stat st {};
        // Only an existing socket counts; a missing file or a file of another kind gives empty.
        return ::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? bus : std::string();
    }
    std::string list = address;
    std::size_t start = 0;
    // Entries split at ';' and keys at ','. The first path= or abstract= key of a unix: entry
    // wins: "tcp:host=x;unix:path=/b" gives "/b".
    while (start < list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string entry = list.substr(start, end - start);
        start = end + 1;
        if (entry.rfind("unix:", 0) != 0)
            continue;
        std::string keys = entry.substr(5);
        std::size_t at = 0;
        while (at < keys.size()) {
            std::size_t comma = keys.find(',', at);
            if (comma == std::string::npos)
                comma = keys.size();
            std::string pair = keys.substr(at, comma - at);
            at = comma + 1;
            if (pair.rfind("path=", 0) == 0)
                return pair.substr(5);
            if (pair.rfind("abstract=", 0) == 0)
                return std::string(1, '\0') + pair.substr(9);
        }
    }
    return {};
}

bool SessionBusAnswers(const std::string& socketPath, std::chrono::milliseconds timeout) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    // The terminating nul is counted only for a filesystem path; an abstract name is exactly its
    // bytes, so "\0x" gives the offset plus 2.
    const socklen_t length = static_cast<socklen_t>(
        offsetof(sockaddr_un, sun_path) + socketPath.size() + (socketPath[0] == '\0' ? 0 : 1));
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    int connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length);
    // A non-blocking connect may report EINPROGRESS; the socket is then awaited for writability
    // until the deadline.
    if (connected == 0 || (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline))) {
        // The handshake: a nul byte, then external authentication as our own user id
        // (its decimal digits in hex). A live bus answers "OK <guid>".
        std::string uid = std::to_string(::geteuid());
        std::string hex;
        static const char digits[] = "0123456789abcdef";
        // Each character of the decimal uid becomes two hex digits: uid 1000 gives "31303030".
        for (unsigned char c : uid) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
        if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(hello.size()) &&
            WaitFor(fd, POLLIN, deadline)) {
            // One read is taken as the whole reply; reading one byte less than the buffer leaves a
            // nul at the end.
            char reply[128] = {};
            ssize_t n = ::read(fd, reply, sizeof reply - 1);
            // Fewer than three bytes, or any other reply, counts as no answer.
            answered = n >= 3 && std::strncmp(reply, "OK ", 3) == 0;
        }
    }
    ::close(fd);
    return answered;
}

} // namespace kelvane
