// The class tables of the platform's classes.
#pragma once

#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Strings.h"
#include "platform/Timer.h"
#include "platform/rtti/ClassInfo.h"
#include "platform/rtti/PlatformTypes.h"

namespace kelvane {

const TClassInfo& ClassInfoFor(TTag<TObject>);
const TClassInfo& ClassInfoFor(TTag<TComponent>);
const TClassInfo& ClassInfoFor(TTag<TControl>);
const TClassInfo& ClassInfoFor(TTag<TWinControl>);
const TClassInfo& ClassInfoFor(TTag<TGraphicControl>);
const TClassInfo& ClassInfoFor(TTag<TFont>);
const TClassInfo& ClassInfoFor(TTag<TSizeConstraints>);
const TClassInfo& ClassInfoFor(TTag<TStrings>);
const TClassInfo& ClassInfoFor(TTag<TStringList>);
const TClassInfo& ClassInfoFor(TTag<TTimer>);

// Builds (and so registers) every platform table; FindClass calls it first.
void RegisterPlatformClasses();

} // namespace kelvane
