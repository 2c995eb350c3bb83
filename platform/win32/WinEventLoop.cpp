/*
 * Runs timers through one message-only window. StartTimer hands out increasing ids, calls SetTimer
 * and keeps the callback under that id. On WM_TIMER the id is looked up and the callback is run
 * guarded. StopTimer kills the timer and forgets the callback. A returned id of 0 means the timer
 * did not start.
 */
#include "platform/win32/WinEventLoop.h"

#include "platform/Application.h"

namespace kelvane::win32 {

namespace {
constexpr const wchar_t* kClassName = L"KelvaneTimers";
} // namespace

TWinEventLoop::TWinEventLoop() {
    RegisterWindowClass(kClassName);
    // A window with the HWND_MESSAGE parent is never shown and only receives messages.
    window_ = CreateHandledWindow(*this, kClassName, 0, 0, HWND_MESSAGE);
}

TWinEventLoop::~TWinEventLoop() {
    for (const auto& [id, tick] : ticks_)
        KillTimer(window_, id);
    if (window_)
        DestroyWindow(window_);
}

TTimerId TWinEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> tick) {
    // SetTimer takes at most USER_TIMER_MAXIMUM; longer intervals would be cut short.
    if (!window_ || intervalMs == 0 || intervalMs > USER_TIMER_MAXIMUM)
        return 0;
    // Ids start at 1, so 0 stays free to mean failure.
    const UINT_PTR id = nextId_++;
    if (SetTimer(window_, id, intervalMs, nullptr) == 0)
        return 0;
    // The callback is stored only after SetTimer succeeds, so ticks_ holds only running timers.
    ticks_[id] = std::move(tick);
    return static_cast<TTimerId>(id);
}

void TWinEventLoop::StopTimer(TTimerId id) {
    auto it = ticks_.find(static_cast<UINT_PTR>(id));
    if (it == ticks_.end())
        return;
    KillTimer(window_, it->first);
    ticks_.erase(it);
}

bool TWinEventLoop::HandleMessage(HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg != WM_TIMER)
        return false;
    result = 0;
    auto it = ticks_.find(wParam);
    // A tick that was already queued for a timer stopped since then finds nothing and is dropped.
    if (it == ticks_.end())
        return true;
    // A copy: the tick may stop or restart its own timer.
    std::function<void()> tick = it->second;
    Guarded(nullptr, tick);
    return true;
}

} // namespace kelvane::win32
