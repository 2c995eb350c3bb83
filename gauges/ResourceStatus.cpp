#include "gauges/ResourceStatus.h"

#include <cstdio>

namespace kelvane {

const char* const ResourceNames[4] = {"System", "User", "GDI", "Memory"};

TResourceStatus::TResourceStatus(TComponent* owner) : TPollingStatus(owner) {
    resourceType_ = rtSystem;
    backColor_ = FillColor();
    barColor_ = clHighlight;
    freeKB_ = 0;
    freePercent_ = 0;
    orientation_ = orHorizontal;
    numSegments_ = 15;
    showPercent_ = false;
    SetShowHint(true);
}

#define KELVANE_GAUGE_SETTER(Setter, field, Type)                                                  \
    void TResourceStatus::Setter(Type v) {                                                         \
        if (field == v)                                                                            \
            return;                                                                                \
        field = v;                                                                                 \
        Invalidate();                                                                              \
    }

KELVANE_GAUGE_SETTER(SetBackColor, backColor_, TColor)
KELVANE_GAUGE_SETTER(SetBarColor, barColor_, TColor)
KELVANE_GAUGE_SETTER(SetDisplayStyle, displayStyle_, TDisplayStyle)
KELVANE_GAUGE_SETTER(SetNumSegments, numSegments_, TSegmentRange)
KELVANE_GAUGE_SETTER(SetOrientation, orientation_, TOrientation)
KELVANE_GAUGE_SETTER(SetShowPercent, showPercent_, bool)
#undef KELVANE_GAUGE_SETTER

void TResourceStatus::SetBarStyle(TBarStyle v) {
    if (barStyle_ == v)
        return;
    barStyle_ = v;
    showPercent_ = false;
    Invalidate();
}

void TResourceStatus::SetResourceType(TResourceType v) {
    if (resourceType_ == v)
        return;
    resourceType_ = v;
    TimerExpired();
}

void TResourceStatus::TimerExpired() {
    freeKB_ = 0;
    const std::int32_t previous = freePercent_;
    SampleResource(resourceType_, freePercent_, freeKB_);
    if (freePercent_ != previous) {
        char hint[64];
        const char* name = resourceType_ <= rtMemory ? ResourceNames[resourceType_] : "";
        std::snprintf(hint, sizeof hint, "%s: %d%%", name, static_cast<int>(freePercent_));
        SetHint(hint);
        Invalidate();
    }
    TPollingStatus::TimerExpired();
}

} // namespace kelvane
