/*
 * Keys live in a vector indexed by their id, with the root at 0 and each new key appended after
 * its parent. Two hash maps find a child key or a value by IndexKey, which joins the owner's id
 * with the folded name, so one lookup covers a name under a single key. FindKey and CreateKey
 * check the path first, then walk it level by level from the root; KeyPath walks Parent links back
 * up.
 */
#include "platform/registry/RegTree.h"

namespace kelvane {

namespace {

// Tests only bytes below 0x20, so a tab counts and 0x7F does not.
bool HasControlChar(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20)
            return true;
    return false;
}

// Calls visit(level) for every level of path, stopping when it returns false.
template <class Visit> bool ForEachLevel(std::string_view path, Visit visit) {
    // The empty path has no levels, so visit is never called and the caller's start key, the root,
    // is the result.
    if (path.empty())
        return true;
    while (true) {
        // For "A\B" this visits "A" then "B"; a trailing "\" yields a final empty level, which
        // ValidKeyPath rejects.
        std::size_t end = path.find('\\');
        if (!visit(path.substr(0, end)))
            return false;
        if (end == std::string_view::npos)
            return true;
        path.remove_prefix(end + 1);
    }
}

} // namespace

std::string FoldRegName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

TRegTree::TRegTree() {
    keys_.push_back(TKey{});
}

std::string TRegTree::IndexKey(TKeyId owner, std::string_view name) {
    // The owner's bytes come first, lowest byte first, so id 2 with name "run" gives 02, then zero
    // bytes up to sizeof owner, then "RUN"; the same name under another key never collides.
    std::string key(sizeof owner, '\0');
    for (std::size_t i = 0; i < sizeof owner; ++i)
        key[i] = static_cast<char>((owner >> (8 * i)) & 0xFFu);
    return key + FoldRegName(name);
}

bool TRegTree::ValidKeyPath(std::string_view path) {
    std::size_t depth = 0;
    return ForEachLevel(path, [&](std::string_view level) {
        return ++depth <= MaxKeyDepth && !level.empty() && level.size() <= MaxKeyNameLength &&
               !HasControlChar(level);
    });
}

bool TRegTree::ValidValueName(std::string_view name) {
    return !HasControlChar(name);
}

TRegTree::TKeyId TRegTree::FindKey(std::string_view path) const {
    if (!ValidKeyPath(path))
        return NoKey;
    TKeyId key = RootKeyId;
    ForEachLevel(path, [&](std::string_view level) {
        auto it = subKeys_.find(IndexKey(key, level));
        key = it == subKeys_.end() ? NoKey : it->second;
        return key != NoKey;
    });
    return key;
}

TRegTree::TKeyId TRegTree::CreateKey(std::string_view path) {
    if (!ValidKeyPath(path))
        return NoKey;
    TKeyId key = RootKeyId;
    ForEachLevel(path, [&](std::string_view level) {
        // keys_.size() is the id the key would get; when the entry is new, the push_back below
        // makes that id real, so a parent's id is always lower than its children's.
        auto [it, added] = subKeys_.emplace(IndexKey(key, level), keys_.size());
        if (added) {
            keys_[key].HasSubKeys = true;
            keys_.push_back(TKey{std::string(level), key, false, {}});
        }
        key = it->second;
        return true;
    });
    return key;
}

const TRegValue* TRegTree::FindValue(TKeyId key, std::string_view name) const {
    if (key >= keys_.size())
        return nullptr;
    auto it = values_.find(IndexKey(key, name));
    return it == values_.end() ? nullptr : &keys_[key].Values[it->second].second;
}

bool TRegTree::SetValue(TKeyId key, std::string_view name, TRegValue value) {
    if (key >= keys_.size() || !ValidValueName(name))
        return false;
    TValues& values = keys_[key].Values;
    auto [it, added] = values_.emplace(IndexKey(key, name), values.size());
    if (added)
        values.emplace_back(std::string(name), std::move(value));
    else
        values[it->second].second = std::move(value); // keeps the first spelling of the name
    return true;
}

std::string TRegTree::KeyPath(TKeyId key) const {
    std::string path;
    for (; key != RootKeyId; key = keys_[key].Parent)
        path = path.empty() ? keys_[key].Name : keys_[key].Name + '\\' + path;
    return path;
}

bool operator==(const TRegTree& a, const TRegTree& b) {
    if (a.keys_.size() != b.keys_.size())
        return false;
    // Ids may differ between the trees, so each key of a is matched in b by path; since paths are
    // distinct, equal counts make the match cover every key of b as well.
    for (TRegTree::TKeyId key = 0; key < a.keys_.size(); ++key) {
        std::string path = a.KeyPath(key);
        TRegTree::TKeyId other = b.FindKey(path);
        if (other == TRegTree::NoKey || b.KeyPath(other) != path ||
            b.keys_[other].Values != a.keys_[key].Values)
            return false;
    }
    return true;
}

} // namespace kelvane
