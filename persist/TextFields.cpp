/*
 * Trims blanks and cuts texts into separator-delimited fields; ExtractField passes each field it
 * returns through TrimText.
 */
#include "persist/TextFields.h"

namespace kelvane {

namespace {

// Every byte of code 32 or less counts as blank, tabs and line ends included. The unsigned cast
// keeps bytes above 127 from counting.
bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

std::string TrimText(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && Blank(text[begin]))
        ++begin;
    while (end > begin && Blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ExtractField(std::string_view text, int index, char separator) {
    if (index < 0)
        return {};
    // Field index runs from after the index-th separator to the next one.
    std::size_t begin = 0;
    // Example: for "a | b |c" and index 1, begin moves past the first "|", end stops at the
    // second, and " b " trims to "b". A negative index, or too few separators, gives the empty
    // text.
    for (int count = 0; count < index; ++count) {
        std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos)
            return {};
        begin = at + 1;
    }
    std::size_t end = text.find(separator, begin);
    if (end == std::string_view::npos)
        end = text.size();
    return TrimText(text.substr(begin, end - begin));
}

} // namespace kelvane
