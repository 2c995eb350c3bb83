/*
 * Runs the virtual-clock event loop: timers live in an id-keyed map with their interval, due time
 * and start order, and watches in a map from id to descriptor and handler. Advance polls the
 * watched descriptors, picks the earliest due timer by a linear scan, moves now_ to its due time,
 * reschedules it one interval later and runs its tick, repeating until the next due time lies past
 * the target. The file also holds the process-wide current loop, which falls back to a
 * never-destroyed default, and SetEventLoop carries readable watches across when the loop changes.
 */
#include "platform/VirtualClock.h"

#include "platform/ReadableWatch.h"
#include "platform/os/ReadableNow.h"

#include <vector>

namespace kelvane {

TTimerId TVirtualClock::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    // An interval of 0 would stay due at now_ forever and keep Advance in its loop, so it is
    // refused like a full table; id 0 means refusal.
    if (intervalMs == 0 || timers_.size() >= limit_)
        return 0;
    TTimerId id = nextId_++;
    timers_[id] = Timer{intervalMs, now_ + intervalMs, nextOrder_++, std::move(tick)};
    return id;
}

void TVirtualClock::StopTimer(TTimerId id) { timers_.erase(id); }

TWatchId TVirtualClock::WatchReadable(int fd, std::function<void()> ready) {
    if (fd < 0 || !CanWatchDescriptors())
        return 0;
    TWatchId id = nextWatch_++;
    watches_[id] = {fd, std::move(ready)};
    return id;
}

void TVirtualClock::StopWatching(TWatchId id) { watches_.erase(id); }

void TVirtualClock::DeliverReadable() {
    if (watches_.empty())
        return;
    std::vector<TWatchId> ids;
    std::vector<int> fds;
    // Ids and descriptors are copied first so that handlers may start or stop watches without
    // breaking this iteration.
    for (const auto& [id, watch] : watches_) {
        ids.push_back(id);
        fds.push_back(watch.first);
    }
    const std::vector<bool> readable = ReadableNow(fds);
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (!readable[i])
            continue;
        auto it = watches_.find(ids[i]); // an earlier handler may have stopped it
        if (it == watches_.end())
            continue;
        std::function<void()> ready = it->second.second;
        ready();
    }
}

void TVirtualClock::Advance(std::uint64_t ms) {
    const std::uint64_t end = now_ + ms;
    for (;;) {
        DeliverReadable();
        // The earliest due timer; ties go to the one started first.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        if (next == timers_.end() || next->second.due > end)
            break;
        now_ = next->second.due;
        // Rescheduled before the tick runs, so a StopTimer inside the tick really removes it; the
        // fresh order puts it behind timers already waiting at the same due time (interval 10
        // firing at 10 is next due at 20).
        next->second.due = now_ + next->second.interval;
        next->second.order = nextOrder_++;
        // Copy the handler: the tick may stop or restart its own timer.
        std::function<void()> tick = next->second.tick;
        tick();
    }
    // Time reaches end even when no timer fell due.
    now_ = end;
    DeliverReadable();
}

namespace {
// Never destroyed: timers and watches of static lifetime may stop after it would.
TVirtualClock& DefaultLoop() {
    static auto* loop = new TVirtualClock;
    return *loop;
}
IEventLoop* installed = nullptr;
} // namespace

IEventLoop& CurrentEventLoop() { return installed ? *installed : DefaultLoop(); }
void SetEventLoop(IEventLoop* loop) {
    // The old loop is taken before installed changes, so passing null returns to the default loop
    // and its watches move back.
    IEventLoop& from = CurrentEventLoop();
    installed = loop;
    TReadableWatch::MoveAll(from, CurrentEventLoop());
}

} // namespace kelvane
