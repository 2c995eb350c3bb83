#include "platform/qt/QtPalette.h"

namespace kelvane::qt {

namespace {

struct Slot {
    std::uint32_t index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Each system colour's nearest palette role. The 3-D edge colours follow the palette's
// shading ramp: Light, Midlight, Button, Dark, Shadow.
constexpr Slot kSlots[] = {
    {0, QPalette::Active, QPalette::Button},           // clScrollBar
    {1, QPalette::Active, QPalette::Dark},             // clBackground
    {2, QPalette::Active, QPalette::Highlight},        // clActiveCaption
    {3, QPalette::Inactive, QPalette::Mid},            // clInactiveCaption
    {4, QPalette::Active, QPalette::Window},           // clMenu
    {5, QPalette::Active, QPalette::Base},             // clWindow
    {6, QPalette::Active, QPalette::WindowText},       // clWindowFrame
    {7, QPalette::Active, QPalette::WindowText},       // clMenuText
    {8, QPalette::Active, QPalette::Text},             // clWindowText
    {9, QPalette::Active, QPalette::HighlightedText},  // clCaptionText
    {10, QPalette::Active, QPalette::Button},          // clActiveBorder
    {11, QPalette::Active, QPalette::Button},          // clInactiveBorder
    {12, QPalette::Active, QPalette::Mid},             // clAppWorkSpace
    {13, QPalette::Active, QPalette::Highlight},       // clHighlight
    {14, QPalette::Active, QPalette::HighlightedText}, // clHighlightText
    {15, QPalette::Active, QPalette::Button},          // clBtnFace
    {16, QPalette::Active, QPalette::Dark},            // clBtnShadow
    {17, QPalette::Disabled, QPalette::Text},          // clGrayText
    {18, QPalette::Active, QPalette::ButtonText},      // clBtnText
    {19, QPalette::Inactive, QPalette::WindowText},    // clInactiveCaptionText
    {20, QPalette::Active, QPalette::Light},           // clBtnHighlight
    {21, QPalette::Active, QPalette::Shadow},          // cl3DDkShadow
    {22, QPalette::Active, QPalette::Midlight},        // cl3DLight
    {23, QPalette::Active, QPalette::ToolTipText},     // clInfoText
    {24, QPalette::Active, QPalette::ToolTipBase},     // clInfoBk
};

} // namespace

TPaletteColorResolver ResolverFromPalette(const QPalette& palette) {
    TPaletteColorResolver resolver;
    for (const Slot& s : kSlots)
        resolver.SetSystemColor(s.index, palette.color(s.group, s.role).rgb() | 0xFF000000u);
    return resolver;
}

} // namespace kelvane::qt
