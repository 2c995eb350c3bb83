// The event loop for timers on Windows: SetTimer on one message-only window, so a tick
// arrives as WM_TIMER through the thread's message loop and nothing else is scheduled.
#pragma once

#include "platform/EventLoop.h"
#include "platform/win32/WinWindow.h"

#include <functional>
#include <unordered_map>

namespace kelvane::win32 {

class TWinEventLoop : public IEventLoop, private TWindowHandler {
public:
    TWinEventLoop();
    ~TWinEventLoop() override;

    TTimerId StartTimer(std::uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TTimerId id) override;
    std::size_t ActiveTimers() const { return ticks_.size(); }

private:
    bool HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    HWND window_ = nullptr;
    UINT_PTR nextId_ = 1;
    std::unordered_map<UINT_PTR, std::function<void()>> ticks_;
};

} // namespace kelvane::win32
