// The keys and values of one root key, held in memory.
//
// A key path names key levels separated by "\" and by nothing else: "A/B" is one key.
// The empty path is the root key itself, which always exists. Key names and value names
// compare without regard to ASCII case and keep the spelling they were created with.
// Keys and values keep their creation order, and a parent key always comes before its
// children, so a tree is written back in the order it was read. A key holds only its own
// name, so memory grows with the names given, not with the depth of the paths.
#pragma once

#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

class TRegTree {
public:
    using TKeyId = std::size_t; // 0 .. KeyCount() - 1, in creation order
    using TValues = std::vector<std::pair<std::string, TRegValue>>;
    static constexpr TKeyId RootKeyId = 0;
    static constexpr TKeyId NoKey = SIZE_MAX;
    // The original platform's limits on key paths.
    static constexpr std::size_t MaxKeyDepth = 512;
    static constexpr std::size_t MaxKeyNameLength = 255;

    TRegTree();

    // A key path is valid when it has at most MaxKeyDepth levels and every level is
    // 1 to MaxKeyNameLength bytes long and free of control characters (bytes below 0x20).
    // The empty path (the root key) is valid.
    static bool ValidKeyPath(std::string_view path);
    // A value name is valid when it is free of control characters; "" is the unnamed value.
    static bool ValidValueName(std::string_view name);

    // The key at path, or NoKey when it is missing or the path is invalid.
    TKeyId FindKey(std::string_view path) const;
    bool KeyExists(std::string_view path) const { return FindKey(path) != NoKey; }
    // Creates the key and every missing parent and returns it; NoKey for an invalid path.
    TKeyId CreateKey(std::string_view path);

    // The value, or nullptr when the key (NoKey included) or the value is missing.
    const TRegValue* FindValue(TKeyId key, std::string_view name) const;
    // Adds or replaces a value of an existing key. False for NoKey or an invalid name.
    bool SetValue(TKeyId key, std::string_view name, TRegValue value);

    std::size_t KeyCount() const { return keys_.size(); }
    // The key's levels joined by "\" as first spelled; "" for the root key.
    std::string KeyPath(TKeyId key) const;
    const TValues& Values(TKeyId key) const { return keys_[key].Values; }
    bool HasSubKeys(TKeyId key) const { return keys_[key].HasSubKeys; }

    // Equal trees hold the same keys, spelled alike, with the same values in the same
    // order; the order of the keys may differ.
    friend bool operator==(const TRegTree& a, const TRegTree& b);

private:
    struct TKey {
        std::string Name;
        TKeyId Parent = NoKey;
        bool HasSubKeys = false;
        TValues Values;
    };
    static std::string IndexKey(TKeyId owner, std::string_view name);

    std::vector<TKey> keys_;
    std::unordered_map<std::string, TKeyId> subKeys_;     // IndexKey(parent, name) -> key
    std::unordered_map<std::string, std::size_t> values_; // IndexKey(key, name) -> position
};

// ASCII upper case of a name, the form under which names are compared.
std::string FoldRegName(std::string_view name);

} // namespace kelvane
