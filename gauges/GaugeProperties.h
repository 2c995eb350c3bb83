// The published properties of the gauge classes and the descriptions of their types.
#pragma once

#include "gauges/GaugeTypes.h"
#include "gauges/PollingStatus.h"
#include "gauges/ResourceSampling.h"
#include "gauges/ResourceStatus.h"
#include "gauges/StatusPane.h"
#include "platform/rtti/FormClasses.h"
#include "platform/rtti/PlatformClasses.h"

namespace kelvane {

// There is one overload per enumeration, chosen by the tag type, and each returns the single
// static description built in GaugeProperties.cpp.
const TTypeInfo& TypeInfoFor(TTag<TResourceType>);
const TTypeInfo& TypeInfoFor(TTag<TDisplayStyle>);
const TTypeInfo& TypeInfoFor(TTag<TBarStyle>);
const TTypeInfo& TypeInfoFor(TTag<TOrientation>);
const TTypeInfo& TypeInfoFor(TTag<TFrameStyle>);

const TTypeInfo& BorderWidthTypeInfo();  // "TBorderWidth", 0 .. 2147483647
const TTypeInfo& SegmentRangeTypeInfo(); // "TSegmentRange", 1 .. 100
// These hold the function rather than its result, so a description is built on first use instead
// of during constant initialization.
inline constexpr TTypeRef<TBorderWidth> BorderWidthType{&BorderWidthTypeInfo};
inline constexpr TTypeRef<TSegmentRange> SegmentRangeType{&SegmentRangeTypeInfo};

// Each call returns the same static table.
const TClassInfo& ClassInfoFor(TTag<TCustomStatusPane>);
const TClassInfo& ClassInfoFor(TTag<TPollingStatus>);
const TClassInfo& ClassInfoFor(TTag<TResourceStatus>);

} // namespace kelvane
