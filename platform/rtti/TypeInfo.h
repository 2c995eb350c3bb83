// Run-time descriptions of the types of published properties: kind, declared name,
// ordinal range and value names, set member type, and the class a class type names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kelvane {

class TClassInfo;

enum TTypeKind : std::uint8_t {
    tkUnknown, // a type that carries no run-time description
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString, // short string
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString, // long string
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
};

struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    // The type's name as declared, e.g. "TColor", "Boolean", "TFontStyles".
    std::string_view Name;
    // Ordinal types (integer, character, enumeration): the first and last value.
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    // Enumerations: the value names, in ordinal order from Min.
    std::vector<std::string_view> Names;
    // Sets: the member type.
    const TTypeInfo* CompType = nullptr;
    // Class types: the class the type names.
    const TClassInfo* ClassType = nullptr;
};

// An enumeration type whose values run from 0 in the order of names.
TTypeInfo EnumTypeInfo(std::string_view name, std::initializer_list<std::string_view> names);
// A set type over the given member type.
TTypeInfo SetTypeInfo(std::string_view name, const TTypeInfo& member);
// An event type (a method type).
TTypeInfo MethodTypeInfo(std::string_view name);
// An integer (or character) type with its range.
TTypeInfo OrdinalTypeInfo(TTypeKind kind, std::string_view name, std::int32_t min, std::int32_t max);

// A type handed over by its C++ type: the tag selects, by argument-dependent lookup,
// the TypeInfoFor overload that describes an enumeration, a set or an event type, and
// the ClassInfoFor overload that gives a class's table. Every such type used by a
// published property needs its overload declared in a header; a missing one does not
// compile.
template <typename T> struct TTag {};

// A type description for properties of the C++ type T. Integer types need one named
// explicitly, because TColor, TCursor and plain integers share their C++ types.
template <typename T> struct TTypeRef {
    const TTypeInfo& (*Get)();
};

} // namespace kelvane
