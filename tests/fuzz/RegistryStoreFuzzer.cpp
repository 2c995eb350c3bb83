// Feeds arbitrary bytes to the registry file reader, then changes one value as a save
// would. Whatever reads must write back byte for byte; after the change the text must
// read back to the changed tree, with the changed value, and every line that does not
// carry the value (or its new key line) must be byte-identical, in order.
#include "platform/registry/RegFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kelvane;

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

void Require(bool ok) {
    if (!ok)
        std::abort();
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' ||
                             line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// True when line, alone in a section of key, defines name as value.
bool DefinesValue(std::string_view line, const std::string& key, const std::string& name,
                  const TRegValue& value) {
    TRegDocument one{std::string(kRoot)};
    std::string reason;
    std::string text = "REGEDIT4\n[" + std::string(kRoot) + (key.empty() ? "" : "\\" + key) +
                       "]\n" + std::string(line);
    if (!one.Parse(text, reason))
        return false;
    const TRegValue* found = one.Tree().FindValue(one.Tree().FindKey(key), name);
    return found && *found == value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    TRegDocument document{std::string(kRoot)};
    std::string reason;
    if (!document.Parse(input, reason)) {
        Require(!reason.empty() && document.Text().empty());
        return 0;
    }
    const std::string before = document.Text();
    Require(before == input);

    // A change chosen by the input: a key of the tree, one of its values or a new one.
    std::size_t hash = std::hash<std::string_view>{}(input);
    const TRegTree& tree = document.Tree();
    TRegTree::TKeyId key = hash % tree.KeyCount();
    const std::string path = tree.KeyPath(key);
    const TRegTree::TValues& values = tree.Values(key);
    std::string name = values.empty() || hash % 3 == 0 ? "Fuzz" + std::to_string(hash % 7)
                                                       : values[(hash / 3) % values.size()].first;
    const bool existed = tree.FindValue(key, name) != nullptr;
    TRegValue value = hash % 2 ? TRegValue::String(std::to_string(hash % 100000))
                               : TRegValue::Dword(static_cast<std::uint32_t>(hash));
    if (!IsValidUtf8(name) || !IsValidUtf8(path)) // a name read from the file is valid
        std::abort();
    Require(document.SetValue(path, name, value));

    const std::string after = document.Text();
    TRegDocument back{std::string(kRoot)};
    Require(back.Parse(after, reason));
    Require(back.Tree() == document.Tree());
    const TRegValue* read = back.Tree().FindValue(back.Tree().FindKey(path), name);
    Require(read && *read == value);
    Require(back.Text() == after);

    if (after == before) {
        Require(existed); // the same value, written as it was
        return 0;
    }
    if (!before.empty() && static_cast<unsigned char>(before[0]) == 0xFF)
        return 0; // UTF-16: the lines are compared in the UTF-8 forms above
    if (before.empty() || before == "\xEF\xBB\xBF")
        return 0; // no first line yet: the change wrote one
    // Every line outside the changed part is byte-identical, in order.
    std::vector<std::string_view> a = Lines(before), b = Lines(after);
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    std::vector<std::string_view> gone(a.begin() + prefix, a.end() - suffix);
    std::vector<std::string_view> added(b.begin() + prefix, b.end() - suffix);
    // A last line without a line end may gain one.
    if (!gone.empty() && gone.back().back() != '\n' && !added.empty() &&
        added.front().substr(0, gone.back().size()) == gone.back() &&
        prefix + gone.size() == a.size()) {
        if (gone.size() == 1 && !existed) {
            gone.clear();
            added.erase(added.begin());
        }
    }
    int valueLines = 0;
    for (std::string_view line : added) {
        std::string_view t = Trimmed(line);
        if (t.empty() || t.front() == '[')
            continue; // a blank line or the new key line
        Require(DefinesValue(line, path, name, value));
        ++valueLines;
    }
    Require(valueLines == 1);
    if (!existed) {
        Require(gone.empty());
    } else {
        // Only the lines of the value's own entry went: it starts with its name.
        Require(!gone.empty());
        std::string_view first = Trimmed(gone.front());
        Require(!first.empty() && (first.front() == '"' || first.front() == '@'));
    }
    return 0;
}
