// The seam between timers, descriptor watches and whatever runs the message loop.
//
// An implementation delivers timer ticks and descriptor readiness on the one
// user-interface thread.
// Timer contract:
// - StartTimer(intervalMs > 0, tick) returns a non-zero id, or 0 when the system
//   refuses another timer. The tick runs every intervalMs until StopTimer(id).
// - StopTimer(id) for an unknown or already stopped id does nothing.
// - A tick may start and stop timers, including its own.
// Descriptor contract:
// - WatchReadable(fd, ready) returns a non-zero id, or 0 when the loop cannot watch
//   that descriptor (or watches none at all: the default). While watched, ready runs
//   whenever fd has something to read, level-triggered: ready must read what is there,
//   or it is called again straight away. The loop never reads, closes or owns fd.
// - StopWatching(id) for an unknown or already stopped id does nothing; after it, ready
//   is not called again. A ready handler may stop its own watch and start timers.
// - The loop itself costs nothing per watched descriptor while nothing arrives on it:
//   the descriptor is part of the one wait the loop makes anyway.
// Code outside the loops watches through TReadableWatch (ReadableWatch.h), which moves
// its watch along when SetEventLoop installs another loop.
#pragma once

#include <cstdint>
#include <functional>

namespace kelvane {

using TTimerId = std::uint64_t;
using TWatchId = std::uint64_t;

class IEventLoop {
public:
    virtual ~IEventLoop() = default;
    virtual TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(TTimerId id) = 0;
    virtual TWatchId WatchReadable(int /*fd*/, std::function<void()> /*ready*/) { return 0; }
    virtual void StopWatching(TWatchId /*id*/) {}
};

// The loop that timers use. Never null: until one is installed a virtual clock serves.
IEventLoop& CurrentEventLoop();
// Installs a loop (not owned); null restores the built-in virtual clock. Every live
// TReadableWatch leaves the old loop (which must still exist) for the new one.
void SetEventLoop(IEventLoop* loop);

} // namespace kelvane
