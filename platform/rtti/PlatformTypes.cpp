/*
 * Builds each platform property type's run-time description on demand and keeps it for the rest of
 * the run. The macro expands every entry into a function that holds a function-local static
 * TTypeInfo. That static is initialised once, on the first call, from the factory expression
 * (OrdinalTypeInfo, EnumTypeInfo, SetTypeInfo or MethodTypeInfo), and every later call returns the
 * same object. A set type's description asks for its member type's description by calling that
 * type's own function, so the member's static is built first if it is not yet there.
 */
#include "platform/rtti/PlatformTypes.h"

#include <limits>

namespace kelvane {

// The variadic tail takes the whole factory expression, so commas inside an initializer list of
// names do not split the macro's arguments.
#define KELVANE_TYPE_INFO(Signature, ...)                                                          \
    const TTypeInfo& Signature {                                                                   \
        static const TTypeInfo info = __VA_ARGS__;                                                 \
        return info;                                                                               \
    }

// The range covers all of std::int32_t, so every TColor value, negative ones included, counts as
// in range.
KELVANE_TYPE_INFO(ColorTypeInfo(), OrdinalTypeInfo(tkInteger, "TColor",
                                                   std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()))
KELVANE_TYPE_INFO(CursorTypeInfo(), OrdinalTypeInfo(tkInteger, "TCursor", -32768, 32767))
KELVANE_TYPE_INFO(FontCharsetTypeInfo(), OrdinalTypeInfo(tkInteger, "TFontCharset", 0, 255))
KELVANE_TYPE_INFO(ConstraintSizeTypeInfo(), OrdinalTypeInfo(tkInteger, "TConstraintSize", 0,
                                                             std::numeric_limits<std::int32_t>::max()))

KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAlignment>),
                  EnumTypeInfo("TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAlign>),
                  EnumTypeInfo("TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight",
                                          "alClient", "alCustom"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TFontPitch>),
                  EnumTypeInfo("TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TFontStyle>),
                  EnumTypeInfo("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TFontStyles>),
                  SetTypeInfo("TFontStyles", TypeInfoFor(TTag<TFontStyle>{})))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TShiftStateFlag>),
                  EnumTypeInfo("TShiftStateFlag", {"ssShift", "ssAlt", "ssCtrl", "ssLeft",
                                                   "ssRight", "ssMiddle", "ssDouble"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TShiftState>),
                  SetTypeInfo("TShiftState", TypeInfoFor(TTag<TShiftStateFlag>{})))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDuplicates>),
                  EnumTypeInfo("TDuplicates", {"dupIgnore", "dupAccept", "dupError"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAnchorKind>),
                  EnumTypeInfo("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAnchors>), SetTypeInfo("TAnchors", TypeInfoFor(TTag<TAnchorKind>{})))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDragKind>), EnumTypeInfo("TDragKind", {"dkDrag", "dkDock"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDragMode>), EnumTypeInfo("TDragMode", {"dmManual", "dmAutomatic"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TNotifyEvent>), MethodTypeInfo("TNotifyEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TMouseMoveEvent>), MethodTypeInfo("TMouseMoveEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TMouseEvent>), MethodTypeInfo("TMouseEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDragDropEvent>), MethodTypeInfo("TDragDropEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TDragOverEvent>), MethodTypeInfo("TDragOverEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TStartDragEvent>), MethodTypeInfo("TStartDragEvent"))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TStartDockEvent>), MethodTypeInfo("TStartDockEvent"))
#undef KELVANE_TYPE_INFO

} // namespace kelvane
