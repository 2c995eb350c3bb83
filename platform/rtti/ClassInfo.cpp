/*
 * Keeps a name-keyed registry of class tables and answers published-interface questions by walking
 * a class's Parent chain from the class itself up to the root. Each TClassInfo adds itself when
 * built and removes itself when destroyed, and FindClass first makes sure the platform's own
 * tables exist. Property, method and field names compare without regard to ASCII case, while class
 * names must match exactly. The default IPropAccess accessors all raise EPropertyError, so a
 * property supports only the kinds its accessor overrides.
 */
#include "platform/rtti/ClassInfo.h"

#include "platform/Component.h"
#include "platform/rtti/ClassTable.h"
#include "platform/rtti/PlatformClasses.h"

#include <map>
#include <stdexcept>

namespace kelvane {

namespace {

// A function-local static, so tables built during static initialization in other files find the
// map already constructed; std::less<> lets a string_view be looked up without building a
// std::string.
std::map<std::string, const TClassInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TClassInfo*, std::less<>> registry;
    return registry;
}

// Names compare without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Bytes match when equal or when one is a lowercase letter whose uppercase is the other:
        // 'a' (97) matches 'A' (65); other bytes must be identical.
        if (x != y && !(x >= 'a' && x <= 'z' && x - 32 == y) && !(y >= 'a' && y <= 'z' && y - 32 == x))
            return false;
    }
    return true;
}

[[noreturn]] void WrongKind(const char* operation) {
    throw EPropertyError(std::string("Property cannot be ") + operation);
}

} // namespace

namespace rtti_detail {

void ThrowPropertyError(const char* property, const char* what) {
    throw EPropertyError(std::string("Property ") + property + " " + what);
}

} // namespace rtti_detail

std::int32_t IPropAccess::GetOrd(TObject&) const { WrongKind("read as an ordinal"); }
void IPropAccess::SetOrd(TObject&, std::int32_t) const { WrongKind("written as an ordinal"); }
long double IPropAccess::GetFloat(TObject&) const { WrongKind("read as a float"); }
void IPropAccess::SetFloat(TObject&, long double) const { WrongKind("written as a float"); }
std::string IPropAccess::GetStr(TObject&) const { WrongKind("read as a string"); }
void IPropAccess::SetStr(TObject&, const std::string&) const { WrongKind("written as a string"); }
TObject* IPropAccess::GetObject(TObject&) const { WrongKind("read as an object"); }
void IPropAccess::SetObject(TObject&, TObject*) const { WrongKind("written as an object"); }
TMethod IPropAccess::GetMethod(TObject&) const { WrongKind("read as a method"); }
void IPropAccess::SetMethod(TObject&, TMethod) const { WrongKind("written as a method"); }

TClassInfo::TClassInfo(TClassData&& data) : data_(std::move(data)) {
    auto [it, added] = Registry().emplace(data_.Name, this);
    // A duplicate name throws, and the earlier table stays registered.
    if (!added)
        throw std::logic_error(std::string("two class tables named ") + data_.Name);
}

TClassInfo::~TClassInfo() {
    auto it = Registry().find(Name());
    // Erases the entry only when it points to this very table.
    if (it != Registry().end() && it->second == this)
        Registry().erase(it);
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->Parent())
        if (c == &other)
            return true;
    return false;
}

const TClassInfo* FindClass(std::string_view name) {
    // Builds the platform's tables first, so their classes are found before any of them has been
    // asked for directly.
    RegisterPlatformClasses();
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

const TClassInfo* ClassOf(const TObject& obj) { return FindClass(obj.ClassName()); }

std::vector<const TPropInfo*> PublishedProperties(const TClassInfo& cls) {
    std::vector<const TPropInfo*> list;
    for (const TClassInfo* c = &cls; c; c = c->Parent())
        for (const TPropInfo& p : c->OwnProperties()) {
            bool redeclared = false;
            // The walk starts at cls, so a descendant's property is listed first and an ancestor's
            // of the same name, in any case, is skipped.
            for (const TPropInfo* q : list)
                redeclared = redeclared || SameName(q->Name(), p.Name());
            if (!redeclared)
                list.push_back(&p);
        }
    return list;
}

const TPropInfo* FindProperty(const TClassInfo& cls, std::string_view name) {
    for (const TClassInfo* c = &cls; c; c = c->Parent())
        for (const TPropInfo& p : c->OwnProperties())
            if (SameName(p.Name(), name))
                return &p;
    return nullptr;
}

const TMethodEntry* FindMethod(const TClassInfo& cls, std::string_view name) {
    for (const TClassInfo* c = &cls; c; c = c->Parent())
        for (const TMethodEntry& m : c->OwnMethods())
            if (SameName(m.Name, name))
                return &m;
    return nullptr;
}

// Matches by address, not by name, so only an entry pointer taken from these tables is found.
std::string_view MethodName(const TClassInfo& cls, const TMethodEntry* code) {
    for (const TClassInfo* c = &cls; c; c = c->Parent())
        for (const TMethodEntry& m : c->OwnMethods())
            if (&m == code)
                return m.Name;
    return {};
}

const TFieldInfo* FindField(const TClassInfo& cls, std::string_view name) {
    for (const TClassInfo* c = &cls; c; c = c->Parent())
        for (const TFieldInfo& f : c->OwnFields())
            if (SameName(f.Name, name))
                return &f;
    return nullptr;
}

void BindComponentFields(TComponent& owner) {
    const TClassInfo* cls = ClassOf(owner);
    for (const TClassInfo* c = cls; c; c = c->Parent())
        for (const TFieldInfo& f : c->OwnFields()) {
            TComponent* found = owner.FindComponent(f.Name);
            // A component of that name whose class does not fit is passed over, so Set never
            // raises EInvalidCast here.
            if (found && f.Class().IsInstance(*found))
                f.Set(owner, found);
        }
}

} // namespace kelvane
