// Decoding UTF-8 text one code point at a time, for drawing.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvane {

// Returned for a byte that does not start a well-formed sequence.
constexpr char32_t kInvalidUtf8 = 0xFFFFFFFFu;

// The code point at text[pos], advancing pos past it. A malformed, overlong, truncated
// or surrogate sequence yields kInvalidUtf8 and advances by one byte only, so the next
// byte starts afresh.
inline char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length;
    char32_t cp, min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, min = 0x10000;
    } else {
        ++pos;
        return kInvalidUtf8;
    }
    if (text.size() - pos < static_cast<std::size_t>(length)) {
        ++pos;
        return kInvalidUtf8;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos + static_cast<std::size_t>(i));
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kInvalidUtf8;
        }
        cp = (cp << 6) | (c & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalidUtf8;
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

} // namespace kelvane
