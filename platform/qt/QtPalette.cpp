/*
 * Reads the active colour group of a Qt palette into a TDesktopPalette role by role, takes three
 * more roles from the disabled and inactive groups, and passes the result to
 * SystemColorsFromPalette to get the resolver.
 */
#include "platform/qt/QtPalette.h"

#include "platform/canvas/DesktopPalette.h"

namespace kelvane::qt {

namespace {

// Masking with 0xFFFFFF drops the alpha byte of Qt's 0xAARRGGBB value, so opaque red 0xFFFF0000
// becomes 0x00FF0000.
std::uint32_t Rgb(const QPalette& palette, QPalette::ColorGroup group, QPalette::ColorRole role) {
    return palette.color(group, role).rgb() & 0xFFFFFFu;
}

} // namespace

TPaletteColorResolver ResolverFromPalette(const QPalette& palette) {
    const auto active = [&](QPalette::ColorRole role) {
        return Rgb(palette, QPalette::Active, role);
    };
    TDesktopPalette p;
    p.Window = active(QPalette::Window);
    p.WindowText = active(QPalette::WindowText);
    p.Base = active(QPalette::Base);
    p.Text = active(QPalette::Text);
    p.Button = active(QPalette::Button);
    p.ButtonText = active(QPalette::ButtonText);
    p.Light = active(QPalette::Light);
    p.Midlight = active(QPalette::Midlight);
    p.Mid = active(QPalette::Mid);
    p.Dark = active(QPalette::Dark);
    p.Shadow = active(QPalette::Shadow);
    p.Highlight = active(QPalette::Highlight);
    p.HighlightedText = active(QPalette::HighlightedText);
    p.Link = active(QPalette::Link);
    p.ToolTipBase = active(QPalette::ToolTipBase);
    p.ToolTipText = active(QPalette::ToolTipText);
    // These three come from other colour groups, because the active group holds no greyed or
    // inactive variants.
    p.DisabledText = Rgb(palette, QPalette::Disabled, QPalette::Text);
    p.InactiveMid = Rgb(palette, QPalette::Inactive, QPalette::Mid);
    p.InactiveWindowText = Rgb(palette, QPalette::Inactive, QPalette::WindowText);
    return SystemColorsFromPalette(p);
}

} // namespace kelvane::qt
