// Descriptions of the platform's property types: colours, cursors, its enumerations,
// sets and event types.
#pragma once

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Strings.h"
#include "platform/Types.h"
#include "platform/rtti/TypeInfo.h"

namespace kelvane {

const TTypeInfo& ColorTypeInfo();  // "TColor", an Integer
const TTypeInfo& CursorTypeInfo(); // "TCursor", -32768 .. 32767
const TTypeInfo& FontCharsetTypeInfo(); // "TFontCharset", 0 .. 255

inline constexpr TTypeRef<TColor> ColorType{&ColorTypeInfo};
inline constexpr TTypeRef<TCursor> CursorType{&CursorTypeInfo};
inline constexpr TTypeRef<TFontCharset> FontCharsetType{&FontCharsetTypeInfo};

const TTypeInfo& TypeInfoFor(TTag<TAlignment>);
const TTypeInfo& TypeInfoFor(TTag<TAlign>);
const TTypeInfo& TypeInfoFor(TTag<TFontPitch>);
const TTypeInfo& TypeInfoFor(TTag<TFontStyle>);
const TTypeInfo& TypeInfoFor(TTag<TFontStyles>);
const TTypeInfo& TypeInfoFor(TTag<TShiftStateFlag>);
const TTypeInfo& TypeInfoFor(TTag<TShiftState>);
const TTypeInfo& TypeInfoFor(TTag<TDuplicates>);
const TTypeInfo& TypeInfoFor(TTag<TNotifyEvent>);
const TTypeInfo& TypeInfoFor(TTag<TMouseMoveEvent>);

} // namespace kelvane
