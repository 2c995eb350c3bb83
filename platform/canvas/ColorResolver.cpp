#include "platform/canvas/ColorResolver.h"

namespace kelvane {

namespace {

// The classic grey 3-D scheme, as 0xRRGGBB, by system-colour index. cl3DLight is the
// same grey as the button face (C0C0C0), as in the original grey scheme; a test that must
// tell the two apart sets its own value with SetSystemColor.
constexpr std::array<std::uint32_t, 25> kClassicTable = {
    0xC0C0C0, // 0  clScrollBar
    0x008080, // 1  clBackground
    0x000080, // 2  clActiveCaption
    0x808080, // 3  clInactiveCaption
    0xC0C0C0, // 4  clMenu
    0xFFFFFF, // 5  clWindow
    0x000000, // 6  clWindowFrame
    0x000000, // 7  clMenuText
    0x000000, // 8  clWindowText
    0xFFFFFF, // 9  clCaptionText
    0xC0C0C0, // 10 clActiveBorder
    0xC0C0C0, // 11 clInactiveBorder
    0x808080, // 12 clAppWorkSpace
    0x000080, // 13 clHighlight
    0xFFFFFF, // 14 clHighlightText
    0xC0C0C0, // 15 clBtnFace
    0x808080, // 16 clBtnShadow
    0x808080, // 17 clGrayText
    0x000000, // 18 clBtnText
    0xC0C0C0, // 19 clInactiveCaptionText
    0xFFFFFF, // 20 clBtnHighlight
    0x000000, // 21 cl3DDkShadow
    0xC0C0C0, // 22 cl3DLight
    0x000000, // 23 clInfoText
    0xFFFFE1, // 24 clInfoBk
};

constexpr std::uint32_t kOpaque = 0xFF000000u;

} // namespace

TPaletteColorResolver::TPaletteColorResolver() {
    for (std::size_t i = 0; i < system_.size(); ++i)
        system_[i] = kOpaque | kClassicTable[i];
}

std::uint32_t TPaletteColorResolver::Resolve(TColor color) const {
    if (IsSystemColor(color)) {
        const std::uint32_t index = SystemColorIndex(color);
        // An index past the table has no colour of its own: black.
        return index < system_.size() ? system_[index] : kOpaque;
    }
    // An RGB value 0x00BBGGRR; any other value (clNone, clDefault) by its low 24 bits,
    // so clNone draws white and clDefault black rather than something arbitrary.
    const auto v = static_cast<std::uint32_t>(color);
    return kOpaque | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

void TPaletteColorResolver::SetSystemColor(std::uint32_t index, std::uint32_t argb) {
    if (index < system_.size())
        system_[index] = kOpaque | argb;
}

const TPaletteColorResolver& ClassicColors() {
    static const TPaletteColorResolver classic;
    return classic;
}

} // namespace kelvane
