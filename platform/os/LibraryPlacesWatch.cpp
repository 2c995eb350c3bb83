#include "platform/os/LibraryPlacesWatch.h"

#include "platform/TickPath.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kelvane {

namespace {

constexpr std::uint32_t ChangeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF |
                                     IN_ONLYDIR;
// Events after which the set of folders to watch may differ.
constexpr std::uint32_t ShapeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW;

std::string Parent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool LimitReached(int error) { return error == ENOSPC || error == ENOMEM; }

} // namespace

TLibraryPlacesWatch::TLibraryPlacesWatch(std::vector<TWatchedPlace> places)
    : places_(std::move(places)) {
    // Trailing slashes would give the folder an empty name in its parent.
    for (TWatchedPlace& place : places_)
        while (place.Path.size() > 1 && place.Path.back() == '/')
            place.Path.pop_back();
    for (const TWatchedPlace& place : places_)
        paths_.push_back(place.Path);
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        FallBack("inotify", errno);
        return;
    }
    if (!Arm()) {
        FallBack("inotify watch", errno);
        return;
    }
    watch_ = std::make_unique<TReadableWatch>(fd_, [this] { ReadEvents(); });
    if (!watch_->Active())
        FallBack("the event loop cannot watch descriptors", 0);
}

TLibraryPlacesWatch::~TLibraryPlacesWatch() {
    watch_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

bool TLibraryPlacesWatch::Arm() {
    std::map<int, TInterest> now;
    for (const TWatchedPlace& place : places_) {
        if (place.Path.empty() || place.Path[0] != '/')
            continue;
        if (place.Folder) {
            const int wd = ::inotify_add_watch(fd_, place.Path.c_str(), ChangeMask);
            if (wd >= 0)
                now[wd].AnyName = true;
            else if (LimitReached(errno))
                return false;
        }
        // The nearest existing folder above sees this place (or the folder on the way
        // to it) appear, vanish, be renamed or change its mode.
        std::string child = place.Path;
        while (child != "/") {
            const std::string parent = Parent(child);
            const int wd = ::inotify_add_watch(fd_, parent.c_str(), ChangeMask);
            if (wd >= 0) {
                now[wd].Names.insert(BaseName(child));
                break;
            }
            if (LimitReached(errno))
                return false;
            if (errno != ENOENT && errno != ENOTDIR)
                break; // not searchable: nothing there can be loaded either
            child = parent;
        }
    }
    for (const auto& [wd, interest] : interests_)
        if (!now.count(wd))
            ::inotify_rm_watch(fd_, wd);
    interests_ = std::move(now);
    return true;
}

void TLibraryPlacesWatch::ReadEvents() {
    bool changed = false, reshaped = false;
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            break; // EAGAIN: everything read
        }
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            auto it = interests_.find(event->wd);
            // A lost queue may have held anything; a watch the kernel ended (its folder
            // gone) counts, one this object removed itself does not.
            bool relevant = (event->mask & IN_Q_OVERFLOW) ||
                            ((event->mask & IN_IGNORED) && it != interests_.end());
            if (!relevant && it != interests_.end()) {
                const std::string name = event->len ? std::string(event->name) : std::string();
                relevant = it->second.AnyName || (!name.empty() && it->second.Names.count(name));
            }
            if (!relevant)
                continue;
            changed = true;
            if (event->mask & ShapeMask)
                reshaped = true;
        }
    }
    if (changed)
        ++generation_;
    // Watches follow the folders as they come and go; a watch added here reports only
    // later events, and the change that led to it already counts.
    if (reshaped && !Arm())
        FallBack("inotify watch", errno);
}

void TLibraryPlacesWatch::FallBack(const char* why, int error) {
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr,
                     "kelvane: cannot watch the library folders (%s%s%s); checking them on "
                     "every sample instead\n",
                     why, error ? ": " : "", error ? std::strerror(error) : "");
    }
    watch_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    interests_.clear();
    ++generation_; // whatever happened meanwhile may have been missed
}

KELVANE_TICK_PATH std::uint64_t TLibraryPlacesWatch::Generation() {
    if (fd_ >= 0) {
        if (watch_ && watch_->Active())
            return generation_;
        FallBack("the event loop cannot watch descriptors", 0);
    }
    // The samples of one poll tick come together: one look serves them all.
    const auto now = std::chrono::steady_clock::now();
    if (checkedOnce_ && now - checkedAt_ < std::chrono::milliseconds(100))
        return generation_;
    checkedAt_ = now;
    TPathFingerprint current = FingerprintOf(paths_);
    if (checkedOnce_ && current != fingerprint_)
        ++generation_;
    fingerprint_ = std::move(current);
    checkedOnce_ = true;
    return generation_;
}

} // namespace kelvane
