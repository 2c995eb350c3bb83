#include "persist/IntegerText.h"

#include "platform/HexDigit.h"

namespace kelvane {

std::string IntegerToText(std::int32_t value) { return std::to_string(value); }

namespace {

// The digits of text in base 10 or 16, all of it, as long as the value stays at or below
// limit; nothing for an empty text, another character or a larger value.
std::optional<std::uint64_t> Digits(std::string_view text, int base, std::uint64_t limit) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        int d = base == 16 ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (d < 0)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> TextToInteger(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(start);

    std::size_t hexPrefix = 0;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X')
        hexPrefix = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hexPrefix = 2;
    if (hexPrefix) {
        auto v = Digits(text.substr(hexPrefix), 16, 0xFFFFFFFFu);
        if (!v)
            return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
    }

    bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        text.remove_prefix(1);
    auto v = Digits(text, 10, negative ? 2147483648u : 2147483647u);
    if (!v)
        return std::nullopt;
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*v))
                    : static_cast<std::int32_t>(*v);
}

} // namespace kelvane
