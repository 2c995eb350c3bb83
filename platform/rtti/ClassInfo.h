// The published interface of classes, for code that works on properties by name: each
// class's published properties, published methods and published component fields, its
// parent class, and a registry that finds a class's table by the name its ClassName()
// gives. Tables are declared with TClassTable (ClassTable.h).
#pragma once

#include "platform/Event.h"
#include "platform/Exception.h"
#include "platform/rtti/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class TObject;
class TComponent;

// Raised when a property is read or written in a way its type does not allow (the wrong
// kind, no write accessor, an object of another class).
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// Raised when an object is not of the class that an operation needs.
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// The accessors of one property, type-erased. Each operation that does not fit the
// property's kind raises EPropertyError, as do the writes of a read-only property.
class IPropAccess {
public:
    virtual ~IPropAccess() = default;
    // Integer, character, enumeration (Boolean as 0 and 1) and set (bit v for member v).
    virtual std::int32_t GetOrd(TObject& obj) const;
    virtual void SetOrd(TObject& obj, std::int32_t value) const;
    virtual long double GetFloat(TObject& obj) const;
    virtual void SetFloat(TObject& obj, long double value) const;
    virtual std::string GetStr(TObject& obj) const;
    virtual void SetStr(TObject& obj, const std::string& value) const;
    // The object the property references, or null.
    virtual TObject* GetObject(TObject& obj) const;
    // Makes the property reference value (a property that holds its own object copies
    // value into it instead, and refuses null).
    virtual void SetObject(TObject& obj, TObject* value) const;
    virtual TMethod GetMethod(TObject& obj) const;
    virtual void SetMethod(TObject& obj, TMethod value) const;
};

class TPropInfo {
public:
    TPropInfo(const char* name, const TTypeInfo& (*type)(), std::shared_ptr<const IPropAccess> access)
        : name_(name), type_(type), access_(std::move(access)) {}

    std::string_view Name() const { return name_; }
    // Resolved on first use, so tables may name each other's classes in any order.
    const TTypeInfo& Type() const { return type_(); }
    TTypeKind Kind() const { return Type().Kind; }
    const IPropAccess& Access() const { return *access_; }

private:
    const char* name_;
    const TTypeInfo& (*type_)();
    std::shared_ptr<const IPropAccess> access_;
};

// A published field that refers to a component the object owns (a form's `mem`).
struct TFieldInfo {
    const char* Name;
    const TClassInfo& (*Class)();
    std::function<TComponent*(TObject& obj)> Get;
    // Raises EInvalidCast when value is not of the field's class.
    std::function<void(TObject& obj, TComponent* value)> Set;
};

// What a class table declares; see TClassTable.
struct TClassData {
    const char* Name = "";
    const TClassInfo* Parent = nullptr;
    bool (*IsInstance)(const TObject& obj) = nullptr;
    std::vector<TPropInfo> Properties;
    std::vector<TMethodEntry> Methods;
    std::vector<TFieldInfo> Fields;
};

class TClassInfo {
public:
    // Takes the table and registers it under its name; a second table of the same name
    // raises std::logic_error. Tables live in static storage and never move.
    explicit TClassInfo(TClassData&& data);
    ~TClassInfo();
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    std::string_view Name() const { return data_.Name; }
    const TClassInfo* Parent() const { return data_.Parent; }
    // Whether obj is of this class or a class derived from it.
    bool IsInstance(const TObject& obj) const { return data_.IsInstance(obj); }
    // Whether this class is other or derives from it.
    bool InheritsFrom(const TClassInfo& other) const;

    // What this class itself declares, in declaration order.
    const std::vector<TPropInfo>& OwnProperties() const { return data_.Properties; }
    const std::vector<TMethodEntry>& OwnMethods() const { return data_.Methods; }
    const std::vector<TFieldInfo>& OwnFields() const { return data_.Fields; }

private:
    TClassData data_;
};

// The table registered under a class name (exact), or null.
const TClassInfo* FindClass(std::string_view name);
// The table of an object's class, found by its ClassName(); null when that class has no
// table.
const TClassInfo* ClassOf(const TObject& obj);

// The published properties of a class and its ancestors; a property that a descendant
// declares again is listed once, as the descendant declares it. Unordered.
std::vector<const TPropInfo*> PublishedProperties(const TClassInfo& cls);
// The published property of that name (any ASCII case), the descendant's first; or null.
const TPropInfo* FindProperty(const TClassInfo& cls, std::string_view name);

// The published method of that name (any ASCII case) of the class or an ancestor, or null.
const TMethodEntry* FindMethod(const TClassInfo& cls, std::string_view name);
// The name under which code is published by the class or an ancestor; empty if it is not.
std::string_view MethodName(const TClassInfo& cls, const TMethodEntry* code);

// The published component field of that name (any ASCII case), or null.
const TFieldInfo* FindField(const TClassInfo& cls, std::string_view name);
// Points every published component field of the object's class at the component of the
// same name that the object owns, when its class fits; other fields are left alone.
void BindComponentFields(TComponent& owner);

// Reading and writing a property of an object (see IPropAccess).
inline std::int32_t GetOrdProp(TObject& obj, const TPropInfo& p) { return p.Access().GetOrd(obj); }
inline void SetOrdProp(TObject& obj, const TPropInfo& p, std::int32_t v) { p.Access().SetOrd(obj, v); }
inline long double GetFloatProp(TObject& obj, const TPropInfo& p) { return p.Access().GetFloat(obj); }
inline void SetFloatProp(TObject& obj, const TPropInfo& p, long double v) { p.Access().SetFloat(obj, v); }
inline std::string GetStrProp(TObject& obj, const TPropInfo& p) { return p.Access().GetStr(obj); }
inline void SetStrProp(TObject& obj, const TPropInfo& p, const std::string& v) { p.Access().SetStr(obj, v); }
inline TObject* GetObjectProp(TObject& obj, const TPropInfo& p) { return p.Access().GetObject(obj); }
inline void SetObjectProp(TObject& obj, const TPropInfo& p, TObject* v) { p.Access().SetObject(obj, v); }
inline TMethod GetMethodProp(TObject& obj, const TPropInfo& p) { return p.Access().GetMethod(obj); }
inline void SetMethodProp(TObject& obj, const TPropInfo& p, TMethod v) { p.Access().SetMethod(obj, v); }

// The table of class T, through its ClassInfoFor(TTag<T>) overload.
template <typename T> const TClassInfo& ClassInfoOf() { return ClassInfoFor(TTag<T>{}); }

} // namespace kelvane
