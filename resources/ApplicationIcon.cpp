/*
 * Gives out the built-in icon bytes and decodes them once, on the first call, into an icon kept
 * for later calls.
 */
#include "resources/ApplicationIcon.h"

#include "resources/ApplicationIconData.h"

namespace kelvane {

std::span<const std::uint8_t> ApplicationIconFile() { return ApplicationIconData; }

const TIcon& ApplicationIcon() {
    static const TIcon icon = [] {
        TIcon i;
        i.LoadFromIco(ApplicationIconFile());
        return i;
    }();
    return icon;
}

} // namespace kelvane
