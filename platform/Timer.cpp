/*
 * Drives TTimer through the current event loop. Each setter that changes a value calls
 * UpdateTimer, which stops any running timer and starts a new one only while the interval is
 * nonzero, the timer is enabled and a handler is set. Every tick runs Timer, which hands
 * exceptions to the application.
 */
#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/TickPath.h"

namespace kelvane {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() {
    if (id_ != 0)
        loop_->StopTimer(id_);
}

void TTimer::UpdateTimer() {
    if (id_ != 0) {
        loop_->StopTimer(id_);
        id_ = 0;
    }
    if (interval_ != 0 && enabled_ && onTimer_) {
        // Keeps the loop that started this timer, so StopTimer reaches that same loop even after
        // another one becomes current.
        loop_ = &CurrentEventLoop();
        id_ = loop_->StartTimer(interval_, [this] { Timer(); });
        if (id_ == 0)
            throw EOutOfResources(SNoTimers);
    }
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    UpdateTimer();
}

KELVANE_TICK_PATH void TTimer::Timer() {
    try {
        if (onTimer_)
            onTimer_(this);
    } catch (...) {
        Application().HandleException(this);
    }
}

} // namespace kelvane
