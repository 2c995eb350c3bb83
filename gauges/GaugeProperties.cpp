/*
 * Describes the gauge enumerations, two ranged integer types and the published properties of the
 * three gauge classes for the runtime type system. Each description is a function-local static,
 * built on the first call and then returned by reference, so every lookup shares one object and
 * none depends on initialization order. Each class table names its base class, forming the chain
 * TGraphicControl, TCustomStatusPane, TPollingStatus, TResourceStatus. A namespace-scope
 * initializer at the end builds the TResourceStatus table during static initialization.
 */
#include "gauges/GaugeProperties.h"

#include "platform/rtti/ClassTable.h"

#include <limits>

namespace kelvane {

// Expands to a definition of the function named by Signature that builds the given description
// once, on its first call, and returns that same object afterwards; C++ makes this first
// initialization thread-safe. The macro is undefined after its last use so the name does not reach
// later code.
#define KELVANE_TYPE_INFO(Signature, ...)                                                          \
    const TTypeInfo& Signature {                                                                   \
        static const TTypeInfo info = __VA_ARGS__;                                                 \
        return info;                                                                               \
    }

// Each name list must keep the order of its enumerators, because a value's position selects its
// name: rtGDI is 2, so it names the third entry.
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TResourceType>),
                  EnumTypeInfo("TResourceType", {"rtSystem", "rtUser", "rtGDI", "rtMemory"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDisplayStyle>), EnumTypeInfo("TDisplayStyle", {"dsBar", "dsText"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TBarStyle>), EnumTypeInfo("TBarStyle", {"bsTraditional", "bsLED"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TOrientation>),
                  EnumTypeInfo("TOrientation", {"orHorizontal", "orVertical"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TFrameStyle>),
                  EnumTypeInfo("TFrameStyle", {"fsNone", "fsFlat", "fsGroove", "fsBump", "fsLowered",
                                               "fsButtonDown", "fsRaised", "fsButtonUp", "fsStatus",
                                               "fsPopup"}))
KELVANE_TYPE_INFO(BorderWidthTypeInfo(), OrdinalTypeInfo(tkInteger, "TBorderWidth", 0,
                                                         std::numeric_limits<std::int32_t>::max()))
KELVANE_TYPE_INFO(SegmentRangeTypeInfo(), OrdinalTypeInfo(tkInteger, "TSegmentRange", 1, 100))
#undef KELVANE_TYPE_INFO

const TClassInfo& ClassInfoFor(TTag<TCustomStatusPane>) {
    using C = TCustomStatusPane;
    // Each property is listed with its getter and setter. Events pass only the member, which is
    // read and written directly. A type argument names the published type where the C++ type
    // cannot show it: TBorderWidth is an alias of std::uint32_t, but it is published as the range
    // 0 to 2147483647.
    static const TClassInfo info{
        TClassTable<C, TGraphicControl>("TCustomStatusPane")
            .Prop("BorderWidth", BorderWidthType, &C::BorderWidth, &C::SetBorderWidth)
            .Prop("FillColor", ColorType, &C::FillColor, &C::SetFillColor)
            .Prop("FlatColor", ColorType, &C::FlatColor, &C::SetFlatColor)
            .Prop("FrameStyle", &C::FrameStyle, &C::SetFrameStyle)
            .Prop("OnMouseEnter", &C::OnMouseEnter)
            .Prop("OnMouseLeave", &C::OnMouseLeave)
            .Prop("Width", IntegerType, &C::Width, &C::SetWidth)
            .Prop("Height", IntegerType, &C::Height, &C::SetHeight)
            .Prop("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Prop("Align", &C::Align, &C::SetAlign)
            .Prop("Enabled", &C::Enabled, &C::SetEnabled)
            .Prop("Font", &C::Font, &C::SetFont)
            .Prop("ParentFont", &C::ParentFont, &C::SetParentFont)
            .Prop("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
            .Prop("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Prop("Visible", &C::Visible, &C::SetVisible)
            .Prop("OnClick", &C::OnClick)
            .Prop("OnDblClick", &C::OnDblClick)
            .Prop("Anchors", &C::Anchors, &C::SetAnchors)
            .Prop("Constraints", &C::Constraints, &C::SetConstraints)
            .Prop("DragCursor", CursorType, &C::DragCursor, &C::SetDragCursor)
            .Prop("DragKind", &C::DragKind, &C::SetDragKind)
            .Prop("DragMode", &C::DragMode, &C::SetDragMode)
            .Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)
            .Prop("OnDragDrop", &C::OnDragDrop)
            .Prop("OnDragOver", &C::OnDragOver)
            .Prop("OnEndDock", &C::OnEndDock)
            .Prop("OnEndDrag", &C::OnEndDrag)
            .Prop("OnMouseDown", &C::OnMouseDown)
            .Prop("OnMouseMove", &C::OnMouseMove)
            .Prop("OnMouseUp", &C::OnMouseUp)
            .Prop("OnStartDock", &C::OnStartDock)
            .Prop("OnStartDrag", &C::OnStartDrag)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TPollingStatus>) {
    using C = TPollingStatus;
    // Active and Interval read and write the shared poll list, so a value stored or loaded for one
    // pane is the value for every polling pane. WordType matches the 16-bit milliseconds.
    static const TClassInfo info{TClassTable<C, TCustomStatusPane>("TPollingStatus")
                                     .Prop("Active", &C::Active, &C::SetActive)
                                     .Prop("Interval", WordType, &C::Interval, &C::SetInterval)
                                     .Prop("OnTimerExpired", &C::OnTimerExpired)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TResourceStatus>) {
    using C = TResourceStatus;
    // Alignment through CaptionOffset belong to TCustomStatusPane but are absent from its table,
    // so only this class publishes them. NumSegments is published as 1 to 100, although its C++
    // type is a byte.
    static const TClassInfo info{
        TClassTable<C, TPollingStatus>("TResourceStatus")
            // Declared by the pane, published here.
            .Prop("Alignment", &C::Alignment, &C::SetAlignment)
            .Prop("Blinking", &C::Blinking, &C::SetBlinking)
            .Prop("BlinkColor", ColorType, &C::BlinkColor, &C::SetBlinkColor)
            .Prop("BlinkIntervalOff", WordType, &C::BlinkIntervalOff, &C::SetBlinkIntervalOff)
            .Prop("BlinkIntervalOn", WordType, &C::BlinkIntervalOn, &C::SetBlinkIntervalOn)
            .Prop("CaptionOffset", IntegerType, &C::CaptionOffset, &C::SetCaptionOffset)
            // The gauge's own.
            .Prop("BackColor", ColorType, &C::BackColor, &C::SetBackColor)
            .Prop("BarColor", ColorType, &C::BarColor, &C::SetBarColor)
            .Prop("BarStyle", &C::BarStyle, &C::SetBarStyle)
            .Prop("DisplayStyle", &C::DisplayStyle, &C::SetDisplayStyle)
            .Prop("NumSegments", SegmentRangeType, &C::NumSegments, &C::SetNumSegments)
            .Prop("Orientation", &C::Orientation, &C::SetOrientation)
            .Prop("ResourceType", &C::ResourceType, &C::SetResourceType)
            .Prop("ShowPercent", &C::ShowPercent, &C::SetShowPercent)};
    return info;
}

namespace {

// Registers the tables by name as soon as this file is linked in.
const bool registered = (ClassInfoFor(TTag<TResourceStatus>{}), true);

} // namespace

} // namespace kelvane
