/*
 * Parses a scale-factor setting with strtod and keeps only whole finite numbers, clamped to the
 * canvas range.
 */
#include "platform/canvas/ScaleFactor.h"

#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kelvane {

std::optional<double> SaneScaleFactor(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // A trailing "x" leaves end short of the string and is rejected; "inf" and "nan" parse but
    // fail isfinite.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return std::clamp(value, 1.0, static_cast<double>(TCanvas::kMaxScale));
}

} // namespace kelvane
