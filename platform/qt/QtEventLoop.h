// The event loop for timers in the program: Qt's own loop. Every platform timer is a
// precise Qt timer on one hidden object, so a timer wakes the process exactly at its
// interval and nothing else is scheduled.
#pragma once

#include "platform/EventLoop.h"

#include <QObject>

#include <functional>
#include <unordered_map>

namespace kelvane::qt {

class TQtEventLoop : public QObject, public IEventLoop {
public:
    TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId id) override;
    std::size_t ActiveTimers() const { return ticks_.size(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::unordered_map<int, std::function<void()>> ticks_;
};

} // namespace kelvane::qt
