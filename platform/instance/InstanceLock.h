// One running copy per user and display without a session bus: a lock file and a local
// socket side by side in the user's runtime folder ($XDG_RUNTIME_DIR). The copy that
// holds the lock listens on the socket; a later start finds the lock taken and asks,
// through the socket, for the running window to be shown.
//
// The lock is an flock(2) lock, which the kernel drops when its holder dies, so a lock
// file left by a killed copy is simply taken over, and of two copies starting at the
// same instant exactly one gets it. A socket file left behind is removed by the next
// holder before it listens.
#pragma once

#include <chrono>
#include <string>

namespace kelvane {

enum TInstanceClaim {
    icPrimary,     // this copy holds the lock and listens
    icShownOther,  // another copy holds it and said it shows its window
    icFailed,      // another copy holds it but does not answer
    icUnavailable, // no lock can be had here (no usable folder): cannot tell
};

class TInstanceLock {
public:
    // folder: where the files go; name: their common stem (the program id and display).
    TInstanceLock(std::string folder, std::string name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Takes the lock, or asks its holder to show its window, waiting at most timeout for
    // a holder that is still starting to listen and answer. Otherwise error says why.
    TInstanceClaim Claim(std::chrono::milliseconds timeout, std::string* error);

    // The listening socket of the holder (non-blocking), to watch for readability; -1
    // before a successful claim.
    int ListenFd() const { return listenFd_; }
    // Accepts and answers one waiting request. True when it was a request to show the
    // window; false when nothing was waiting or the caller sent something else.
    bool ServeRequest();

    std::string LockPath() const { return folder_ + "/" + name_ + ".lock"; }
    std::string SocketPath() const { return folder_ + "/" + name_ + ".socket"; }

private:
    bool TryLock();
    bool Listen(std::string* error);
    // 1: the holder answered; 0: nobody listens yet; -1: it listens but did not answer.
    int AskHolder(std::chrono::steady_clock::time_point deadline);

    std::string folder_;
    std::string name_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};

// The user's runtime folder: $XDG_RUNTIME_DIR when it is an absolute path to a folder
// of this user that nobody else may write; otherwise a private folder /tmp/kelvane-<uid>,
// created when missing. Empty when neither can be had.
std::string UserRuntimeFolder();

// A name part made of letters, digits and '_' only (every other byte becomes '_'), so it
// fits a file name and a bus name element: ":0" -> "_0".
std::string SafeNamePart(const std::string& text);

} // namespace kelvane
