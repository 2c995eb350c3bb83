// Published property values as text, and back: one property at a time, or a whole
// object (a string list as its lines, any other object as the texts of its property
// list) joined by "|". Nothing is escaped, so a "|" inside a value cannot be told from a
// separator.
#pragma once

#include "platform/rtti/ClassInfo.h"

#include <string>
#include <string_view>

namespace kelvane {

class TComponent;

// With a property: the text of that property's value (integers in decimal, TColor and
// TCursor as identifiers where the tables have one, Booleans as "1" or "0", enumerations
// by name, sets as "[a,b]", a component by its Name, any other object as its object
// text, a method by its published name). With none: the object text. A string list gives
// its lines joined by "|" whatever the property.
// Raises EPropertyError when a class-typed property on the way references no object, and
// when the property's kind does not take part in the conversions.
std::string PropertyToText(TObject& obj, const TPropInfo* prop);

// Sets the property from text, or with none the object from an object text, field i of
// which sets the i-th property of its list until a class- or method-typed one ends the
// walk. Component and method names are resolved against form, which may be null. Each
// property is set in its own guard: a text that cannot be converted, or a setter that
// fails, leaves that property as it was. Never raises.
void TextToProperty(TObject& obj, const TPropInfo* prop, std::string_view text, TComponent* form);

} // namespace kelvane
