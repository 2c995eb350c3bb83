// The enumerations of the gauge controls.
#pragma once

#include <cstdint>

namespace kelvane {

enum TDisplayStyle : std::uint8_t { dsBar, dsText };
enum TBarStyle : std::uint8_t { bsTraditional, bsLED };
enum TOrientation : std::uint8_t { orHorizontal, orVertical };
enum TFrameStyle : std::uint8_t {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup
};
enum TBlinkPhase : std::uint8_t { phNormal, phBlink };

using TSegmentRange = std::uint8_t; // 1 to 100
using TBorderWidth = std::uint32_t; // 0 to 2147483647

// The pane's own control messages.
constexpr std::uint32_t CM_QUERYBLINKING = 0xB064;
constexpr std::uint32_t CM_SETBLINKPHASE = 0xB065;

// Whether the platform draws the newer (flat, one-pixel border) control look.
constexpr bool NewStyleControls = true;

} // namespace kelvane
