// Descriptions of the language's own property types, and the explicit type references
// for integer properties.
#pragma once

#include "platform/rtti/TypeInfo.h"

#include <cstdint>

namespace kelvane {

const TTypeInfo& BooleanTypeInfo();    // "Boolean": False, True
const TTypeInfo& CharTypeInfo();       // "Char", 0 .. 255
const TTypeInfo& WideCharTypeInfo();   // "WideChar"
const TTypeInfo& Int64TypeInfo();      // "Int64"
const TTypeInfo& SingleTypeInfo();     // "Single"
const TTypeInfo& DoubleTypeInfo();     // "Double"
const TTypeInfo& ExtendedTypeInfo();   // "Extended"
const TTypeInfo& StringTypeInfo();     // "string"
const TTypeInfo& WideStringTypeInfo(); // "WideString"
const TTypeInfo& IntegerTypeInfo();    // "Integer", -2147483648 .. 2147483647
const TTypeInfo& SmallIntTypeInfo();   // "SmallInt", -32768 .. 32767
const TTypeInfo& WordTypeInfo();       // "Word", 0 .. 65535
const TTypeInfo& ByteTypeInfo();       // "Byte", 0 .. 255
const TTypeInfo& CardinalTypeInfo();   // "Cardinal", 0 .. 2147483647 as ordinals hold it

inline constexpr TTypeRef<std::int32_t> IntegerType{&IntegerTypeInfo};
inline constexpr TTypeRef<std::int16_t> SmallIntType{&SmallIntTypeInfo};
inline constexpr TTypeRef<std::uint16_t> WordType{&WordTypeInfo};
inline constexpr TTypeRef<std::uint8_t> ByteType{&ByteTypeInfo};
inline constexpr TTypeRef<std::uint32_t> CardinalType{&CardinalTypeInfo};

} // namespace kelvane
