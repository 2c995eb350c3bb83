// Rectangle arithmetic that saturates at the limits of int instead of overflowing.
//
// Painting moves rectangle edges by amounts that come straight from properties (a
// border of 2147483647 pixels is a legal BorderWidth), so every sum is formed in 64
// bits and clamped back: an absurd size gives a far-off, empty or inverted rectangle
// that the canvas clips away, never a wrapped coordinate.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <limits>

namespace kelvane {

constexpr int ClampToInt(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

// a + b, clamped to the range of int. b is at most a few times 2^32 in every use.
constexpr int AddClamped(int a, std::int64_t b) {
    return ClampToInt(std::int64_t{a} + b);
}

// The rectangle with each edge moved inward by its own amount (negative moves outward).
constexpr TRect InsetRect(const TRect& r, std::int64_t left, std::int64_t top, std::int64_t right,
                          std::int64_t bottom) {
    return {AddClamped(r.Left, left), AddClamped(r.Top, top), AddClamped(r.Right, -right),
            AddClamped(r.Bottom, -bottom)};
}

constexpr TRect InsetRect(const TRect& r, std::int64_t by) {
    return InsetRect(r, by, by, by, by);
}

} // namespace kelvane
