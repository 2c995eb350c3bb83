/*
 * Tells a Wayland session apart by its Qt platform plugin name.
 */
#include "platform/qt/WindowSystem.h"

#include <QGuiApplication>

namespace kelvane::qt {

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace kelvane::qt
