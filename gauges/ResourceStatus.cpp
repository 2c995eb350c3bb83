/*
 * Keeps the gauge's sample current. Each poll, or a change of resource type, takes a sample, but
 * only a first sample or a changed percentage rewrites the tool-tip and requests a repaint. The
 * setters repaint only on a real change.
 */
#include "gauges/ResourceStatus.h"

#include "platform/StoreIfChanged.h"
#include "platform/TickPath.h"

#include <cstdio>

namespace kelvane {

const char* const ResourceNames[4] = {"System", "User", "GDI", "Memory"};

TResourceStatus::TResourceStatus(TComponent* owner) : TPollingStatus(owner) {
    resourceType_ = rtSystem;
    // The base constructor has already set the fill colour, so the bar background starts as
    // clBtnFace.
    backColor_ = FillColor();
    barColor_ = clHighlight;
    freeKB_ = 0;
    freePercent_ = 0;
    orientation_ = orHorizontal;
    numSegments_ = 15;
    showPercent_ = false;
    SetShowHint(true);
}

void TResourceStatus::SetBackColor(TColor v) {
    if (StoreIfChanged(backColor_, v))
        Invalidate();
}

void TResourceStatus::SetBarColor(TColor v) {
    if (StoreIfChanged(barColor_, v))
        Invalidate();
}

void TResourceStatus::SetDisplayStyle(TDisplayStyle v) {
    if (StoreIfChanged(displayStyle_, v))
        Invalidate();
}

void TResourceStatus::SetNumSegments(TSegmentRange v) {
    if (StoreIfChanged(numSegments_, v))
        Invalidate();
}

void TResourceStatus::SetOrientation(TOrientation v) {
    if (StoreIfChanged(orientation_, v))
        Invalidate();
}

void TResourceStatus::SetShowPercent(bool v) {
    if (StoreIfChanged(showPercent_, v))
        Invalidate();
}

void TResourceStatus::SetBarStyle(TBarStyle v) {
    if (barStyle_ == v)
        return;
    barStyle_ = v;
    // The flag is set directly, so the style change and the cleared flag cost a single repaint.
    showPercent_ = false;
    Invalidate();
}

void TResourceStatus::SetResourceType(TResourceType v) {
    if (resourceType_ == v)
        return;
    resourceType_ = v;
    TimerExpired();
}

KELVANE_TICK_PATH void TResourceStatus::TimerExpired() {
    // SampleResource writes kilobytes only for rtMemory, so every other type reads 0.
    freeKB_ = 0;
    const std::int32_t previous = freePercent_;
    const bool first = NoteSample();
    SampleResource(resourceType_, freePercent_, freeKB_);
    if (first || freePercent_ != previous) {
        char hint[64];
        // This guards the four-entry name table. For example, rtMemory at 42 gives the hint
        // "Memory: 42%".
        const char* name = resourceType_ <= rtMemory ? ResourceNames[resourceType_] : "";
        std::snprintf(hint, sizeof hint, "%s: %d%%", name, static_cast<int>(freePercent_));
        SetHint(hint);
        Invalidate();
    }
    // This runs last, so an OnTimerExpired handler sees the new figures and hint.
    TPollingStatus::TimerExpired();
}

} // namespace kelvane
