// TTimer: calls OnTimer every Interval milliseconds while Enabled; never at interval 0.
#pragma once

#include "platform/Component.h"
#include "platform/EventLoop.h"
#include "platform/Types.h"

#include <cstdint>

namespace kelvane {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);

    // Whether the event loop currently runs this timer.
    bool Running() const { return id_ != 0; }

protected:
    // Runs OnTimer; an exception goes to the application object, never further.
    virtual void Timer();

private:
    // Stops the system timer and starts it again when it may tick; raises
    // EOutOfResources when the system refuses it.
    void UpdateTimer();

    bool enabled_ = true;
    std::uint32_t interval_ = 1000;
    TNotifyEvent onTimer_;
    TTimerId id_ = 0;
    IEventLoop* loop_ = nullptr;
};

} // namespace kelvane
