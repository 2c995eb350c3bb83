/*
 * Builds the tray tip from three figures, each written by std::to_string with no range check.
 */
#include "app/TrayTip.h"

namespace kelvane {

std::string TrayTipText(std::int32_t memory, std::int32_t resources, std::int32_t gdi) {
    return "Memory: " + std::to_string(memory) + "%; " + "Resources: " + std::to_string(resources) +
           "%; " + "GDI: " + std::to_string(gdi) + "%";
}

} // namespace kelvane
