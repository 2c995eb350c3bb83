// TResourceStatus: the resource gauge. Samples its resource on every poll, keeps the
// free percentage and its tool-tip current, and paints it as a bar or as text.
#pragma once

#include "gauges/PollingStatus.h"
#include "gauges/ResourceSampling.h"

#include <cstdint>
#include <string>

namespace kelvane {

// The resource names by TResourceType.
extern const char* const ResourceNames[4];

// The gauge. Its properties feed Paint, and its figures change only in TimerExpired.
class TResourceStatus : public TPollingStatus {
public:
    explicit TResourceStatus(TComponent* owner);
    std::string ClassName() const override { return "TResourceStatus"; }

    TColor BackColor() const { return backColor_; }
    virtual void SetBackColor(TColor v);
    TColor BarColor() const { return barColor_; }
    virtual void SetBarColor(TColor v);
    TBarStyle BarStyle() const { return barStyle_; }
    // Changing the bar style also turns ShowPercent off.
    virtual void SetBarStyle(TBarStyle v);
    TDisplayStyle DisplayStyle() const { return displayStyle_; }
    virtual void SetDisplayStyle(TDisplayStyle v);
    TSegmentRange NumSegments() const { return numSegments_; }
    virtual void SetNumSegments(TSegmentRange v);
    TOrientation Orientation() const { return orientation_; }
    virtual void SetOrientation(TOrientation v);
    TResourceType ResourceType() const { return resourceType_; }
    // Setting a new resource type samples it at once, which also fires OnTimerExpired.
    virtual void SetResourceType(TResourceType v);
    bool ShowPercent() const { return showPercent_; }
    virtual void SetShowPercent(bool v);

    // These are the figures of the last sample; FreeKB is 0 unless the type is rtMemory.
    std::int32_t FreeKB() const { return freeKB_; }
    std::int32_t FreePercent() const { return freePercent_; }

    void TimerExpired() override;

protected:
    // In text style, Paint draws the figure as the caption. Otherwise it draws the frame and then
    // a traditional or LED bar.
    void Paint() override;

private:
    // The colour of the bar's unfilled part and of the LED ring.
    TColor backColor_ = 0;
    TColor barColor_ = 0;
    TBarStyle barStyle_ = bsTraditional;
    std::int32_t freeKB_ = 0;
    std::int32_t freePercent_ = 0;
    TOrientation orientation_ = orHorizontal;
    // This is 0 only until the constructor sets it to 15; the published range is 1 to 100.
    TSegmentRange numSegments_ = 0;
    TResourceType resourceType_ = rtSystem;
    bool showPercent_ = false;
    TDisplayStyle displayStyle_ = dsBar;
};

} // namespace kelvane
