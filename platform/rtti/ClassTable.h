// Declaring a class's published interface: one table per class, built from the class's
// own accessors, so a property whose accessors disagree on its type, or a class that is
// not an ancestor, does not compile.
//
//     const TClassInfo& ClassInfoFor(TTag<TFont>) {
//         static const TClassInfo info{TClassTable<TFont, TObject>("TFont")
//             .Prop("Color", ColorType, &TFont::Color, &TFont::SetColor)
//             .Prop("Name", &TFont::Name, &TFont::SetName)};
//         return info;
//     }
//
// - TClassTable<T, TParent>(name): name is what T::ClassName() returns; TParent is the
//   nearest ancestor with a table (void for TObject). The table lists only what T itself
//   publishes; FindProperty and the property lists walk the ancestors.
// - Prop(name, getter, setter): a getter `V (C::*)() const` (or one returning a
//   reference) and a setter `void (C::*)(V)` (or taking const V&). Prop(name, getter)
//   is read-only; Prop(name, &C::field) reads and writes a public data member (an
//   event field such as OnClick). The type is V's own description: bool is "Boolean";
//   an enumeration, a set or an event type needs a TypeInfoFor(TTag<V>) overload; a
//   class type (V* or V&) needs a ClassInfoFor(TTag<V>) overload. Integer properties
//   must name their type, because the C++ type cannot tell a TColor from an Integer:
//   Prop(name, ColorType, getter, setter), also IntegerType, CursorType, WordType ...
//   A class-typed property returned as V* references that object and is set by pointer;
//   one returned as V& holds its own object, and writing it copies (the setter takes
//   const V&).
// - Method<&C::Handler>(name): a published method, void Handler(Args...); it can be the
//   handler of every event of type TEvent<Args...>.
// - ComponentField(name, &C::field): a published field `U* field` naming a component
//   the object owns (see BindComponentFields).
//
// Each ClassInfoFor overload is declared in a header and defined once, returning a
// function-local static. The table registers itself by name when it is first built, and
// only from then on can ClassOf find it for an object. So every file that defines tables
// also builds them at start with a static object:
//
//     namespace { const bool registered = (ClassInfoFor(TTag<TFont>{}), true); }
//
// (the platform's own tables are built by FindClass itself). A class-typed property or
// component field names its class's table, which links that table's file in.
#pragma once

#include "platform/Component.h"
#include "platform/Set.h"
#include "platform/rtti/BuiltinTypes.h"
#include "platform/rtti/ClassInfo.h"

#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace kelvane {

namespace rtti_detail {

template <typename> inline constexpr bool AlwaysFalse = false;

template <typename T> struct IsSet : std::false_type {};
template <typename E> struct IsSet<TSet<E>> : std::true_type {};
template <typename T> struct IsEvent : std::false_type {};
template <typename... A> struct IsEvent<TEvent<A...>> : std::true_type {};

template <typename V>
inline constexpr bool IsObjectPtr =
    std::is_pointer_v<V> && std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<V>>>;
template <typename V> inline constexpr bool IsObject = std::is_base_of_v<TObject, V>;
template <typename V>
inline constexpr bool IsOrdinal = std::is_enum_v<V> || IsSet<V>::value ||
                                  (std::is_integral_v<V> && sizeof(V) <= 4);

template <typename U> const TTypeInfo& ClassTypeInfo() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Kind = tkClass;
        t.ClassType = &ClassInfoOf<U>();
        t.Name = t.ClassType->Name();
        return t;
    }();
    return info;
}

// The description of property type V when the table names none.
template <typename V> const TTypeInfo& DefaultTypeInfo() {
    if constexpr (std::is_same_v<V, bool>)
        return BooleanTypeInfo();
    else if constexpr (std::is_same_v<V, char>)
        return CharTypeInfo();
    else if constexpr (std::is_same_v<V, wchar_t>)
        return WideCharTypeInfo();
    else if constexpr (std::is_enum_v<V> || IsSet<V>::value || IsEvent<V>::value)
        return TypeInfoFor(TTag<V>{});
    else if constexpr (std::is_integral_v<V> && sizeof(V) == 8)
        return Int64TypeInfo();
    else if constexpr (std::is_integral_v<V>)
        static_assert(AlwaysFalse<V>, "integer properties name their type: IntegerType, ColorType, ...");
    else if constexpr (std::is_same_v<V, float>)
        return SingleTypeInfo();
    else if constexpr (std::is_same_v<V, double>)
        return DoubleTypeInfo();
    else if constexpr (std::is_same_v<V, long double>)
        return ExtendedTypeInfo();
    else if constexpr (std::is_same_v<V, std::string>)
        return StringTypeInfo();
    else if constexpr (std::is_same_v<V, std::wstring>)
        return WideStringTypeInfo();
    else if constexpr (IsObjectPtr<V>)
        return ClassTypeInfo<std::remove_cv_t<std::remove_pointer_t<V>>>();
    else if constexpr (IsObject<V>)
        return ClassTypeInfo<V>();
    else
        static_assert(AlwaysFalse<V>, "this property type has no run-time description");
}

[[noreturn]] void ThrowPropertyError(const char* property, const char* what);

template <typename V> std::int32_t ToOrd(const V& v) {
    if constexpr (std::is_same_v<V, bool>)
        return v ? 1 : 0;
    else if constexpr (std::is_enum_v<V>)
        return static_cast<std::int32_t>(static_cast<std::underlying_type_t<V>>(v));
    else if constexpr (IsSet<V>::value)
        return static_cast<std::int32_t>(v.Bits());
    else if constexpr (std::is_same_v<V, char>)
        return static_cast<unsigned char>(v);
    else
        return static_cast<std::int32_t>(v);
}

// The value as the property's C++ type stores it: enumerations, sets and narrow integers
// keep the low bits, as the ordinal value is stored into them.
template <typename V> V FromOrd(std::int32_t o) {
    if constexpr (std::is_same_v<V, bool>)
        return o != 0;
    else if constexpr (std::is_enum_v<V>)
        return static_cast<V>(static_cast<std::underlying_type_t<V>>(o));
    else if constexpr (IsSet<V>::value)
        return V::FromBits(static_cast<std::uint32_t>(o));
    else
        return static_cast<V>(o);
}

// The accessors of one property of class T, whose value type is V. Get is a const member
// function or a data member pointer; Set is a member function, the same data member
// pointer, or nullptr_t for a read-only property.
template <typename T, typename V, typename Get, typename Set> class TAccess final : public IPropAccess {
public:
    TAccess(const char* name, Get get, Set set) : name_(name), get_(get), set_(set) {}

    std::int32_t GetOrd(TObject& obj) const override {
        if constexpr (IsOrdinal<V>)
            return ToOrd<V>(Read(obj));
        else
            return IPropAccess::GetOrd(obj);
    }
    void SetOrd(TObject& obj, std::int32_t value) const override {
        if constexpr (IsOrdinal<V>)
            Write(obj, FromOrd<V>(value));
        else
            IPropAccess::SetOrd(obj, value);
    }
    long double GetFloat(TObject& obj) const override {
        if constexpr (std::is_floating_point_v<V>)
            return Read(obj);
        else
            return IPropAccess::GetFloat(obj);
    }
    void SetFloat(TObject& obj, long double value) const override {
        if constexpr (std::is_floating_point_v<V>) {
            // A value the narrower type cannot hold is refused rather than made infinite.
            if (value == value && (value > std::numeric_limits<V>::max() ||
                                   value < std::numeric_limits<V>::lowest()) &&
                value != std::numeric_limits<long double>::infinity() &&
                value != -std::numeric_limits<long double>::infinity())
                ThrowPropertyError(name_, "value out of range");
            Write(obj, static_cast<V>(value));
        } else {
            IPropAccess::SetFloat(obj, value);
        }
    }
    std::string GetStr(TObject& obj) const override {
        if constexpr (std::is_same_v<V, std::string>)
            return Read(obj);
        else
            return IPropAccess::GetStr(obj);
    }
    void SetStr(TObject& obj, const std::string& value) const override {
        if constexpr (std::is_same_v<V, std::string>)
            Write(obj, value);
        else
            IPropAccess::SetStr(obj, value);
    }
    TObject* GetObject(TObject& obj) const override {
        if constexpr (IsObjectPtr<V>)
            return const_cast<TObject*>(static_cast<const TObject*>(Read(obj)));
        else if constexpr (IsObject<V>)
            return const_cast<TObject*>(static_cast<const TObject*>(&Read(obj)));
        else
            return IPropAccess::GetObject(obj);
    }
    void SetObject(TObject& obj, TObject* value) const override {
        if constexpr (IsObjectPtr<V>) {
            using U = std::remove_pointer_t<V>;
            U* u = value ? dynamic_cast<U*>(value) : nullptr;
            if (value && !u)
                throw EInvalidCast();
            Write(obj, u);
        } else if constexpr (IsObject<V>) {
            if (!value)
                ThrowPropertyError(name_, "needs an object");
            const V* v = dynamic_cast<const V*>(value);
            if (!v)
                throw EInvalidCast();
            Write(obj, *v);
        } else {
            IPropAccess::SetObject(obj, value);
        }
    }
    TMethod GetMethod(TObject& obj) const override {
        if constexpr (IsEvent<V>::value)
            return Read(obj).Method();
        else
            return IPropAccess::GetMethod(obj);
    }
    void SetMethod(TObject& obj, TMethod value) const override {
        if constexpr (IsEvent<V>::value)
            Write(obj, V::FromMethod(value));
        else
            IPropAccess::SetMethod(obj, value);
    }

private:
    T& Self(TObject& obj) const {
        if (T* t = dynamic_cast<T*>(&obj))
            return *t;
        throw EInvalidCast();
    }
    decltype(auto) Read(TObject& obj) const {
        if constexpr (std::is_member_function_pointer_v<Get>)
            return (Self(obj).*get_)();
        else
            return static_cast<const V&>(Self(obj).*get_);
    }
    template <typename A> void Write(TObject& obj, A&& value) const {
        if constexpr (std::is_null_pointer_v<Set>)
            ThrowPropertyError(name_, "is read-only");
        else if constexpr (std::is_member_function_pointer_v<Set>)
            (Self(obj).*set_)(std::forward<A>(value));
        else
            Self(obj).*set_ = std::forward<A>(value);
    }

    const char* name_;
    Get get_;
    Set set_;
};

template <typename F> struct TMemberFunction;
template <typename C, typename... A> struct TMemberFunction<void (C::*)(A...)> {
    using Class = C;
    using Event = TEvent<A...>;
    template <auto M> static void Call(TObject* data, A... args) {
        // An object of exactly the method's class needs no search of the class tree.
        C* c = data && typeid(*data) == typeid(C) ? static_cast<C*>(data) : dynamic_cast<C*>(data);
        if (!c)
            throw EInvalidCast();
        (c->*M)(std::forward<A>(args)...);
    }
};

} // namespace rtti_detail

template <typename T, typename TParent> class TClassTable : public TClassData {
public:
    explicit TClassTable(const char* name) {
        Name = name;
        if constexpr (!std::is_void_v<TParent>) {
            static_assert(std::is_base_of_v<TParent, T>, "the parent table must be an ancestor's");
            Parent = &ClassInfoOf<TParent>();
        }
        IsInstance = [](const TObject& obj) {
            if constexpr (std::is_same_v<T, TObject>)
                return true;
            else
                return dynamic_cast<const T*>(&obj) != nullptr;
        };
    }

    template <typename C1, typename R, typename C2, typename S>
    TClassTable&& Prop(const char* name, R (C1::*get)() const, void (C2::*set)(S)) && {
        using V = std::remove_cvref_t<R>;
        return std::move(*this).template Add<V>(name, &rtti_detail::DefaultTypeInfo<V>, get, set);
    }
    template <typename V, typename C1, typename R, typename C2, typename S>
    TClassTable&& Prop(const char* name, TTypeRef<V> type, R (C1::*get)() const, void (C2::*set)(S)) && {
        return std::move(*this).template Add<V>(name, type.Get, get, set);
    }
    template <typename C1, typename R> TClassTable&& Prop(const char* name, R (C1::*get)() const) && {
        using V = std::remove_cvref_t<R>;
        return std::move(*this).template Add<V>(name, &rtti_detail::DefaultTypeInfo<V>, get, nullptr);
    }
    template <typename V, typename C1, typename R>
    TClassTable&& Prop(const char* name, TTypeRef<V> type, R (C1::*get)() const) && {
        return std::move(*this).template Add<V>(name, type.Get, get, nullptr);
    }
    template <typename C, typename V>
        requires(!std::is_function_v<V>)
    TClassTable&& Prop(const char* name, V C::*field) && {
        return std::move(*this).template Add<V>(name, &rtti_detail::DefaultTypeInfo<V>, field, field);
    }
    template <typename V, typename C>
        requires(!std::is_function_v<V>)
    TClassTable&& Prop(const char* name, TTypeRef<V> type, V C::*field) && {
        return std::move(*this).template Add<V>(name, type.Get, field, field);
    }

    template <auto M> TClassTable&& Method(const char* name) && {
        using F = rtti_detail::TMemberFunction<decltype(M)>;
        static_assert(std::is_base_of_v<typename F::Class, T>, "a method of another class");
        Methods.push_back(TMethodEntry{name, &typeid(typename F::Event),
                                       reinterpret_cast<void (*)()>(&F::template Call<M>)});
        return std::move(*this);
    }

    template <typename C, typename U> TClassTable&& ComponentField(const char* name, U* C::*field) && {
        static_assert(std::is_base_of_v<C, T>, "a field of another class");
        static_assert(std::is_base_of_v<TComponent, U>, "a component field names a component");
        Fields.push_back(TFieldInfo{
            name, &ClassInfoOf<U>,
            [field](TObject& obj) -> TComponent* { return Self(obj).*field; },
            [field](TObject& obj, TComponent* value) {
                U* u = value ? dynamic_cast<U*>(value) : nullptr;
                if (value && !u)
                    throw EInvalidCast();
                Self(obj).*field = u;
            }});
        return std::move(*this);
    }

private:
    static T& Self(TObject& obj) {
        if (T* t = dynamic_cast<T*>(&obj))
            return *t;
        throw EInvalidCast();
    }

    template <typename V, typename Get, typename Set>
    TClassTable&& Add(const char* name, const TTypeInfo& (*type)(), Get get, Set set) && {
        CheckMember<Get>();
        if constexpr (!std::is_null_pointer_v<Set>) {
            CheckMember<Set>();
            if constexpr (std::is_member_function_pointer_v<Set>)
                static_assert(std::is_same_v<std::remove_cvref_t<typename SetterArg<Set>::Type>, V>,
                              "the setter takes another type than the getter gives");
        }
        if constexpr (std::is_member_function_pointer_v<Get>)
            static_assert(std::is_same_v<std::remove_cvref_t<typename GetterResult<Get>::Type>, V>,
                          "the getter gives another type than the property's");
        Properties.emplace_back(name, type,
                                std::make_shared<rtti_detail::TAccess<T, V, Get, Set>>(name, get, set));
        return std::move(*this);
    }

    template <typename M> static constexpr void CheckMember() {
        static_assert(std::is_base_of_v<typename MemberClass<M>::Type, T>,
                      "an accessor of another class");
    }
    template <typename M> struct MemberClass;
    template <typename R, typename C> struct MemberClass<R C::*> { using Type = C; };
    template <typename M> struct SetterArg;
    template <typename C, typename S> struct SetterArg<void (C::*)(S)> { using Type = S; };
    template <typename M> struct GetterResult;
    template <typename C, typename R> struct GetterResult<R (C::*)() const> { using Type = R; };
};

} // namespace kelvane
