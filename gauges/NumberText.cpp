#include "gauges/NumberText.h"

#include <clocale>

namespace kelvane {

std::string FirstSeparatorChar(std::string_view localeText) {
    if (localeText.empty())
        return ",";
    const auto lead = static_cast<unsigned char>(localeText[0]);
    // The length of the UTF-8 sequence that the lead byte starts.
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if ((lead & 0xE0) == 0xC0)
        length = 2;
    else if ((lead & 0xF0) == 0xE0)
        length = 3;
    else if ((lead & 0xF8) == 0xF0)
        length = 4;
    // A malformed sequence would draw as a replacement glyph: use the comma instead.
    if (length == 0 || length > localeText.size())
        return ",";
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(localeText[i]) & 0xC0) != 0x80)
            return ",";
    return std::string(localeText.substr(0, length));
}

std::string ThousandsSeparator() {
    const std::lconv* conv = std::localeconv();
    return FirstSeparatorChar(conv && conv->thousands_sep ? conv->thousands_sep : "");
}

std::string GroupThousands(std::int64_t value, std::string_view separator) {
    // The magnitude as unsigned, so the most negative value needs no special case.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

std::string KilobytesText(std::int32_t kilobytes, std::string_view separator) {
    return GroupThousands(kilobytes, separator) + " KB";
}

std::string PercentText(std::uint32_t percent) {
    return std::to_string(percent) + "%";
}

} // namespace kelvane
