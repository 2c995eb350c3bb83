/*
 * Tests the runtime class registry. Each class describes itself in a function-local static
 * TClassInfo built from a TClassTable that names its parent, its properties with their getters and
 * setters, its published methods and its component fields. ClassInfoOf<T> returns that table,
 * ClassOf maps an object back to it, and FindClass finds it by name. The generic GetOrdProp,
 * SetOrdProp, GetObjectProp and similar calls go through the class's own accessors. They refuse a
 * wrong kind or a read-only property with EPropertyError, and an object of the wrong class with
 * EInvalidCast.
 */
#include "platform/rtti/ClassInfo.h"

#include "platform/rtti/ClassTable.h"
#include "platform/rtti/FormClasses.h"
#include "platform/rtti/PlatformClasses.h"

#include "support/VirtualClockScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace kelvane {
namespace {

// A small hierarchy with one property of each accessor form.
class TShape : public TComponent {
public:
    explicit TShape(TComponent* owner) : TComponent(owner) {}
    std::string ClassName() const override { return "TShape"; }
    int Size() const { return size_; }
    void SetSize(int v) {
        size_ = v;
        // Counts each SetSize call, so the read-only test can show that a refused write never
        // reached this setter.
        ++writes;
    }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    // A plain field rather than a getter and setter pair; it is registered from the member pointer
    // alone and becomes the method-kind property OnChange.
    TNotifyEvent OnChange;
    int writes = 0;

private:
    int size_ = 0;
    TColor color_ = clBlack;
};

class TCircle : public TShape {
public:
    explicit TCircle(TComponent* owner) : TShape(owner) {}
    std::string ClassName() const override { return "TCircle"; }
    std::uint16_t Radius() const { return radius_; }
    void SetRadius(std::uint16_t v) { radius_ = v; }
    // Derived and registered with a getter only; for radius 7 it gives 3 * 7 * 7 = 147.
    int Area() const { return 3 * radius_ * radius_; }
    const TFont& Font() const { return font_; }
    // Copies into the circle's own font with Assign instead of keeping the argument, so writing
    // the Font property copies while Buddy stores a pointer.
    void SetFont(const TFont& f) { font_.Assign(f); }
    TShape* Buddy() const { return buddy_; }
    void SetBuddy(TShape* v) { buddy_ = v; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign v) { align_ = v; }
    // The published method that OnChange is bound to; each call bumps changes.
    void Changed(TObject*) { ++changes; }

    // Component fields that BindComponentFields fills from owned components with matching names.
    // Circle2's type is TCircle, so a plain TShape carrying that name is not bound.
    TShape* Buddy1 = nullptr;
    TCircle* Circle2 = nullptr;
    int changes = 0;

private:
    std::uint16_t radius_ = 0;
    TFont font_;
    TShape* buddy_ = nullptr;
    TAlign align_ = alNone;
};

} // namespace

// Built once, on the first call, with TComponent as the parent. Size and Color get a type
// descriptor plus both accessors, while OnChange is given only its field.
const TClassInfo& ClassInfoFor(TTag<TShape>) {
    static const TClassInfo info{TClassTable<TShape, TComponent>("TShape")
                                     .Prop("Size", IntegerType, &TShape::Size, &TShape::SetSize)
                                     .Prop("Color", ColorType, &TShape::Color, &TShape::SetColor)
                                     .Prop("OnChange", &TShape::OnChange)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TCircle>) {
    using C = TCircle;
    // TCircle re-declares the ancestor's Size as "SIZE" with a getter alone. Property lookup
    // ignores case, so this entry hides TShape's writable one for every TCircle.
    static const TClassInfo info{TClassTable<C, TShape>("TCircle")
                                     .Prop("SIZE", IntegerType, &C::Size) // read-only here
                                     .Prop("Radius", WordType, &C::Radius, &C::SetRadius)
                                     .Prop("Area", IntegerType, &C::Area)
                                     .Prop("Font", &C::Font, &C::SetFont)
                                     .Prop("Buddy", &C::Buddy, &C::SetBuddy)
                                     .Prop("Align", &C::Align, &C::SetAlign)
                                     .Method<&C::Changed>("Changed")
                                     .ComponentField("Buddy1", &C::Buddy1)
                                     .ComponentField("Circle2", &C::Circle2)};
    return info;
}

namespace {

// Found by name from the start, as a table in a library is.
const bool registered = (ClassInfoOf<TCircle>(), true);

// Resolves a property by name through the object's own class and its ancestors. It throws instead
// of returning null, so a missing name fails the test with a message rather than a bad
// dereference.
const TPropInfo& Prop(const TObject& obj, std::string_view name) {
    const TClassInfo* cls = ClassOf(obj);
    const TPropInfo* p = cls ? FindProperty(*cls, name) : nullptr;
    if (!p)
        throw std::runtime_error("no property " + std::string(name));
    return *p;
}

// For each object, ClassOf must return the very table ClassInfoOf gives, that table's name must
// equal ClassName(), and every class must descend from TObject.
TEST(ClassInfoTest, EveryClassIsFoundByTheNameItsObjectsGive) {
    // Kept alive for the whole test, around the objects built here, one of which is a TTimer.
    test::TVirtualClockScope clock;
    TComponent owner(nullptr);
    std::vector<std::pair<std::unique_ptr<TObject>, const TClassInfo*>> rows;
    rows.emplace_back(std::make_unique<TComponent>(nullptr), &ClassInfoOf<TComponent>());
    rows.emplace_back(std::make_unique<TFont>(), &ClassInfoOf<TFont>());
    rows.emplace_back(std::make_unique<TStringList>(), &ClassInfoOf<TStringList>());
    rows.emplace_back(std::make_unique<TTimer>(nullptr), &ClassInfoOf<TTimer>());
    rows.emplace_back(std::make_unique<TLabel>(nullptr), &ClassInfoOf<TLabel>());
    rows.emplace_back(std::make_unique<TMainMenu>(nullptr), &ClassInfoOf<TMainMenu>());
    rows.emplace_back(std::make_unique<TMenuItem>(nullptr), &ClassInfoOf<TMenuItem>());
    rows.emplace_back(std::make_unique<TIcon>(), &ClassInfoOf<TIcon>());
    rows.emplace_back(std::make_unique<TAboutDlg>(nullptr), &ClassInfoOf<TAboutDlg>());
    rows.emplace_back(std::make_unique<TTrayIcon>(nullptr), &ClassInfoOf<TTrayIcon>());
    rows.emplace_back(std::make_unique<TForm>(nullptr), &ClassInfoOf<TForm>());
    rows.emplace_back(std::make_unique<TCircle>(nullptr), &ClassInfoOf<TCircle>());
    for (const auto& [obj, cls] : rows) {
        EXPECT_EQ(ClassOf(*obj), cls) << obj->ClassName();
        EXPECT_EQ(cls->Name(), obj->ClassName());
        EXPECT_TRUE(cls->IsInstance(*obj));
        EXPECT_TRUE(cls->InheritsFrom(ClassInfoOf<TObject>()));
    }
    EXPECT_EQ(FindClass("TNoSuchClass"), nullptr);
    // Class names are matched exactly, unlike property, method and field names, which ignore case.
    EXPECT_EQ(FindClass("tfont"), nullptr); // class names are exact
}

// IsInstance and InheritsFrom follow the parent chain upwards only. A TCircle is a TShape but not
// the reverse, and a TStringList is a TStrings but not a TComponent.
TEST(ClassInfoTest, ClassTestsFollowTheRealClass) {
    TCircle circle(nullptr);
    TShape shape(nullptr);
    TStringList list;
    EXPECT_TRUE(ClassInfoOf<TShape>().IsInstance(circle));
    EXPECT_FALSE(ClassInfoOf<TCircle>().IsInstance(shape));
    EXPECT_TRUE(ClassInfoOf<TStrings>().IsInstance(list));
    EXPECT_FALSE(ClassInfoOf<TComponent>().IsInstance(list));
    EXPECT_TRUE(ClassInfoOf<TCircle>().InheritsFrom(ClassInfoOf<TComponent>()));
    EXPECT_FALSE(ClassInfoOf<TShape>().InheritsFrom(ClassInfoOf<TCircle>()));
    EXPECT_EQ(ClassInfoOf<TForm>().Parent(), &ClassInfoOf<TWinControl>());
}

// Names are sorted before comparing, so only the set matters. Size shows up once as TCircle's
// "SIZE", and Name comes from TComponent.
TEST(ClassInfoTest, PublishedPropertiesIncludeAncestorsOnceWithTheDescendantsDeclaration) {
    std::vector<std::string> names;
    for (const TPropInfo* p : PublishedProperties(ClassInfoOf<TCircle>()))
        names.emplace_back(p->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Align", "Area", "Buddy", "Color", "Font", "Name",
                                               "OnChange", "Radius", "SIZE"}));
    TCircle circle(nullptr);
    // A lowercase "size" returns the descendant's entry, which is index 0 of TCircle's own list,
    // rather than TShape's Size.
    EXPECT_EQ(&Prop(circle, "size"), &ClassInfoOf<TCircle>().OwnProperties()[0]);
    EXPECT_EQ(FindProperty(ClassInfoOf<TCircle>(), "NoSuch"), nullptr);
    // An empty name matches no property.
    EXPECT_EQ(FindProperty(ClassInfoOf<TCircle>(), ""), nullptr);
}

TEST(ClassInfoTest, TypesAreDescribedAsDeclared) {
    struct Row {
        const TClassInfo* cls;
        const char* property;
        TTypeKind kind;
        const char* type;
        std::int32_t min, max;
    };
    const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // Min and Max hold the ordinal range, and 0, 0 where no range applies (strings, sets, classes
    // and methods). For example, Word is tkInteger over 0..65535, and Boolean is an enumeration
    // over 0..1.
    const Row rows[] = {
        {&ClassInfoOf<TControl>(), "Cursor", tkInteger, "TCursor", -32768, 32767},
        {&ClassInfoOf<TControl>(), "Left", tkInteger, "Integer", lo, hi},
        {&ClassInfoOf<TControl>(), "Hint", tkLString, "string", 0, 0},
        {&ClassInfoOf<TFont>(), "Color", tkInteger, "TColor", lo, hi},
        {&ClassInfoOf<TFont>(), "Charset", tkInteger, "TFontCharset", 0, 255},
        {&ClassInfoOf<TFont>(), "Pitch", tkEnumeration, "TFontPitch", 0, 2},
        {&ClassInfoOf<TFont>(), "Style", tkSet, "TFontStyles", 0, 0},
        {&ClassInfoOf<TForm>(), "Menu", tkClass, "TMainMenu", 0, 0},
        {&ClassInfoOf<TForm>(), "Font", tkClass, "TFont", 0, 0},
        {&ClassInfoOf<TForm>(), "OnCreate", tkMethod, "TNotifyEvent", 0, 0},
        {&ClassInfoOf<TForm>(), "BorderIcons", tkSet, "TBorderIcons", 0, 0},
        {&ClassInfoOf<TForm>(), "BorderStyle", tkEnumeration, "TFormBorderStyle", 0, 5},
        {&ClassInfoOf<TForm>(), "Visible", tkEnumeration, "Boolean", 0, 1},
        {&ClassInfoOf<TTrayIcon>(), "OnMouseMove", tkMethod, "TMouseMoveEvent", 0, 0},
        {&ClassInfoOf<TLabel>(), "Align", tkEnumeration, "TAlign", 0, 6},
        {&ClassInfoOf<TLabel>(), "Alignment", tkEnumeration, "TAlignment", 0, 2},
        {&ClassInfoOf<TCircle>(), "Radius", tkInteger, "Word", 0, 65535},
    };
    for (const Row& r : rows) {
        const TPropInfo* p = FindProperty(*r.cls, r.property);
        ASSERT_NE(p, nullptr) << r.property;
        EXPECT_EQ(p->Kind(), r.kind) << r.property;
        EXPECT_EQ(p->Type().Name, r.type) << r.property;
        EXPECT_EQ(p->Type().Min, r.min) << r.property;
        EXPECT_EQ(p->Type().Max, r.max) << r.property;
    }
    // A set type carries its element enumeration as CompType, with the identifiers in declared
    // order.
    const TTypeInfo& styles = FindProperty(ClassInfoOf<TFont>(), "Style")->Type();
    ASSERT_NE(styles.CompType, nullptr);
    EXPECT_EQ(styles.CompType->Name, "TFontStyle");
    EXPECT_EQ(styles.CompType->Names,
              (std::vector<std::string_view>{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
    // A class-typed property points at the class table of its declared class.
    EXPECT_EQ(FindProperty(ClassInfoOf<TForm>(), "Menu")->Type().ClassType, &ClassInfoOf<TMainMenu>());
}

TEST(ClassInfoTest, ValuesGoThroughTheClassesOwnAccessors) {
    TCircle circle(nullptr);
    // Goes through SetRadius, so the next read of Area is 3 * 7 * 7 = 147.
    SetOrdProp(circle, Prop(circle, "Radius"), 7);
    EXPECT_EQ(circle.Radius(), 7);
    EXPECT_EQ(GetOrdProp(circle, Prop(circle, "Area")), 147);
    SetOrdProp(circle, Prop(circle, "Color"), clRed);
    EXPECT_EQ(circle.Color(), clRed);
    SetOrdProp(circle, Prop(circle, "Align"), alClient);
    EXPECT_EQ(circle.Align(), alClient);
    SetStrProp(circle, Prop(circle, "Name"), "Circle1");
    EXPECT_EQ(circle.Name(), "Circle1");
    // An ordinal is stored as the property's C++ type keeps it: the low bits.
    SetOrdProp(circle, Prop(circle, "Radius"), 65536 + 3);
    EXPECT_EQ(circle.Radius(), 3);

    TLabel label(nullptr);
    SetOrdProp(label, Prop(label, "Left"), -150);
    EXPECT_EQ(label.Left(), -150);
    // Cursor is signed within -32768..32767, so a negative id such as -22 is stored unchanged.
    SetOrdProp(label, Prop(label, "Cursor"), -22);
    EXPECT_EQ(label.Cursor(), -22);
    // Booleans read as ordinals: a visible label gives 1, and writing 0 hides it.
    EXPECT_EQ(GetOrdProp(label, Prop(label, "Visible")), 1);
    SetOrdProp(label, Prop(label, "Visible"), 0);
    EXPECT_FALSE(label.Visible());
}

// Each accessor family checks the property's kind first and throws EPropertyError on a mismatch.
TEST(ClassInfoTest, WrongKindReadOnlyAndForeignObjectsAreRefused) {
    TCircle circle(nullptr);
    TShape shape(nullptr);
    EXPECT_THROW(GetStrProp(circle, Prop(circle, "Radius")), EPropertyError);
    EXPECT_THROW(SetOrdProp(circle, Prop(circle, "Name"), 1), EPropertyError);
    EXPECT_THROW(GetFloatProp(circle, Prop(circle, "Font")), EPropertyError);
    EXPECT_THROW(GetMethodProp(circle, Prop(circle, "Size")), EPropertyError);
    // The "SIZE" entry has no setter. writes staying 0 shows that the write was not passed on to
    // TShape's SetSize either.
    EXPECT_THROW(SetOrdProp(circle, Prop(circle, "Size"), 1), EPropertyError); // read-only
    EXPECT_EQ(circle.writes, 0);
    // A property of TCircle used on a plain TShape.
    EXPECT_THROW(GetOrdProp(shape, Prop(circle, "Radius")), EInvalidCast);
}

// Buddy holds a reference and accepts null. Font is the circle's own object, so a write copies
// into it and null is refused.
TEST(ClassInfoTest, ClassTypedPropertiesReferenceOrCopy) {
    TCircle circle(nullptr);
    TShape buddy(nullptr);
    TStringList notAShape;
    const TPropInfo& buddyProp = Prop(circle, "Buddy");
    EXPECT_EQ(GetObjectProp(circle, buddyProp), nullptr);
    SetObjectProp(circle, buddyProp, &buddy);
    EXPECT_EQ(circle.Buddy(), &buddy);
    // A TStringList is not a TShape; the refused write leaves the earlier buddy in place.
    EXPECT_THROW(SetObjectProp(circle, buddyProp, &notAShape), EInvalidCast);
    EXPECT_EQ(circle.Buddy(), &buddy);
    SetObjectProp(circle, buddyProp, nullptr);
    EXPECT_EQ(circle.Buddy(), nullptr);

    // The font is the circle's own object: writing copies into it.
    const TPropInfo& fontProp = Prop(circle, "Font");
    EXPECT_EQ(GetObjectProp(circle, fontProp), &circle.Font());
    TFont big;
    big.SetHeight(-30);
    SetObjectProp(circle, fontProp, &big);
    EXPECT_EQ(circle.Font().Height(), -30);
    EXPECT_THROW(SetObjectProp(circle, fontProp, nullptr), EPropertyError);
    // A TShape is not a TFont, so this is a cast error, while null at the line above is a property
    // error.
    EXPECT_THROW(SetObjectProp(circle, fontProp, &buddy), EInvalidCast);
}

// FindMethod ignores case and needs the whole name, so "Change" finds nothing. MethodName turns an
// entry back into its name only for a class whose table holds it, so TShape gives "".
TEST(ClassInfoTest, PublishedMethodsByNameAndBack) {
    TCircle circle(nullptr);
    const TClassInfo& cls = ClassInfoOf<TCircle>();
    const TMethodEntry* changed = FindMethod(cls, "CHANGED");
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(MethodName(cls, changed), "Changed");
    EXPECT_EQ(FindMethod(ClassInfoOf<TShape>(), "Changed"), nullptr);
    EXPECT_EQ(FindMethod(cls, "Change"), nullptr);
    EXPECT_EQ(MethodName(ClassInfoOf<TShape>(), changed), "");

    const TPropInfo& onChange = Prop(circle, "OnChange");
    // Binds the entry together with the object, so calling OnChange runs circle.Changed.
    SetMethodProp(circle, onChange, {changed, &circle});
    ASSERT_TRUE(circle.OnChange);
    circle.OnChange(&circle);
    EXPECT_EQ(circle.changes, 1);
    // Reading back gives the same entry and object pair that was written.
    EXPECT_EQ(GetMethodProp(circle, onChange), (TMethod{changed, &circle}));
    circle.OnChange = [](TObject*) {};
    // A lambda carries no method identity, so reading it gives an empty TMethod.
    EXPECT_EQ(GetMethodProp(circle, onChange), TMethod{});
}

// Binding matches the owned component "buddy1" to Buddy1 despite the case difference. The TShape
// named Circle2 is skipped because the field wants a TCircle.
TEST(ClassInfoTest, ComponentFieldsBindToOwnedComponentsOfTheirClass) {
    TCircle circle(nullptr);
    auto* buddy = new TShape(&circle);
    buddy->SetName("buddy1");
    auto* wrongClass = new TShape(&circle); // Circle2 must be a TCircle
    wrongClass->SetName("Circle2");
    BindComponentFields(circle);
    EXPECT_EQ(circle.Buddy1, buddy);
    EXPECT_EQ(circle.Circle2, nullptr);
    const TFieldInfo* field = FindField(ClassInfoOf<TCircle>(), "circle2");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(&field->Class(), &ClassInfoOf<TCircle>());
    // Setting a field by hand checks the class as well and throws instead of storing the TShape.
    EXPECT_THROW(field->Set(circle, wrongClass), EInvalidCast);
}

TEST(ClassInfoTest, ASecondTableUnderATakenNameIsRefused) {
    // Forces TFont's table to exist first, so its name is taken before the second table is built.
    ClassInfoOf<TFont>();
    // Building another table under an existing name throws during construction, and the first
    // table stays the one found by name.
    EXPECT_THROW(TClassInfo(TClassTable<TFont, TObject>("TFont")), std::logic_error);
    EXPECT_EQ(FindClass("TFont"), &ClassInfoOf<TFont>());
}

} // namespace
} // namespace kelvane
