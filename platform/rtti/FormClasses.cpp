/*
 * Defines the reflection tables for the form, label, menu, popup menu, icon, tray icon and About
 * dialog classes, plus type descriptions for the enums and the one set their properties use. Each
 * accessor builds its object in a function-local static on its first call and afterwards returns a
 * reference to that same object, so every table is built once and lives until program exit. Each
 * class table gives the class, a second class as template argument, and a chain of named
 * properties bound to member pointers. RegisterFormClasses only calls every class accessor, which
 * forces those first builds up front.
 */
#include "platform/rtti/FormClasses.h"

#include "platform/rtti/ClassTable.h"

namespace kelvane {

// Expands to a function with the given signature whose result is a function-local static built
// from the rest of the arguments. The initializer is taken as __VA_ARGS__ because the brace lists
// of names contain commas, and the preprocessor would otherwise split them into extra macro
// arguments. Braces do not protect commas there.
#define KELVANE_TYPE_INFO(Signature, ...)                                                          \
    const TTypeInfo& Signature {                                                                   \
        static const TTypeInfo info = __VA_ARGS__;                                                 \
        return info;                                                                               \
    }

// Each list gives an enum's names in order. The TBorderIcons set description calls TypeInfoFor for
// TBorderIcon inside its own static initializer, so the element enum's static is always built
// before the set's. TAboutStyle's "bsCustom" and "bsSystem" share the bs prefix with
// TFormBorderStyle's names, but they sit in separate lists.
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TFormBorderStyle>),
                  EnumTypeInfo("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog",
                                                    "bsToolWindow", "bsSizeToolWin"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TBorderIcon>),
                  EnumTypeInfo("TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TBorderIcons>),
                  SetTypeInfo("TBorderIcons", TypeInfoFor(TTag<TBorderIcon>{})))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TWindowState>),
                  EnumTypeInfo("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAboutEffect>), EnumTypeInfo("TAboutEffect", {"deNone", "deExplode"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAboutIconStyle>),
                  EnumTypeInfo("TAboutIconStyle", {"isStandard", "isExtended"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAboutStyle>), EnumTypeInfo("TAboutStyle", {"bsCustom", "bsSystem"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAboutPosition>),
                  EnumTypeInfo("TAboutPosition", {"bpCenter", "bpDefault"}))
KELVANE_TYPE_INFO(TypeInfoFor(TTag<TAboutRelatePos>),
                  EnumTypeInfo("TAboutRelatePos", {"brScreen", "brOwner"}))
#undef KELVANE_TYPE_INFO

const TClassInfo& ClassInfoFor(TTag<TForm>) {
    using C = TForm;
    // Entries come in three shapes. Some pass a type object such as IntegerType or ColorType
    // before the getter and setter. Some pass only a getter and setter. The two events pass a
    // single member pointer and no setter. ClientHeight, ClientWidth and PixelsPerInch are the
    // integer entries here, and Color is the only one given ColorType.
    static const TClassInfo info{
        TClassTable<C, TWinControl>("TForm")
            .Prop("BorderIcons", &C::BorderIcons, &C::SetBorderIcons)
            .Prop("BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
            .Prop("Caption", &C::Caption, &C::SetCaption)
            .Prop("ClientHeight", IntegerType, &C::ClientHeight, &C::SetClientHeight)
            .Prop("ClientWidth", IntegerType, &C::ClientWidth, &C::SetClientWidth)
            .Prop("Color", ColorType, &C::Color, &C::SetColor)
            .Prop("Font", &C::Font, &C::SetFont)
            .Prop("Menu", &C::Menu, &C::SetMenu)
            .Prop("OldCreateOrder", &C::OldCreateOrder, &C::SetOldCreateOrder)
            .Prop("ParentFont", &C::ParentFont, &C::SetParentFont)
            .Prop("PixelsPerInch", IntegerType, &C::PixelsPerInch, &C::SetPixelsPerInch)
            .Prop("ShowHint", &C::ShowHint, &C::SetShowHint)
            .Prop("Visible", &C::Visible, &C::SetVisible)
            .Prop("WindowState", &C::WindowState, &C::SetWindowState)
            .Prop("OnCreate", &C::OnCreate)
            .Prop("OnDestroy", &C::OnDestroy)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TLabel>) {
    using C = TLabel;
    // TLabel is the only class in this file given TGraphicControl as its second argument. Its
    // Color entry again takes ColorType explicitly. Its two events, like TForm's, take one member
    // pointer with no setter.
    static const TClassInfo info{TClassTable<C, TGraphicControl>("TLabel")
                                     .Prop("Align", &C::Align, &C::SetAlign)
                                     .Prop("Alignment", &C::Alignment, &C::SetAlignment)
                                     .Prop("AutoSize", &C::AutoSize, &C::SetAutoSize)
                                     .Prop("Caption", &C::Caption, &C::SetCaption)
                                     .Prop("Color", ColorType, &C::Color, &C::SetColor)
                                     .Prop("Enabled", &C::Enabled, &C::SetEnabled)
                                     .Prop("Font", &C::Font, &C::SetFont)
                                     .Prop("ParentColor", &C::ParentColor, &C::SetParentColor)
                                     .Prop("ParentFont", &C::ParentFont, &C::SetParentFont)
                                     .Prop("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint)
                                     .Prop("ShowHint", &C::ShowHint, &C::SetShowHint)
                                     .Prop("Transparent", &C::Transparent, &C::SetTransparent)
                                     .Prop("Visible", &C::Visible, &C::SetVisible)
                                     .Prop("WordWrap", &C::WordWrap, &C::SetWordWrap)
                                     .Prop("OnClick", &C::OnClick)
                                     .Prop("OnDblClick", &C::OnDblClick)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TMainMenu>) {
    // The only entry is Items, bound by a single member pointer with no setter.
    static const TClassInfo info{
        TClassTable<TMainMenu, TComponent>("TMainMenu").Prop("Items", &TMainMenu::Items)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TMenuItem>) {
    using C = TMenuItem;
    // Four settable properties plus OnClick, which like the other events in this file has no
    // setter.
    static const TClassInfo info{TClassTable<C, TComponent>("TMenuItem")
                                     .Prop("AutoCheck", &C::AutoCheck, &C::SetAutoCheck)
                                     .Prop("Caption", &C::Caption, &C::SetCaption)
                                     .Prop("Checked", &C::Checked, &C::SetChecked)
                                     .Prop("Enabled", &C::Enabled, &C::SetEnabled)
                                     .Prop("OnClick", &C::OnClick)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TPopupMenu>) {
    // Items is bound the same way as in TMainMenu. OnPopup is the only other entry.
    static const TClassInfo info{TClassTable<TPopupMenu, TComponent>("TPopupMenu")
                                     .Prop("Items", &TPopupMenu::Items)
                                     .Prop("OnPopup", &TPopupMenu::OnPopup)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TIcon>) {
    // Lists no properties. It is the only class in this file given TObject, rather than TComponent
    // or a control class, as its second argument.
    static const TClassInfo info{TClassTable<TIcon, TObject>("TIcon")};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TTrayIcon>) {
    using C = TTrayIcon;
    // AnimInterval is the one entry here typed with CardinalType. The two events take no setter,
    // while PopupMenu, listed after them, has both a getter and a setter.
    static const TClassInfo info{TClassTable<C, TComponent>("TTrayIcon")
                                     .Prop("Active", &C::Active, &C::SetActive)
                                     .Prop("Animated", &C::Animated, &C::SetAnimated)
                                     .Prop("AnimInterval", CardinalType, &C::AnimInterval, &C::SetAnimInterval)
                                     .Prop("Hint", &C::Hint, &C::SetHint)
                                     .Prop("Icon", &C::Icon, &C::SetIcon)
                                     .Prop("OnDblClick", &C::OnDblClick)
                                     .Prop("OnMouseMove", &C::OnMouseMove)
                                     .Prop("PopupMenu", &C::PopupMenu, &C::SetPopupMenu)};
    return info;
}

const TClassInfo& ClassInfoFor(TTag<TAboutDlg>) {
    using C = TAboutDlg;
    // The names are kept exactly as written, so "Appname" and "AppNameSize" differ in the case of
    // their N. AppNameSize is the only entry with an explicit type object. No event appears in
    // this table.
    static const TClassInfo info{TClassTable<C, TComponent>("TAboutDlg")
                                     .Prop("Appname", &C::Appname, &C::SetAppname)
                                     .Prop("AppNameSize", IntegerType, &C::AppNameSize, &C::SetAppNameSize)
                                     .Prop("CaptionTitle", &C::CaptionTitle, &C::SetCaptionTitle)
                                     .Prop("Copyright", &C::Copyright, &C::SetCopyright)
                                     .Prop("Description", &C::Description, &C::SetDescription)
                                     .Prop("Effect", &C::Effect, &C::SetEffect)
                                     .Prop("Icon", &C::Icon, &C::SetIcon)
                                     .Prop("IconStyle", &C::IconStyle, &C::SetIconStyle)
                                     .Prop("Jump", &C::Jump, &C::SetJump)
                                     .Prop("Position", &C::Position, &C::SetPosition)
                                     .Prop("RelatePos", &C::RelatePos, &C::SetRelatePos)
                                     .Prop("Style", &C::Style, &C::SetStyle)
                                     .Prop("Version", &C::Version, &C::SetVersion)};
    return info;
}

// Has no guard of its own. A repeated call only returns the already-built statics, so calling it
// twice does no harm.
void RegisterFormClasses() {
    ClassInfoFor(TTag<TForm>{});
    ClassInfoFor(TTag<TLabel>{});
    ClassInfoFor(TTag<TMainMenu>{});
    ClassInfoFor(TTag<TMenuItem>{});
    ClassInfoFor(TTag<TPopupMenu>{});
    ClassInfoFor(TTag<TIcon>{});
    ClassInfoFor(TTag<TTrayIcon>{});
    ClassInfoFor(TTag<TAboutDlg>{});
}

} // namespace kelvane
