// Descriptions of the platform's property types: colours, cursors, sizes, its
// enumerations, sets and event types.
#pragma once

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/SizeConstraints.h"
#include "platform/Strings.h"
#include "platform/Types.h"
#include "platform/rtti/TypeInfo.h"

namespace kelvane {

const TTypeInfo& ColorTypeInfo();  // "TColor", an Integer
const TTypeInfo& CursorTypeInfo(); // "TCursor", -32768 .. 32767
const TTypeInfo& FontCharsetTypeInfo(); // "TFontCharset", 0 .. 255
const TTypeInfo& ConstraintSizeTypeInfo(); // "TConstraintSize", 0 .. 2147483647

// Each reference holds only a pointer to its description function, so it can be constexpr and
// defined in a header, and the description is built on the first call to Get.
inline constexpr TTypeRef<TColor> ColorType{&ColorTypeInfo};
inline constexpr TTypeRef<TCursor> CursorType{&CursorTypeInfo};
inline constexpr TTypeRef<TFontCharset> FontCharsetType{&FontCharsetTypeInfo};
inline constexpr TTypeRef<TConstraintSize> ConstraintSizeType{&ConstraintSizeTypeInfo};

// Picked by the TTag argument through argument-dependent lookup; each definition in
// PlatformTypes.cpp returns one static description built on first use.
const TTypeInfo& TypeInfoFor(TTag<TAlignment>);
const TTypeInfo& TypeInfoFor(TTag<TAlign>);
const TTypeInfo& TypeInfoFor(TTag<TFontPitch>);
const TTypeInfo& TypeInfoFor(TTag<TFontStyle>);
// Its description is a set whose member type is the TFontStyle description declared just above;
// the same pairing holds for TShiftState with TShiftStateFlag and for TAnchors with TAnchorKind.
const TTypeInfo& TypeInfoFor(TTag<TFontStyles>);
const TTypeInfo& TypeInfoFor(TTag<TShiftStateFlag>);
const TTypeInfo& TypeInfoFor(TTag<TShiftState>);
const TTypeInfo& TypeInfoFor(TTag<TDuplicates>);
const TTypeInfo& TypeInfoFor(TTag<TAnchorKind>);
const TTypeInfo& TypeInfoFor(TTag<TAnchors>);
const TTypeInfo& TypeInfoFor(TTag<TDragKind>);
const TTypeInfo& TypeInfoFor(TTag<TDragMode>);
// The event types are described only by kind and name, so two events that share one C++ type also
// share one description.
const TTypeInfo& TypeInfoFor(TTag<TNotifyEvent>);
const TTypeInfo& TypeInfoFor(TTag<TMouseMoveEvent>);
const TTypeInfo& TypeInfoFor(TTag<TMouseEvent>);
// Also OnEndDrag's and OnEndDock's type (TEndDragEvent), the same C++ type.
const TTypeInfo& TypeInfoFor(TTag<TDragDropEvent>);
const TTypeInfo& TypeInfoFor(TTag<TDragOverEvent>);
const TTypeInfo& TypeInfoFor(TTag<TStartDragEvent>);
const TTypeInfo& TypeInfoFor(TTag<TStartDockEvent>);

} // namespace kelvane
