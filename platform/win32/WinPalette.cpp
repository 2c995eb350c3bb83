/*
 * Builds a colour resolver from the desktop's 25 system colours, each read once when this is
 * called.
 */
#include "platform/win32/WinPalette.h"

#include "platform/win32/WinApi.h"

namespace kelvane::win32 {

TPaletteColorResolver SystemColors() {
    TPaletteColorResolver resolver;
    for (std::uint32_t index = 0; index < 25; ++index) {
        // COLORREF is 0x00BBGGRR.
        const COLORREF c = GetSysColor(static_cast<int>(index));
        // Red and blue swap places and alpha becomes full: 0x00BBGGRR turns into 0xFFRRGGBB.
        resolver.SetSystemColor(index, 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
    return resolver;
}

} // namespace kelvane::win32
