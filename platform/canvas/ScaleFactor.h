// The scale factor a user asks the display for (Qt reads it from QT_SCALE_FACTOR), kept
// within what the window can show: a factor of 0 leaves the window without a size (it is
// never shown), one below 1 shrinks the gauges' pixels past reading, and a huge one makes
// the window larger than any screen.
#pragma once

#include <optional>
#include <string_view>

namespace kelvane {

// The factor to use for the text of a scale-factor setting: nullopt when it is no number
// (empty, text, infinite: the setting is dropped and the desktop's own factor holds),
// else the number clamped to 1 .. TCanvas::kMaxScale (8), the surface's own range. So 0
// draws at 1 and 17 at 8.
std::optional<double> SaneScaleFactor(std::string_view text);

} // namespace kelvane
