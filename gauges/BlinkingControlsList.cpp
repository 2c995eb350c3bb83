#include "gauges/BlinkingControlsList.h"

#include "gauges/StatusPane.h"

#include <algorithm>

namespace kelvane {

TBlinkingControlsList* BlinkingControls = nullptr;

TBlinkingControlsList::TBlinkingControlsList() : blinkTimer_(std::make_unique<TTimer>(nullptr)) {
    blinkTimer_->SetOnTimer([this](TObject*) { BlinkTick(); });
    blinkTimer_->SetInterval(offTime_);
    blinkTimer_->SetEnabled(true);
}

TBlinkingControlsList::~TBlinkingControlsList() = default;

void TBlinkingControlsList::Remove(TCustomStatusPane* pane) {
    auto it = std::find(panes_.begin(), panes_.end(), pane);
    if (it != panes_.end())
        panes_.erase(it);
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
