// The frame styles of the status panes: free routines that draw chosen sides of a
// rectangle in the system's 3-D colours, and the constant colour tables behind them.
//
// Every routine draws on the canvas as the caller left it (pen width and style are set
// only where stated) and returns the rectangle left inside what it drew, so frames can
// be stacked or painted into. Rectangles are not validated: an empty or inverted one is
// drawn and moved in by the same rules, and every edge sum saturates (RectMath.h).
#pragma once

#include "gauges/GaugeTypes.h"
#include "platform/Set.h"
#include "platform/Types.h"

#include <cstdint>

namespace kelvane {

class TCanvas;

enum TSide : std::uint8_t { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>; // bit mask: sdLeft 1, sdTop 2, sdRight 4, sdBottom 8
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

// One ring: the colour of its left and top lines and that of its right and bottom lines.
struct TRingColors {
    TColor First;
    TColor Second;
};

// Two nested rings, outer first.
struct TBevelColors {
    TRingColors Outer;
    TRingColors Inner;
};

// How far each style moves the rectangle in on every side it draws, by TFrameStyle.
inline constexpr int FrameThicknessTable[10] = {0, 1, 2, 2, 2, 2, 2, 2, 1, 1};

// The thickness of a style; 0 for a value outside TFrameStyle.
constexpr int FrameThickness(TFrameStyle style) {
    return style <= fsPopup ? FrameThicknessTable[style] : 0;
}

// The colours of the styles drawn as lines (fsFlat, fsGroove, fsBump, fsStatus,
// fsPopup), by TFrameStyle. The other rows are not line styles and hold clNone.
inline constexpr TRingColors FrameLineColors[10] = {
    {clNone, clNone},               // fsNone
    {clWindowFrame, clWindowFrame}, // fsFlat: one-pixel outline
    {clBtnShadow, clBtnHighlight},  // fsGroove: etched groove
    {clBtnHighlight, clBtnShadow},  // fsBump: etched ridge
    {clNone, clNone},               // fsLowered
    {clNone, clNone},               // fsButtonDown
    {clNone, clNone},               // fsRaised
    {clNone, clNone},               // fsButtonUp
    {clBtnShadow, clBtnHighlight},  // fsStatus: one-pixel sunken edge
    {clBtnHighlight, clBtnShadow},  // fsPopup: one-pixel raised edge
};

// DrawEdgeBevel's rings, indexed by Lowered: [0] fsRaised, [1] fsLowered. The dark
// lines are clBtnText, not cl3DDkShadow.
inline constexpr TBevelColors EdgeBevelColors[2] = {
    {{cl3DLight, clBtnText}, {clBtnHighlight, clBtnShadow}}, // raised
    {{clBtnShadow, clBtnHighlight}, {clBtnText, cl3DLight}}, // lowered
};

// DrawButtonBevel's rings, indexed by Down: [0] fsButtonUp, [1] fsButtonDown. Only the
// released button uses cl3DDkShadow.
inline constexpr TBevelColors ButtonBevelColors[2] = {
    {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}}, // released
    {{clBtnText, clBtnText}, {clBtnShadow, clBtnShadow}},       // pressed
};

// One ring of one-pixel lines on the chosen sides of b = (L, T, R, B):
//   sdLeft   column L,   rows T .. B-1     in firstColor
//   sdTop    row T,      columns L .. R-1  in firstColor
//   sdRight  column R-1, rows T .. B-1     in secondColor
//   sdBottom row B-1,    columns L .. R-1  in secondColor
// drawn in that order, so (R-1, T) and (L, B-1) of a full ring take secondColor. The pen
// colour is set to each colour even when none of its lines is drawn; the pen width is
// left alone. Returns b moved in by 1 on each chosen side.
TRect DrawSideLines(TCanvas& canvas, TRect bounds, TColor firstColor, TColor secondColor,
                    TSides sides);

// Sets the pen width to 1 (also when passes <= 0), then draws `passes` nested rings, the
// k-th (from 0) on b moved in by k on each chosen side. Returns b moved in by `passes`
// (unchanged when passes <= 0).
TRect RepeatSideLines(TCanvas& canvas, TRect bounds, TColor firstColor, TColor secondColor,
                      int passes, TSides sides);

// Two rings from EdgeBevelColors: the outer one on b, the inner one on b moved in by 1
// on each chosen side. Returns b moved in by 2 on each chosen side.
TRect DrawEdgeBevel(TCanvas& canvas, TRect bounds, bool lowered, TSides sides);

// As DrawEdgeBevel, with the rings of ButtonBevelColors.
TRect DrawButtonBevel(TCanvas& canvas, TRect bounds, bool down, TSides sides);

// Any frame style on the chosen sides. fsNone draws nothing; the line styles draw one
// DrawSideLines ring; the bevels two rings; fsGroove and fsBump the etched frame, which
// spans the outer two pixels of b on each chosen side (columns L .. L+1 and R-2 .. R-1,
// rows T .. T+1 and B-2 .. B-1). Returns b moved in by FrameThickness(style) on each
// chosen side.
TRect DrawStyledFrameSides(TCanvas& canvas, TRect bounds, TFrameStyle style, TSides sides);

// DrawStyledFrameSides on all four sides.
TRect DrawStyledFrame(TCanvas& canvas, TRect bounds, TFrameStyle style);

} // namespace kelvane
