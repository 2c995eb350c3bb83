// Integer values as texts: signed decimal, and the hexadecimal forms accepted on reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// "-" for negative values, no plus sign, no leading zeros.
std::string IntegerToText(std::int32_t value);

// Leading blanks (code 32) are skipped. Then either an optional "-" or "+" and decimal
// digits within -2147483648 .. 2147483647, or one of "$", "x", "X", "0x", "0X" and
// hexadecimal digits within 32 bits, taken as the bit pattern of a signed value. Nothing
// may follow. Any other text gives nothing.
std::optional<std::int32_t> TextToInteger(std::string_view text);

} // namespace kelvane
