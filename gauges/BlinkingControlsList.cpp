#include "gauges/BlinkingControlsList.h"

#include "gauges/StatusPane.h"

#include <algorithm>

namespace kelvane {

TBlinkingControlsList* BlinkingControls = nullptr;

TBlinkingControlsList::TBlinkingControlsList() : blinkTimer_(std::make_unique<TTimer>(nullptr)) {
    // The timer runs only while a pane blinks: until then it would wake the process
    // for nothing.
    blinkTimer_->SetEnabled(false);
    blinkTimer_->SetOnTimer([this](TObject*) { BlinkTick(); });
    blinkTimer_->SetInterval(offTime_);
}

TBlinkingControlsList::~TBlinkingControlsList() = default;

void TBlinkingControlsList::Remove(TCustomStatusPane* pane) {
    auto it = std::find(panes_.begin(), panes_.end(), pane);
    if (it != panes_.end())
        panes_.erase(it);
    BlinkingChanged();
}

void TBlinkingControlsList::BlinkingChanged() {
    bool any = false;
    for (TCustomStatusPane* pane : panes_)
        any = any || pane->Perform(CM_QUERYBLINKING, 0, 0) == 1;
    // Enabling keeps the interval of the phase in progress, and an interval of 0 (a
    // phase that lasts for ever) keeps the timer stopped.
    blinkTimer_->SetEnabled(any);
}

void TBlinkingControlsList::BlinkTick() {
    if (phase_ == phBlink) {
        phase_ = phNormal;
        blinkTimer_->SetInterval(offTime_);
    } else {
        phase_ = phBlink;
        blinkTimer_->SetInterval(onTime_);
    }
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        TCustomStatusPane* pane = panes_[static_cast<std::size_t>(i)];
        if (pane->Perform(CM_QUERYBLINKING, 0, 0) == 1)
            pane->Perform(CM_SETBLINKPHASE, phase_, 0);
    }
}

} // namespace kelvane
