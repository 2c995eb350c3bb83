/*
 * Defines the reflection tables for the base platform classes: object, component, controls, font,
 * size constraints, string lists and timer. Each accessor builds its table in a function-local
 * static on first call and returns it by reference afterwards. RegisterPlatformClasses builds a
 * chosen set of them, then the form tables, exactly once per process.
 */
#include "platform/rtti/PlatformClasses.h"

#include "platform/rtti/ClassTable.h"
#include "platform/rtti/FormClasses.h"

namespace kelvane {

const TClassInfo& ClassInfoFor(TTag<TObject>) {
    // TObject is the only class here given void as its second argument; every other table names a
    // class that has an accessor of its own.
    static const TClassInfo info{TClassTable<TObject, void>("TObject")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TComponent>) {
    // Name is the only property in this table.
    static const TClassInfo info{TClassTable<TComponent, TObject>("TComponent")
                                     .Prop("Name", &TComponent::Name, &TComponent::SetName)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TControl>) {
    using C = TControl;
    // Every entry except Hint carries an explicit type object. Cursor is the one entry here typed
    // with CursorType.
    static const TClassInfo info{TClassTable<C, TComponent>("TControl")
                                     .Prop("Left", IntegerType, &C::Left, &C::SetLeft)
                                     .Prop("Top", IntegerType, &C::Top, &C::SetTop)
                                     .Prop("Width", IntegerType, &C::Width, &C::SetWidth)
                                     .Prop("Height", IntegerType, &C::Height, &C::SetHeight)
                                     .Prop("Cursor", CursorType, &C::Cursor, &C::SetCursor)
                                     .Prop("Hint", &C::Hint, &C::SetHint)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TWinControl>) {
    static const TClassInfo info{TClassTable<TWinControl, TControl>("TWinControl")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TGraphicControl>) {
    static const TClassInfo info{TClassTable<TGraphicControl, TControl>("TGraphicControl")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TFont>) {
    using C = TFont;
    // Height and Size are both typed as integers, and Charset is the only entry typed with
    // FontCharsetType. Pitch, Name and Style give no type object.
    static const TClassInfo info{TClassTable<C, TObject>("TFont")
                                     .Prop("Charset", FontCharsetType, &C::Charset, &C::SetCharset)
                                     .Prop("Color", ColorType, &C::Color, &C::SetColor)
                                     .Prop("Height", IntegerType, &C::Height, &C::SetHeight)
                                     .Prop("Name", &C::Name, &C::SetName)
                                     .Prop("Pitch", &C::Pitch, &C::SetPitch)
                                     .Prop("Size", IntegerType, &C::Size, &C::SetSize)
                                     .Prop("Style", &C::Style, &C::SetStyle)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TSizeConstraints>) {
    using C = TSizeConstraints;
    // All four limits share ConstraintSizeType, and each has both a getter and a setter.
    static const TClassInfo info{TClassTable<C, TObject>("TSizeConstraints")
                                     .Prop("MaxHeight", ConstraintSizeType, &C::MaxHeight, &C::SetMaxHeight)
                                     .Prop("MaxWidth", ConstraintSizeType, &C::MaxWidth, &C::SetMaxWidth)
                                     .Prop("MinHeight", ConstraintSizeType, &C::MinHeight, &C::SetMinHeight)
                                     .Prop("MinWidth", ConstraintSizeType, &C::MinWidth, &C::SetMinWidth)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TStrings>) {
    // Lists no properties.
    static const TClassInfo info{TClassTable<TStrings, TObject>("TStrings")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TStringList>) {
    // Lists no properties either; its second argument is TStrings rather than TObject.
    static const TClassInfo info{TClassTable<TStringList, TStrings>("TStringList")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TTimer>) {
    using C = TTimer;
    // OnTimer is bound with both a getter and a setter, unlike the event entries in the form
    // tables, which take one member pointer.
    static const TClassInfo info{TClassTable<C, TComponent>("TTimer")
                                     .Prop("Enabled", &C::Enabled, &C::SetEnabled)
                                     .Prop("Interval", CardinalType, &C::Interval, &C::SetInterval)
                                     .Prop("OnTimer", &C::OnTimer, &C::SetOnTimer)};
    return info;
}

void RegisterPlatformClasses() {
    // The static bool's initializer runs the lambda once. C++ guarantees it completes before any
    // other caller proceeds, so concurrent first calls wait and later calls skip straight past.
    static const bool done = [] {
        ClassInfoFor(TTag<TStringList>{});
        ClassInfoFor(TTag<TGraphicControl>{});
        ClassInfoFor(TTag<TWinControl>{});
        ClassInfoFor(TTag<TFont>{});
        ClassInfoFor(TTag<TSizeConstraints>{});
        ClassInfoFor(TTag<TTimer>{});
        // Calling it from inside the guarded lambda means the form tables are also built exactly
        // once.
        RegisterFormClasses();
        return true;
    }();
    (void)done;
}

} // namespace kelvane
