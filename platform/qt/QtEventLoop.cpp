/*
 * Runs platform timers and descriptor watches on Qt's loop. A timer is stored in ticks_ under Qt's
 * own timer id, which is the id returned and the one timerEvent receives. A watch is a socket
 * notifier owned by watches_ under an id counted from 1. Every callback runs through Guarded, and
 * 0 is the failure id for both.
 */
#include "platform/qt/QtEventLoop.h"

#include "platform/Application.h"
#include "platform/TickPath.h"

#include <QTimerEvent>

#include <limits>

namespace kelvane::qt {

TTimerId TQtEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    // Qt takes the interval as an int, so 0 and anything above int's maximum are refused; for
    // example, 3000000000 ms returns 0.
    if (intervalMs == 0 || intervalMs > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return 0;
    const int id = startTimer(static_cast<int>(intervalMs), Qt::PreciseTimer);
    if (id <= 0)
        return 0;
    ticks_[id] = std::move(tick);
    return static_cast<TTimerId>(id);
}

void TQtEventLoop::StopTimer(TTimerId id) {
    auto it = ticks_.find(static_cast<int>(id));
    if (it == ticks_.end())
        return;
    killTimer(it->first);
    ticks_.erase(it);
}

KELVANE_TICK_PATH void TQtEventLoop::timerEvent(QTimerEvent* event) {
    auto it = ticks_.find(event->timerId());
    if (it == ticks_.end())
        return;
    // A copy: the tick may stop or restart its own timer.
    std::function<void()> tick = it->second;
    Guarded(nullptr, tick);
}

} // namespace kelvane::qt

namespace kelvane::qt {

TWatchId TQtEventLoop::WatchReadable(int fd, std::function<void()> ready) {
    if (fd < 0)
        return 0;
    auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    if (!notifier->isValid())
        return 0;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [ready = std::move(ready)] { Guarded(nullptr, ready); });
    // Ids start at 1, which leaves 0 free as the failure value.
    const TWatchId id = nextWatch_++;
    watches_[id] = std::move(notifier);
    return id;
}

void TQtEventLoop::StopWatching(TWatchId id) {
    auto it = watches_.find(id);
    if (it == watches_.end())
        return;
    // The handler under way may be the one stopping: the notifier goes later.
    it->second->setEnabled(false);
    // release() hands ownership to deleteLater before the erase, so erasing the entry does not
    // delete the notifier now.
    it->second.release()->deleteLater();
    watches_.erase(it);
}

} // namespace kelvane::qt
