/*
 * Writes an object's published properties as one text of fields separated by '|', and reads such a
 * text back. PropertyToText walks the PropertyList order through ObjectText and ValueText, writing
 * components by Name, other referenced objects as their own nested fields, and string lists as
 * their lines joined by '|'; a path of the objects in progress stops endless nesting.
 * TextToProperty walks the same order, giving field i to the i-th listed property or the whole
 * text to one named property, and SetFromText parses each kind. A property that fails keeps its
 * value while the rest are still set.
 */
#include "persist/PropertyText.h"

#include "persist/FloatText.h"
#include "persist/IntegerText.h"
#include "persist/PropertyList.h"
#include "persist/SetText.h"
#include "persist/TextFields.h"
#include "platform/Component.h"
#include "platform/Strings.h"
#include "platform/rtti/Identifiers.h"

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

// Names compared in ASCII upper case.
bool SameName(std::string_view a, std::string_view b) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return up(x) == up(y); });
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // Replaces left to right without overlap; "a\r\nb\r\n" with "\r\n" replaced by "|" gives
    // "a|b|".
    for (std::size_t at; (at = text.find(from, pos)) != std::string_view::npos; pos = at + from.size()) {
        out.append(text.substr(pos, at - pos));
        out.append(to);
    }
    out.append(text.substr(pos));
    return out;
}

// The objects whose texts are being written, outermost first: an object met again on its
// own way would never end.
using TPath = std::vector<const TObject*>;

std::string ObjectText(TObject& obj, const TPropInfo* prop, TPath& path);

std::string ValueText(TObject& obj, const TPropInfo& p, TPath& path) {
    const TTypeInfo& type = p.Type();
    switch (type.Kind) {
    case tkInteger: {
        const std::int32_t v = GetOrdProp(obj, p);
        std::optional<std::string_view> ident;
        // Colours and cursors are written as their identifier when the table has one, and
        // otherwise as a number.
        if (type.Name == "TColor")
            ident = ColorToIdent(v);
        else if (type.Name == "TCursor")
            ident = CursorToIdent(v);
        return ident ? std::string(*ident) : IntegerToText(v);
    }
    case tkChar:
        return std::string(1, static_cast<char>(GetOrdProp(obj, p)));
    case tkEnumeration:
        if (type.Name == "Boolean")
            return GetOrdProp(obj, p) == 1 ? "1" : "0";
        return OrdinalToName(GetOrdProp(obj, p), type);
    case tkFloat:
        return FloatToText(GetFloatProp(obj, p));
    case tkString:
    case tkLString:
        return GetStrProp(obj, p);
    case tkSet:
        return SetToText(static_cast<std::uint32_t>(GetOrdProp(obj, p)), type);
    case tkClass: {
        TObject* target = GetObjectProp(obj, p);
        if (!target)
            throw EPropertyError("Property " + std::string(p.Name()) + " references no object");
        // A component is written by its Name only; SetFromText looks that name up in the form.
        if (auto* component = dynamic_cast<TComponent*>(target))
            return component->Name();
        return ObjectText(*target, nullptr, path);
    }
    case tkMethod: {
        const TMethod m = GetMethodProp(obj, p);
        if (!m.Code || !m.Data)
            return {};
        const TClassInfo* cls = ClassOf(*m.Data);
        return cls ? std::string(MethodName(*cls, m.Code)) : std::string();
    }
    default:
        return {};
    }
}

std::string ObjectText(TObject& obj, const TPropInfo* prop, TPath& path) {
    if (auto* list = dynamic_cast<TStrings*>(&obj)) {
        // A trailing '|' is dropped, so a text ending in "\r\n" does not end in an empty field.
        std::string text = ReplaceAll(list->Text(), "\r\n", "|");
        if (!text.empty() && text.back() == '|')
            text.pop_back();
        return text;
    }
    // Checked before the object is pushed, so an object referring back to any object still being
    // written raises instead of recursing.
    if (std::find(path.begin(), path.end(), &obj) != path.end())
        throw EPropertyError("Object text of an object that contains itself");
    const std::vector<const TPropInfo*> list = PropertyList(obj);
    if (list.empty())
        return {};
    path.push_back(&obj);
    std::string result;
    bool matched = false;
    for (const TPropInfo* p : list) {
        // With a named property only that one is written, its name matched without regard to ASCII
        // case.
        if (prop && !SameName(p->Name(), prop->Name()))
            continue;
        matched = true;
        result += ValueText(obj, *p, path);
        result += '|';
    }
    path.pop_back();
    // Either the object has no such published property or its kind is one that PropertyList leaves
    // out.
    if (prop && !matched)
        throw EPropertyError("Property " + std::string(prop->Name()) + " cannot be written as text");
    // A nested object's fields join the outer text flat, so the field count no longer matches the
    // outer property count.
    if (!result.empty() && result.back() == '|')
        result.pop_back();
    return result;
}

bool IsTrueText(std::string_view text) {
    // Reads only the first character, so the caller must pass a non-empty text; "Yes", "true" and
    // "1" are true, and anything else is false.
    const char c = text[0];
    return c == '1' || c == 'T' || c == 'Y' || c == 't' || c == 'y';
}

[[noreturn]] void CannotConvert() { throw EPropertyError("Text cannot be converted"); }

// The value of a text for an integer property: an identifier of its table, or a number
// within the type's range.
std::int32_t IntegerValue(const TTypeInfo& type, std::string_view text) {
    std::optional<std::int32_t> v;
    if (type.Name == "TColor")
        v = IdentToColor(text);
    else if (type.Name == "TCursor")
        v = IdentToCursor(text);
    if (!v)
        v = TextToInteger(text);
    // A number outside a narrower type's range would be stored cut to its bits.
    if (!v || *v < type.Min || *v > type.Max)
        CannotConvert();
    return *v;
}

void SetFromText(TObject& obj, const TPropInfo& p, std::string_view text, TComponent* form) {
    const TTypeInfo& type = p.Type();
    switch (type.Kind) {
    case tkInteger:
        // An empty text leaves the value unchanged, unlike strings, which become empty.
        if (!text.empty())
            SetOrdProp(obj, p, IntegerValue(type, text));
        return;
    case tkChar:
        if (!text.empty())
            SetOrdProp(obj, p, static_cast<unsigned char>(text[0]));
        return;
    case tkEnumeration:
        if (type.Name == "Boolean") {
            if (!text.empty())
                SetOrdProp(obj, p, IsTrueText(text) ? 1 : 0);
            return;
        }
        for (std::size_t i = 0; i < type.Names.size(); ++i)
            if (SameName(type.Names[i], text)) {
                // The ordinal is Min plus the matching name's index: with Min 0, the third name
                // gives 2.
                SetOrdProp(obj, p, type.Min + static_cast<std::int32_t>(i));
                return;
            }
        return; // a text that names no value keeps the value
    case tkFloat: {
        const std::optional<long double> v = TextToFloat(text);
        if (!v)
            CannotConvert();
        SetFloatProp(obj, p, *v);
        return;
    }
    case tkString:
    case tkLString:
        SetStrProp(obj, p, std::string(text));
        return;
    case tkSet:
        SetOrdProp(obj, p, static_cast<std::int32_t>(TextToSet(text, type)));
        return;
    case tkClass: {
        // A text naming a component of the form is a reference, and it is set only when the
        // component is of the property's class. Otherwise the text is read, all its fields, into
        // the object already referenced.
        TComponent* component = form ? form->FindComponent(std::string(text)) : nullptr;
        if (component) {
            if (type.ClassType && type.ClassType->IsInstance(*component))
                SetObjectProp(obj, p, component);
            return;
        }
        if (TObject* target = GetObjectProp(obj, p))
            TextToProperty(*target, nullptr, text, form);
        return;
    }
    case tkMethod: {
        const TClassInfo* formClass = form ? ClassOf(*form) : nullptr;
        // Only the first 255 characters are looked up, and the method is bound to the form.
        const TMethodEntry* method = formClass ? FindMethod(*formClass, text.substr(0, 255)) : nullptr;
        if (method)
            SetMethodProp(obj, p, TMethod{method, form});
        return;
    }
    default:
        return;
    }
}

// The fields of an object text, untrimmed; field i of the text is Trim of fields[i].
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    for (std::size_t at; (at = text.find('|', pos)) != std::string_view::npos; pos = at + 1)
        fields.push_back(text.substr(pos, at - pos));
    // There is always at least one field: an empty text gives one empty field, and a||b gives
    // three.
    fields.push_back(text.substr(pos));
    return fields;
}

} // namespace

std::string PropertyToText(TObject& obj, const TPropInfo* prop) {
    TPath path;
    return ObjectText(obj, prop, path);
}

void TextToProperty(TObject& obj, const TPropInfo* prop, std::string_view text, TComponent* form) {
    if (auto* list = dynamic_cast<TStrings*>(&obj)) {
        try {
            // The '|' separators written by ObjectText become line breaks again.
            list->SetText(ReplaceAll(text, "|", "\r\n"));
        } catch (...) {
            // A list that refuses a line keeps what it took so far.
        }
        return;
    }
    const std::vector<const TPropInfo*> list = PropertyList(obj);
    if (list.empty())
        return;
    std::vector<std::string_view> fields;
    if (!prop)
        fields = SplitFields(text);
    // Field i goes to the property at position i in the list; a missing field is read as empty
    // text.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TPropInfo& p = *list[i];
        if (prop && !SameName(p.Name(), prop->Name()))
            continue;
        // Without a named property, reading stops at the first class or method property, so only
        // the properties sorted before it are set.
        if (!prop && (p.Kind() == tkClass || p.Kind() == tkMethod))
            return;
        try {
            if (prop)
                SetFromText(obj, p, text, form);
            else
                SetFromText(obj, p, i < fields.size() ? TrimText(fields[i]) : std::string(), form);
        } catch (...) {
            // The property keeps its value; the others are still set.
        }
    }
}

} // namespace kelvane
