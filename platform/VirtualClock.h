// An event loop on a virtual clock: time moves only when Advance is called, and due
// timers fire in order of due time (equal times in order of starting). Watched
// descriptors are real: Advance looks at them (without waiting) before every due tick
// and at its end, and DeliverReadable looks at them on demand.
#pragma once

#include "platform/EventLoop.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>

namespace kelvane {

class TVirtualClock : public IEventLoop {
public:
    TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId id) override;
    TWatchId WatchReadable(int fd, std::function<void()> ready) override;
    void StopWatching(TWatchId id) override;

    // Runs the handler of every watched descriptor that has something to read now.
    void DeliverReadable();

    // Moves time forward by ms, firing every tick that falls due on the way.
    void Advance(std::uint64_t ms);
    std::uint64_t Now() const { return now_; }
    std::size_t ActiveTimers() const { return timers_.size(); }
    // Makes StartTimer refuse once this many timers run (to test refusal).
    void SetTimerLimit(std::size_t limit) { limit_ = limit; }

private:
    struct Timer {
        std::uint32_t interval;
        std::uint64_t due;
        std::uint64_t order;
        std::function<void()> tick;
    };
    std::map<TTimerId, Timer> timers_;
    std::map<TWatchId, std::pair<int, std::function<void()>>> watches_;
    TWatchId nextWatch_ = 1;
    std::uint64_t now_ = 0;
    TTimerId nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    std::size_t limit_ = std::numeric_limits<std::size_t>::max();
};

} // namespace kelvane
