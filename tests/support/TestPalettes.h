// Desktop palettes for the colour-mapping tests, as a desktop hands them over (Active
// colour group, 0xRRGGBB). Their Highlight reads well on the button face only in the
// Breeze-Dark-like one: the light and the Adwaita-dark-like palettes are the cases where
// the bar colour must come from another role.
#pragma once

#include "platform/canvas/DesktopPalette.h"

namespace kelvane::test {

struct TNamedPalette {
    const char* Name;
    TDesktopPalette Palette;
};

// Breeze (light): a pale face under a light-blue selection (2.2 : 1), a darker link.
inline TDesktopPalette LightPalette() {
    return {.Window = 0xEFF0F1,
            .WindowText = 0x232629,
            .Base = 0xFCFCFC,
            .Text = 0x232629,
            .Button = 0xEFF0F1,
            .ButtonText = 0x232629,
            .Light = 0xFFFFFF,
            .Midlight = 0xF7F7F8,
            .Mid = 0xB9BABB,
            .Dark = 0x888E93,
            .Shadow = 0x474A4C,
            .Highlight = 0x3DAEE9,
            .HighlightedText = 0xFCFCFC,
            .Link = 0x2980B9,
            .ToolTipBase = 0xF7F7F7,
            .ToolTipText = 0x232629,
            .DisabledText = 0xA0A2A3,
            .InactiveMid = 0xB9BABB,
            .InactiveWindowText = 0x232629};
}

// Breeze-Dark-like: a dark slate face under a light-blue selection (4.9 : 1).
inline TDesktopPalette BreezeDarkPalette() {
    return {.Window = 0x31363B,
            .WindowText = 0xEFF0F1,
            .Base = 0x232629,
            .Text = 0xEFF0F1,
            .Button = 0x31363B,
            .ButtonText = 0xEFF0F1,
            .Light = 0x474E56,
            .Midlight = 0x3C4248,
            .Mid = 0x25292C,
            .Dark = 0x1C1F22,
            .Shadow = 0x0E0F10,
            .Highlight = 0x3DAEE9,
            .HighlightedText = 0xEFF0F1,
            .Link = 0x1D99F3,
            .ToolTipBase = 0x31363B,
            .ToolTipText = 0xEFF0F1,
            .DisabledText = 0x656A6D,
            .InactiveMid = 0x25292C,
            .InactiveWindowText = 0xEFF0F1};
}

// Adwaita-dark-like: a dark grey face under a deep-blue selection (1.6 : 1), a lighter link.
inline TDesktopPalette AdwaitaDarkPalette() {
    return {.Window = 0x353535,
            .WindowText = 0xEEEEEC,
            .Base = 0x2D2D2D,
            .Text = 0xFFFFFF,
            .Button = 0x353535,
            .ButtonText = 0xEEEEEC,
            .Light = 0x505050,
            .Midlight = 0x434343,
            .Mid = 0x2A2A2A,
            .Dark = 0x1B1B1B,
            .Shadow = 0x0B0B0B,
            .Highlight = 0x15539E,
            .HighlightedText = 0xFFFFFF,
            .Link = 0x3584E4,
            .ToolTipBase = 0x262626,
            .ToolTipText = 0xFFFFFF,
            .DisabledText = 0x919190,
            .InactiveMid = 0x2A2A2A,
            .InactiveWindowText = 0xEEEEEC};
}

inline const TNamedPalette kTestPalettes[] = {{"light", LightPalette()},
                                              {"breeze-dark", BreezeDarkPalette()},
                                              {"adwaita-dark", AdwaitaDarkPalette()}};

} // namespace kelvane::test
