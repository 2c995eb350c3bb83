// The desktop's colour roles as plain data, and the choice of role for each of the 25
// system colours. The windowing backend only fills a TDesktopPalette from its own
// palette; which role stands for which system colour is decided here, so the choice
// can be tested without a display.
#pragma once

#include "platform/canvas/ColorResolver.h"

#include <cstdint>

namespace kelvane {

// Colours as 0xRRGGBB (any alpha byte is ignored), by the desktop's role names. The
// colour group is Active unless the name says otherwise.
struct TDesktopPalette {
    std::uint32_t Window = 0, WindowText = 0, Base = 0, Text = 0;
    std::uint32_t Button = 0, ButtonText = 0;
    // The shading ramp of 3-D edges, light to dark.
    std::uint32_t Light = 0, Midlight = 0, Mid = 0, Dark = 0, Shadow = 0;
    std::uint32_t Highlight = 0, HighlightedText = 0, Link = 0;
    std::uint32_t ToolTipBase = 0, ToolTipText = 0;
    std::uint32_t DisabledText = 0, InactiveMid = 0, InactiveWindowText = 0;
};

// The least contrast kept between the face (clBtnFace) and each colour drawn as text on
// it or under text in the face colour: clHighlight (a gauge's bar, whose percentage is
// written in the face colour over it and in its colour beside it), clBtnText and
// clWindowText.
constexpr double kMinTextContrast = 3.0;

// The relative-luminance contrast of two colours (0xRRGGBB), from 1 (equal) to 21.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// The system colours taken from a palette. Each takes its nearest role; the three
// colours above take the first of their candidate roles that reaches kMinTextContrast
// against the face (clHighlight: Highlight, then Link, the accent a theme keeps readable
// on its background, then ButtonText; clBtnText: ButtonText; clWindowText: Text, then
// WindowText), and when none does, black or white, whichever contrasts more. So even a
// palette of one colour gives readable gauges: the face, and black or white text and bars.
TPaletteColorResolver SystemColorsFromPalette(const TDesktopPalette& palette);

} // namespace kelvane
