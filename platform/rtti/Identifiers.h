// The platform's identifier tables for colours and cursors, through which TColor and
// TCursor values are written as names ("clBtnFace", "crSizeAll") where one exists.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// The first identifier with that value, if any.
std::optional<std::string_view> ColorToIdent(std::int32_t color);
std::optional<std::string_view> CursorToIdent(std::int32_t cursor);
// The value of an identifier, compared without regard to ASCII case.
std::optional<std::int32_t> IdentToColor(std::string_view ident);
std::optional<std::int32_t> IdentToCursor(std::string_view ident);

} // namespace kelvane
