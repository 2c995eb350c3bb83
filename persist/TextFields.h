// Trimming texts and cutting them into fields at a separator character.
#pragma once

#include <string>
#include <string_view>

namespace kelvane {

// The text without the characters of code 32 or less at both ends.
std::string TrimText(std::string_view text);

// Field index (from 0) of text, the fields being separated by separator, trimmed with
// TrimText; the empty text for an index beyond the last field. There is no quoting.
std::string ExtractField(std::string_view text, int index, char separator);

} // namespace kelvane
