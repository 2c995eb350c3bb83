// The event loop for timers and descriptor watches in the program: Qt's own loop. Every
// platform timer is a precise Qt timer on one hidden object, so a timer wakes the
// process exactly at its interval and nothing else is scheduled; a watched descriptor
// is a socket notifier, part of the loop's one wait.
#pragma once

#include "platform/EventLoop.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <unordered_map>

namespace kelvane::qt {

class TQtEventLoop : public QObject, public IEventLoop {
public:
    TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId id) override;
    TWatchId WatchReadable(int fd, std::function<void()> ready) override;
    void StopWatching(TWatchId id) override;
    std::size_t ActiveTimers() const { return ticks_.size(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::unordered_map<int, std::function<void()>> ticks_;
    std::unordered_map<TWatchId, std::unique_ptr<QSocketNotifier>> watches_;
    TWatchId nextWatch_ = 1;
};

} // namespace kelvane::qt
