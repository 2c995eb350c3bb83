// The properties that the text conversions walk for an object.
#pragma once

#include "platform/rtti/ClassInfo.h"

#include <string_view>
#include <vector>

namespace kelvane {

// Whether properties of this kind take part in the text conversions (every kind but
// array, record, interface, 64-bit integer and dynamic array).
bool KindTakesPart(TTypeKind kind);

// Orders property names: codes compared with their 0x20 bit cleared, so ASCII letters
// compare without regard to case, digits sort before letters and "_" after them; a name
// that begins a longer one sorts first. Negative, zero or positive.
int ComparePropertyNames(std::string_view a, std::string_view b);

// The published properties of the object's class and its ancestors whose kind takes
// part, each once, sorted by ComparePropertyNames. Empty for a class without a table.
std::vector<const TPropInfo*> PropertyList(const TObject& obj);

} // namespace kelvane
