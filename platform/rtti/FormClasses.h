// The class tables of the window classes: the form, its labels and menus, the tray icon,
// the About dialog and the icon they show.
#pragma once

#include "platform/AboutDlg.h"
#include "platform/Form.h"
#include "platform/Icon.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "platform/rtti/PlatformClasses.h"

namespace kelvane {

const TTypeInfo& TypeInfoFor(TTag<TFormBorderStyle>);
const TTypeInfo& TypeInfoFor(TTag<TBorderIcon>);
const TTypeInfo& TypeInfoFor(TTag<TBorderIcons>);
const TTypeInfo& TypeInfoFor(TTag<TWindowState>);
const TTypeInfo& TypeInfoFor(TTag<TAboutEffect>);
const TTypeInfo& TypeInfoFor(TTag<TAboutIconStyle>);
const TTypeInfo& TypeInfoFor(TTag<TAboutStyle>);
const TTypeInfo& TypeInfoFor(TTag<TAboutPosition>);
const TTypeInfo& TypeInfoFor(TTag<TAboutRelatePos>);

const TClassInfo& ClassInfoFor(TTag<TForm>);
const TClassInfo& ClassInfoFor(TTag<TLabel>);
const TClassInfo& ClassInfoFor(TTag<TMainMenu>);
const TClassInfo& ClassInfoFor(TTag<TMenuItem>);
const TClassInfo& ClassInfoFor(TTag<TPopupMenu>);
const TClassInfo& ClassInfoFor(TTag<TIcon>);
const TClassInfo& ClassInfoFor(TTag<TTrayIcon>);
const TClassInfo& ClassInfoFor(TTag<TAboutDlg>);

// Builds (and so registers) the tables above; RegisterPlatformClasses calls it.
void RegisterFormClasses();

} // namespace kelvane
