// Turning the platform's icons into Qt's.
#pragma once

#include "platform/Icon.h"

#include <QIcon>

namespace kelvane::qt {

// Every image of the icon; an empty icon gives the application's icon (the window
// icon set on the QApplication, else the program's own built-in icon).
QIcon ToQIcon(const TIcon& icon);

// The program's built-in icon.
QIcon BuiltInIcon();

} // namespace kelvane::qt
