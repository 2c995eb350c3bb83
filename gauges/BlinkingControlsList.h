// TBlinkingControlsList: the one blink timer that makes every blinking pane switch its
// caption colour in step. Created by the first pane, freed by the last. The timer runs
// only while at least one pane blinks; while none does, the blink phase stands still
// and goes on from where it stopped (the phase in progress starting afresh) when a pane
// starts blinking again.
#pragma once

#include "gauges/GaugeTypes.h"
#include "platform/Timer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvane {

class TCustomStatusPane;

class TBlinkingControlsList {
public:
    TBlinkingControlsList();
    virtual ~TBlinkingControlsList();

    virtual int Count() const { return static_cast<int>(panes_.size()); }
    void Add(TCustomStatusPane* pane) { panes_.push_back(pane); }
    void Remove(TCustomStatusPane* pane);
    // Starts or stops the timer after a pane's Blinking changed. Raises EOutOfResources
    // when the system refuses the timer.
    void BlinkingChanged();

    TBlinkPhase Phase() const { return phase_; }
    // Durations of phNormal (off) and phBlink (on); used from the next switch into them.
    std::uint16_t OffTime() const { return offTime_; }
    void SetOffTime(std::uint16_t ms) { offTime_ = ms; }
    std::uint16_t OnTime() const { return onTime_; }
    void SetOnTime(std::uint16_t ms) { onTime_ = ms; }
    const TTimer& BlinkTimer() const { return *blinkTimer_; }

private:
    void BlinkTick();

    TBlinkPhase phase_ = phBlink;
    std::vector<TCustomStatusPane*> panes_;
    std::unique_ptr<TTimer> blinkTimer_;
    std::uint16_t offTime_ = 500;
    std::uint16_t onTime_ = 500;
};

// The process-wide list; null while no pane exists.
extern TBlinkingControlsList* BlinkingControls;

} // namespace kelvane
