// TPollingList: the one poll timer that calls every polling pane in registration order.
// Created by the first polling pane, freed by the last.
#pragma once

#include "platform/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvane {

class TPollingStatus;

class TPollingList {
public:
    TPollingList();
    virtual ~TPollingList();

    virtual int Count() const { return static_cast<int>(panes_.size()); }
    virtual bool Active() const { return pollTimer_->Enabled(); }
    virtual void SetActive(bool v) { pollTimer_->SetEnabled(v); }
    virtual std::uint16_t Interval() const { return static_cast<std::uint16_t>(pollTimer_->Interval()); }
    virtual void SetInterval(std::uint16_t ms) { pollTimer_->SetInterval(ms); }

    void Add(TPollingStatus* pane) { panes_.push_back(pane); }
    void Remove(TPollingStatus* pane);
    const TTimer& PollTimer() const { return *pollTimer_; }

private:
    void PollTick();

    std::vector<TPollingStatus*> panes_;
    std::unique_ptr<TTimer> pollTimer_;
};

// The process-wide list; null while no polling pane exists.
extern TPollingList* PollingList;

} // namespace kelvane
