/*
 * Builds text conversion and copying on TStrings' virtual primitives, and implements TStringList
 * over a vector. A sorted list inserts each line at its case-insensitive lower bound, so the order
 * holds without re-sorting. Index checks raise EStringListError, as do Put and Insert on a sorted
 * list and a duplicate refused under dupError.
 */
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>

namespace kelvane {

namespace {

// Folds case byte by byte with std::tolower on unsigned values, so "abc" sorts before "ABD".
bool LessText(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](unsigned char x, unsigned char y) {
                                            return std::tolower(x) < std::tolower(y);
                                        });
}

} // namespace

std::string TStrings::Text() const {
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(std::string_view text) {
    Clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        // For "a\r\nb\n" the loop adds "a", skips the pair, adds "b", then skips the last "\n" and
        // stops, so no empty line follows. "a\n\nb" gives "a", "", "b".
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        Add(std::string(text.substr(pos, end - pos)));
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

void TStrings::Assign(const TStrings& source) {
    if (&source == this)
        return;
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add(source.Strings(i));
}

void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::Strings(int index) const {
    CheckIndex(index, Count());
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const std::string& line) {
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index, Count());
    lines_[static_cast<std::size_t>(index)] = line;
}

int TStringList::Add(const std::string& line) {
    if (!sorted_) {
        lines_.push_back(line);
        return Count() - 1;
    }
    auto at = std::lower_bound(lines_.begin(), lines_.end(), line, LessText);
    // lower_bound gives the first line not less than the new one; if the new one is not less than
    // it either, the two are equal ignoring case, as "Foo" and "foo" are. Under dupAccept the code
    // falls through and inserts before the match.
    if (at != lines_.end() && !LessText(line, *at)) {
        if (duplicates_ == dupIgnore)
            return static_cast<int>(at - lines_.begin());
        if (duplicates_ == dupError)
            throw EStringListError("List does not allow duplicates");
    }
    at = lines_.insert(at, line);
    return static_cast<int>(at - lines_.begin());
}

void TStringList::Insert(int index, const std::string& line) {
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    // The limit is Count() + 1 so that index Count() appends at the end.
    CheckIndex(index, Count() + 1);
    lines_.insert(lines_.begin() + index, line);
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    lines_.erase(lines_.begin() + index);
}

void TStringList::SetSorted(bool v) {
    // Sorts only when turning sorting on, and stably, so lines equal ignoring case keep their
    // order. Lines already in the list are not deduplicated, and turning sorting off leaves the
    // order as it is.
    if (v && !sorted_)
        std::stable_sort(lines_.begin(), lines_.end(), LessText);
    sorted_ = v;
}

} // namespace kelvane
