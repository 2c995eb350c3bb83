// TPollingStatus: a pane called on every tick of the shared poll timer.
#pragma once

#include "gauges/StatusPane.h"

#include <cstdint>

namespace kelvane {

class TPollingStatus : public TCustomStatusPane {
public:
    explicit TPollingStatus(TComponent* owner);
    ~TPollingStatus() override;
    std::string ClassName() const override { return "TPollingStatus"; }

    // One setting shared by every polling pane of the process.
    virtual bool Active() const;
    virtual void SetActive(bool v);
    virtual std::uint16_t Interval() const;
    virtual void SetInterval(std::uint16_t ms);

    TNotifyEvent OnTimerExpired;

    // Called by the poll list on every tick; fires OnTimerExpired.
    virtual void TimerExpired();

protected:
    // Records that the pane takes a sample; true only for its first one. A pane that has
    // never sampled treats that sample as a change, so the text it was given at design
    // time never outlives the first real figure, even when that figure equals the
    // initial one.
    bool NoteSample();

private:
    bool sampled_ = false;
};

} // namespace kelvane
