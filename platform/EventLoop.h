// The seam between timers and whatever runs the message loop.
//
// An implementation delivers timer ticks on the one user-interface thread.
// Contract:
// - StartTimer(intervalMs > 0, tick) returns a non-zero id, or 0 when the system
//   refuses another timer. The tick runs every intervalMs until StopTimer(id).
// - StopTimer(id) for an unknown or already stopped id does nothing.
// - A tick may start and stop timers, including its own.
#pragma once

#include <cstdint>
#include <functional>

namespace kelvane {

using TTimerId = std::uint64_t;

class IEventLoop {
public:
    virtual ~IEventLoop() = default;
    virtual TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(TTimerId id) = 0;
};

// The loop that timers use. Never null: until one is installed a virtual clock serves.
IEventLoop& CurrentEventLoop();
// Installs a loop (not owned); null restores the built-in virtual clock.
void SetEventLoop(IEventLoop* loop);

} // namespace kelvane
