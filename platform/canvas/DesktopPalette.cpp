/*
 * Builds a system-colour palette from the desktop's colour roles. Each of the 25 indices takes a
 * role, and the text and bar colours are checked for contrast against the button face. Contrast is
 * the sRGB relative-luminance ratio: channels are made linear, weighted into a luminance, and
 * compared as (lighter + 0.05) / (darker + 0.05). ReadableOn keeps the first candidate that
 * reaches kMinTextContrast, else black or white.
 */
#include "platform/canvas/DesktopPalette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kelvane {

namespace {

// A channel of the sRGB curve made linear.
double Linear(std::uint32_t channel) {
    // Masking the low byte lets callers pass a whole colour shifted right; 0xFF maps to 1.0.
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    // For example, channel 0x80 is 0.502, which becomes about 0.216 on the power segment.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
    // The shifts select red, green and blue. White gives 1.0 and black 0.
    return 0.2126 * Linear(rgb >> 16) + 0.7152 * Linear(rgb >> 8) + 0.0722 * Linear(rgb);
}

// The first candidate readable on the face; else black or white, whichever reads better.
std::uint32_t ReadableOn(std::uint32_t face, std::initializer_list<std::uint32_t> candidates) {
    for (std::uint32_t c : candidates)
        if (ContrastRatio(c, face) >= kMinTextContrast)
            return c;
    // On a tie white wins. For face 0x808080 (luminance about 0.216), white scores 1.05 / 0.266 ≈
    // 3.95 and black 0.266 / 0.05 ≈ 5.32, so black is chosen.
    return ContrastRatio(0xFFFFFF, face) >= ContrastRatio(0x000000, face) ? 0xFFFFFFu : 0x000000u;
}

} // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Max over min makes the ratio the same in either argument order; equal colours give exactly
    // 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TPaletteColorResolver SystemColorsFromPalette(const TDesktopPalette& p) {
    // The same face value is stored as clBtnFace, so contrast is checked against the colour
    // actually drawn.
    const std::uint32_t face = p.Button;
    // By system-colour index. The 3-D edge colours follow the shading ramp.
    const std::uint32_t table[25] = {
        p.Button,                                              // 0  clScrollBar
        p.Dark,                                                // 1  clBackground
        p.Highlight,                                           // 2  clActiveCaption
        p.InactiveMid,                                         // 3  clInactiveCaption
        p.Window,                                              // 4  clMenu
        p.Base,                                                // 5  clWindow
        p.WindowText,                                          // 6  clWindowFrame
        p.WindowText,                                          // 7  clMenuText
        ReadableOn(face, {p.Text, p.WindowText}),              // 8  clWindowText
        p.HighlightedText,                                     // 9  clCaptionText
        p.Button,                                              // 10 clActiveBorder
        p.Button,                                              // 11 clInactiveBorder
        p.Mid,                                                 // 12 clAppWorkSpace
        ReadableOn(face, {p.Highlight, p.Link, p.ButtonText}), // 13 clHighlight
        p.HighlightedText,                                     // 14 clHighlightText
        face,                                                  // 15 clBtnFace
        p.Dark,                                                // 16 clBtnShadow
        p.DisabledText,                                        // 17 clGrayText
        ReadableOn(face, {p.ButtonText}),                      // 18 clBtnText
        p.InactiveWindowText,                                  // 19 clInactiveCaptionText
        p.Light,                                               // 20 clBtnHighlight
        p.Shadow,                                              // 21 cl3DDkShadow
        p.Midlight,                                            // 22 cl3DLight
        p.ToolTipText,                                         // 23 clInfoText
        p.ToolTipBase,                                         // 24 clInfoBk
    };
    TPaletteColorResolver resolver;
    // Every index is overwritten, so no classic entry survives. Any alpha byte is masked off, and
    // SetSystemColor makes each entry opaque.
    for (std::uint32_t i = 0; i < 25; ++i)
        resolver.SetSystemColor(i, table[i] & 0xFFFFFFu);
    return resolver;
}

} // namespace kelvane
