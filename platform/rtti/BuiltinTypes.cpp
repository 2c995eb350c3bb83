/*
 * Builds the descriptions of the language's built-in property types, each made once as a
 * function-local static and returned by reference, so every caller shares one object. The helper
 * functions fill in only the fields their kind uses: bounds for ordinals, a name list for
 * enumerations, a member type for sets, nothing more for methods and plain kinds.
 */
#include "platform/rtti/BuiltinTypes.h"

#include <limits>

namespace kelvane {

TTypeInfo EnumTypeInfo(std::string_view name, std::initializer_list<std::string_view> names) {
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.Name = name;
    t.Min = 0;
    // Max is the last index: {"False", "True"} gives 0 to 1, and an empty list gives 0 to -1.
    t.Max = static_cast<std::int32_t>(names.size()) - 1;
    t.Names.assign(names.begin(), names.end());
    return t;
}

TTypeInfo SetTypeInfo(std::string_view name, const TTypeInfo& member) {
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = name;
    // Only the member's address is kept, so member must outlive the returned description.
    t.CompType = &member;
    return t;
}

TTypeInfo MethodTypeInfo(std::string_view name) {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = name;
    return t;
}

TTypeInfo OrdinalTypeInfo(TTypeKind kind, std::string_view name, std::int32_t min, std::int32_t max) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = name;
    t.Min = min;
    t.Max = max;
    return t;
}

namespace {

TTypeInfo Plain(TTypeKind kind, std::string_view name) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = name;
    return t;
}

} // namespace

// Each generated function builds its description on its first call; later calls return the same
// static object.
#define KELVANE_BUILTIN_TYPE(Function, ...)                                                        \
    const TTypeInfo& Function() {                                                                  \
        static const TTypeInfo info = __VA_ARGS__;                                                 \
        return info;                                                                               \
    }

// The integer types share tkInteger and differ only in bounds; Cardinal stops at the int32 maximum
// because Min and Max are signed 32-bit.
KELVANE_BUILTIN_TYPE(BooleanTypeInfo, EnumTypeInfo("Boolean", {"False", "True"}))
KELVANE_BUILTIN_TYPE(CharTypeInfo, OrdinalTypeInfo(tkChar, "Char", 0, 255))
KELVANE_BUILTIN_TYPE(WideCharTypeInfo, OrdinalTypeInfo(tkWChar, "WideChar", 0, 65535))
KELVANE_BUILTIN_TYPE(Int64TypeInfo, Plain(tkInt64, "Int64"))
KELVANE_BUILTIN_TYPE(SingleTypeInfo, Plain(tkFloat, "Single"))
KELVANE_BUILTIN_TYPE(DoubleTypeInfo, Plain(tkFloat, "Double"))
KELVANE_BUILTIN_TYPE(ExtendedTypeInfo, Plain(tkFloat, "Extended"))
KELVANE_BUILTIN_TYPE(StringTypeInfo, Plain(tkLString, "string"))
KELVANE_BUILTIN_TYPE(WideStringTypeInfo, Plain(tkWString, "WideString"))
KELVANE_BUILTIN_TYPE(IntegerTypeInfo, OrdinalTypeInfo(tkInteger, "Integer",
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()))
KELVANE_BUILTIN_TYPE(SmallIntTypeInfo, OrdinalTypeInfo(tkInteger, "SmallInt", -32768, 32767))
KELVANE_BUILTIN_TYPE(WordTypeInfo, OrdinalTypeInfo(tkInteger, "Word", 0, 65535))
KELVANE_BUILTIN_TYPE(ByteTypeInfo, OrdinalTypeInfo(tkInteger, "Byte", 0, 255))
KELVANE_BUILTIN_TYPE(CardinalTypeInfo, OrdinalTypeInfo(tkInteger, "Cardinal", 0,
                                                       std::numeric_limits<std::int32_t>::max()))
#undef KELVANE_BUILTIN_TYPE

} // namespace kelvane
