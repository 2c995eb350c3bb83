// Ordinal values as names, and sets as bracketed lists of their members' names.
#pragma once

#include "platform/rtti/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// The name of value in an enumeration, its decimal number in an integer range; a value
// outside Min .. Max counts as Min.
std::string OrdinalToName(std::int32_t value, const TTypeInfo& type);

// "[" the names of the members whose bit is set, in ordinal order, joined by "," "]".
// Member v is bit v of mask.
std::string SetToText(std::uint32_t mask, const TTypeInfo& setType);

// The mask with bit v set for every member whose name occurs anywhere in text (case
// included); nothing else of the text matters.
std::uint32_t TextToSet(std::string_view text, const TTypeInfo& setType);

} // namespace kelvane
