// Tells when something may have changed in the places a shared library can come from,
// so that a failed load is tried again only then.
//
// It watches with inotify: one descriptor, read by the event loop only when the kernel
// reports a change, so an unchanged place costs no system call at all. Each folder is
// watched itself (any entry in it counts) and through the nearest existing folder above
// it (its own name created, deleted, renamed or changed there), so a folder that is
// deleted and made again, or made later, is watched again; a file such as the loader's
// cache is watched through its folder, which also sees it replaced by a rename.
// Where inotify is unavailable or its limits are reached (max_user_instances,
// max_user_watches), or the event loop cannot watch a descriptor, it says so once on
// standard error and compares a fingerprint of the places (one stat each) instead,
// at most once in 100 ms.
#pragma once

#include "platform/ReadableWatch.h"
#include "platform/os/PathFingerprint.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

struct TWatchedPlace {
    std::string Path; // absolute
    bool Folder = true; // a folder whose entries count, or a single file
};

class TLibraryPlacesWatch {
public:
    explicit TLibraryPlacesWatch(std::vector<TWatchedPlace> places);
    ~TLibraryPlacesWatch();
    TLibraryPlacesWatch(const TLibraryPlacesWatch&) = delete;
    TLibraryPlacesWatch& operator=(const TLibraryPlacesWatch&) = delete;

    // A number that changes whenever something in the places may have changed.
    std::uint64_t Generation();
    // Whether changes come from inotify (false: from the fingerprint).
    bool Notified() const { return fd_ >= 0; }

private:
    struct TInterest {
        bool AnyName = false;
        std::set<std::string> Names;
    };

    // Adds the watches the places need now; false when a limit was reached.
    bool Arm();
    // Reads every pending event; runs from the event loop.
    void ReadEvents();
    void FallBack(const char* why, int error);

    std::vector<TWatchedPlace> places_;
    std::vector<std::string> paths_; // for the fingerprint
    std::uint64_t generation_ = 0;
    int fd_ = -1;
    std::map<int, TInterest> interests_;
    std::unique_ptr<TReadableWatch> watch_;
    TPathFingerprint fingerprint_;
    std::chrono::steady_clock::time_point checkedAt_{};
    bool checkedOnce_ = false;
};

} // namespace kelvane
