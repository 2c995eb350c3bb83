/*
 * Turns ordinals into names and sets into bracketed name lists and back. Both set conversions walk
 * the members that fit a 32-bit mask and name each one through OrdinalToName, so SetToText and
 * TextToSet spell every member the same way.
 */
#include "persist/SetText.h"

#include "persist/IntegerText.h"

#include <algorithm>

namespace kelvane {

namespace {

// The members of a set type that a 32-bit mask can hold: ordinals 0 .. 31 of its range.
struct TMemberRange {
    std::int32_t First;
    std::int32_t Last;
};

// A set type without a component type gives the empty range 0 .. -1, so the loops below never
// dereference CompType. For example, members 2 .. 40 give 2 .. 31.
TMemberRange Members(const TTypeInfo& setType) {
    if (!setType.CompType)
        return {0, -1};
    return {std::max(setType.CompType->Min, 0), std::min(setType.CompType->Max, 31)};
}

} // namespace

std::string OrdinalToName(std::int32_t value, const TTypeInfo& type) {
    if (value < type.Min || value > type.Max)
        value = type.Min;
    if (type.Kind == tkEnumeration) {
        // The offset from Min indexes Names. Widening to 64 bits keeps value minus Min from
        // overflowing when Min lies near the int32 limit.
        const auto index = static_cast<std::size_t>(static_cast<std::int64_t>(value) - type.Min);
        if (index < type.Names.size())
            return std::string(type.Names[index]);
    }
    return IntegerToText(value);
}

std::string SetToText(std::uint32_t mask, const TTypeInfo& setType) {
    std::string text = "[";
    const TMemberRange range = Members(setType);
    for (std::int32_t v = range.First; v <= range.Last; ++v)
        if (mask & (1u << v))
            text += OrdinalToName(v, *setType.CompType) + ",";
    // Drops the trailing comma. With no members set, the text is still "[", so the result is "[]".
    if (text.back() == ',')
        text.pop_back();
    return text + "]";
}

std::uint32_t TextToSet(std::string_view text, const TTypeInfo& setType) {
    std::uint32_t mask = 0;
    const TMemberRange range = Members(setType);
    for (std::int32_t v = range.First; v <= range.Last; ++v)
        if (text.find(OrdinalToName(v, *setType.CompType)) != std::string_view::npos)
            mask |= 1u << v;
    return mask;
}

} // namespace kelvane
