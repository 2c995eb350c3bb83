// The figures a gauge writes: percentages and kilobytes with a thousands separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

// The thousands separator of the C library's current numeric locale (localeconv), read
// afresh on every call so a locale changed while running takes effect on the next paint.
// The program selects the user's locale at start (setlocale(LC_NUMERIC, "")); under the
// default "C" locale, or any locale that gives no separator, it is ",". A locale may
// give several characters: only the first is used, kept whole when it is a multi-byte
// UTF-8 character (the narrow no-break space of many European locales). A font without
// a glyph for it draws the canvas's substitute, as for any other text.
std::string ThousandsSeparator();

// The first character of a locale's separator text, as ThousandsSeparator takes it; ","
// when the text is empty or does not start with a well-formed UTF-8 character.
std::string FirstSeparatorChar(std::string_view localeText);

// The value in decimal with `separator` between each group of three digits counted
// from the right: 1048576 -> "1,048,576"; a negative value keeps its sign in front.
std::string GroupThousands(std::int64_t value, std::string_view separator);

// "1,048,576 KB": free kilobytes as the text look of a memory gauge shows them.
std::string KilobytesText(std::int32_t kilobytes, std::string_view separator);

// "42%": the number in unsigned decimal followed by a percent sign.
std::string PercentText(std::uint32_t percent);

} // namespace kelvane
