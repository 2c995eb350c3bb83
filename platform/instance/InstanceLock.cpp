/*
 * Implements one copy per user with an flock lock file and a Unix stream socket in the same
 * folder. Claim loops until its deadline. TryLock opens the lock file once and keeps lockFd_, and
 * on success Listen replaces any stale socket. While the lock is held elsewhere, AskHolder sends
 * "show\n" and waits for "ok\n". The holder answers through ServeRequest on its non-blocking
 * listening socket. The destructor unlinks the socket before closing the lock descriptor, so the
 * file goes while the lock is still held.
 */
#include "platform/instance/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr char ShowRequest[] = "show\n";
constexpr char ShowAnswer[] = "ok\n";

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus its nul, so a path filling all of sun_path is refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A passed deadline gives 0, which makes poll return at once instead of blocking.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Reads up to size bytes until a newline, the peer's end or the deadline.
std::string ReadLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    char buffer[64];
    // Stops at the first newline or past 256 bytes; any bytes after the newline stay in the result
    // and spoil an exact comparison.
    while (line.find('\n') == std::string::npos && line.size() < 256) {
        pollfd p{fd, POLLIN, 0};
        // A timeout or poll error ends reading with what was gathered so far.
        if (::poll(&p, 1, MillisecondsUntil(deadline)) <= 0)
            break;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line;
}

bool WriteAll(int fd, const char* text) {
    std::size_t size = std::strlen(text);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error result instead of SIGPIPE.
        ssize_t n = ::send(fd, text, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a folder is refused; the 022 test rejects
    // folders writable by group or others.
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 022) == 0;
}

} // namespace

std::string SafeNamePart(const std::string& text) {
    std::string safe = text;
    for (char& c : safe)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    return safe;
}

std::string UserRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
        return runtime;
    // mkdir failing because the folder exists is harmless; the check after it decides whether the
    // folder is usable.
    std::string own = "/tmp/kelvane-" + std::to_string(::geteuid());
    ::mkdir(own.c_str(), 0700);
    return IsPrivateFolder(own) ? own : std::string();
}

TInstanceLock::TInstanceLock(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {}

TInstanceLock::~TInstanceLock() {
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        // Only the holder removes the socket, and only while it still holds the lock.
        ::unlink(SocketPath().c_str());
    }
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool TInstanceLock::TryLock() {
    if (lockFd_ < 0)
        lockFd_ = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0)
        return false;
    // LOCK_NB makes a taken lock fail at once; only an interrupted call is retried.
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool TInstanceLock::Listen(std::string* error) {
    sockaddr_un address;
    if (!FillAddress(SocketPath(), address)) {
        *error = "the socket path " + SocketPath() + " is too long";
        return false;
    }
    // A socket file left by a killed holder: nobody listens on it any more.
    ::unlink(SocketPath().c_str());
    // Non-blocking, so accept in ServeRequest returns at once when no connection waits.
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0 ||
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 8) != 0) {
        *error = "cannot listen on " + SocketPath() + ": " + std::strerror(errno);
        if (listenFd_ >= 0)
            ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    return true;
}

int TInstanceLock::AskHolder(std::chrono::steady_clock::time_point deadline) {
    sockaddr_un address;
    if (!FillAddress(SocketPath(), address))
        return 0;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    int result = 0;
    // A successful connect proves a listener: from then on the result is -1 unless exactly "ok\n"
    // arrives before the deadline.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        result = -1;
        if (WriteAll(fd, ShowRequest) && ReadLine(fd, deadline) == ShowAnswer)
            result = 1;
    }
    ::close(fd);
    return result;
}

TInstanceClaim TInstanceLock::Claim(std::chrono::milliseconds timeout, std::string* error) {
    std::string ignored;
    // error may be null; messages then go to a local string.
    error = error ? error : &ignored;
    if (folder_.empty()) {
        *error = "no private runtime folder for the lock";
        return icUnavailable;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Holding the lock but failing to listen gives icUnavailable, with the lock still held
        // through lockFd_.
        if (TryLock())
            return Listen(error) ? icPrimary : icUnavailable;
        if (lockFd_ < 0) {
            *error = "cannot open " + LockPath() + ": " + std::strerror(errno);
            return icUnavailable;
        }
        // Taken: its holder is alive (the kernel frees the lock of a dead one), but it
        // may not listen yet when it started a moment ago.
        int asked = AskHolder(deadline);
        if (asked == 1)
            return icShownOther;
        if (std::chrono::steady_clock::now() >= deadline) {
            *error = "another Kelvane holds " + LockPath() + " but does not answer";
            return icFailed;
        }
        // A holder that listens but did not answer is retried after 100 ms, one not yet listening
        // after 20 ms, until the deadline check above ends the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(asked < 0 ? 100 : 20));
    }
}

bool TInstanceLock::ServeRequest() {
    if (listenFd_ < 0)
        return false;
    // On the non-blocking socket accept4 fails at once when nothing waits.
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return false;
    // The asking copy writes its request right after connecting; a peer that says nothing
    // does not hold the program up for long.
    bool show = ReadLine(fd, std::chrono::steady_clock::now() + std::chrono::milliseconds(500)) ==
                ShowRequest;
    if (show)
        WriteAll(fd, ShowAnswer);
    ::close(fd);
    return show;
}

} // namespace kelvane
