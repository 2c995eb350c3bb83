/*
 * Puts every polling pane on one process-wide TPollingList. The first pane created makes the list
 * and the last one destroyed frees it and clears the global. A later pane therefore starts a fresh
 * list with an enabled 500 ms timer, and any earlier Active or Interval setting is gone.
 */
#include "gauges/PollingStatus.h"

#include "gauges/PollingList.h"
#include "platform/TickPath.h"

namespace kelvane {

TPollingStatus::TPollingStatus(TComponent* owner) : TCustomStatusPane(owner) {
    if (!PollingList)
        PollingList = new TPollingList();
    PollingList->Add(this);
}

TPollingStatus::~TPollingStatus() {
    PollingList->Remove(this);
    if (PollingList->Count() == 0) {
        delete PollingList;
        PollingList = nullptr;
    }
}

bool TPollingStatus::Active() const { return PollingList->Active(); }
void TPollingStatus::SetActive(bool v) { PollingList->SetActive(v); }
std::uint16_t TPollingStatus::Interval() const { return PollingList->Interval(); }
void TPollingStatus::SetInterval(std::uint16_t ms) { PollingList->SetInterval(ms); }

KELVANE_TICK_PATH bool TPollingStatus::NoteSample() {
    const bool first = !sampled_;
    sampled_ = true;
    return first;
}

KELVANE_TICK_PATH void TPollingStatus::TimerExpired() {
    if (OnTimerExpired)
        OnTimerExpired(this);
}

} // namespace kelvane
