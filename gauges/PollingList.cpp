/*
 * Holds the panes that share one poll timer and, on each tick, calls TimerExpired on each pane in
 * the order it was added. The timer starts enabled at 500 ms.
 */
#include "gauges/PollingList.h"

#include "gauges/PollingStatus.h"
#include "platform/TickPath.h"

#include <algorithm>

namespace kelvane {

TPollingList* PollingList = nullptr;

TPollingList::TPollingList() : pollTimer_(std::make_unique<TTimer>(nullptr)) {
    pollTimer_->SetEnabled(true);
    pollTimer_->SetOnTimer([this](TObject*) { PollTick(); });
    pollTimer_->SetInterval(500);
}

TPollingList::~TPollingList() = default;

void TPollingList::Remove(TPollingStatus* pane) {
    // Only the first match is erased, and a pane that is not in the list is ignored.
    auto it = std::find(panes_.begin(), panes_.end(), pane);
    if (it != panes_.end())
        panes_.erase(it);
}

KELVANE_TICK_PATH void TPollingList::PollTick() {
    const int count = Count();
    for (int i = 0; i < count; ++i)
        panes_[static_cast<std::size_t>(i)]->TimerExpired();
}

} // namespace kelvane
