#include "platform/VirtualClock.h"

namespace kelvane {

TTimerId TVirtualClock::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    if (intervalMs == 0 || timers_.size() >= limit_)
        return 0;
    TTimerId id = nextId_++;
    timers_[id] = Timer{intervalMs, now_ + intervalMs, nextOrder_++, std::move(tick)};
    return id;
}

void TVirtualClock::StopTimer(TTimerId id) { timers_.erase(id); }

void TVirtualClock::Advance(std::uint64_t ms) {
    const std::uint64_t end = now_ + ms;
    for (;;) {
        // The earliest due timer; ties go to the one started first.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        if (next == timers_.end() || next->second.due > end)
            break;
        now_ = next->second.due;
        next->second.due = now_ + next->second.interval;
        next->second.order = nextOrder_++;
        // Copy the handler: the tick may stop or restart its own timer.
        std::function<void()> tick = next->second.tick;
        tick();
    }
    now_ = end;
}

namespace {
TVirtualClock& DefaultLoop() {
    static TVirtualClock loop;
    return loop;
}
IEventLoop* installed = nullptr;
} // namespace

IEventLoop& CurrentEventLoop() { return installed ? *installed : DefaultLoop(); }
void SetEventLoop(IEventLoop* loop) { installed = loop; }

} // namespace kelvane
