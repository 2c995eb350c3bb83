// The store behind TRegistry: keys and typed values of one root key.
//
// An implementation keeps, for its root key, keys whose paths are levels separated by "\"
// (any other character, "/" included, belongs to a key's name), each key holding values
// named by arbitrary strings. Key and value names compare without regard to ASCII case.
// Every operation stands alone: nothing stays open between calls, and a value written is
// stored before SetValue returns.
#pragma once

#include "platform/registry/RegTree.h"
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

enum TRegAccess : std::uint8_t { raRead, raReadWrite };

// One change of a transaction: create the key Path (and its parents), or, with SetsValue,
// set the value Name of the existing key Path.
struct TRegChange {
    std::string Path;
    bool SetsValue = false;
    std::string Name;
    TRegValue Value;
};
using TRegChanges = std::vector<TRegChange>;

class IRegistryStore {
public:
    virtual ~IRegistryStore() = default;

    // True when the key at path exists and may be used with the access asked for:
    // raReadWrite fails where this process cannot write the store. The empty path is the
    // root key itself.
    virtual bool OpenKey(std::string_view path, TRegAccess access) = 0;
    // Opens the key for reading and writing, creating it and its missing parents first.
    // False when the path is invalid or the store cannot be written.
    virtual bool CreateKey(std::string_view path) = 0;
    // The value, or nothing when the key or the value does not exist or cannot be read.
    virtual std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) = 0;
    // Adds or replaces a value of an existing key. False when the key is missing, the
    // name is invalid, or the store cannot be written; a failed write changes nothing.
    virtual bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) = 0;

    // Every key and value as they are now, read at once.
    virtual TRegTree Snapshot() = 0;
    // Whether this process may change the store (OpenKey with raReadWrite needs it).
    virtual bool CanWrite() = 0;
    // Applies the changes in order as one transaction: all of them or, when any fails or
    // the store cannot be written, none. Other writers see the store before or after.
    virtual bool Apply(const TRegChanges& changes) = 0;
    // True when a single question (OpenKey, QueryValue) costs little next to a Snapshot,
    // so a batch asks them one at a time instead of reading the whole store: a file
    // store reads its whole file for any question, the real registry one key.
    virtual bool AnswersSingly() { return false; }
};

// The stores of all root keys.
class IRegistryStores {
public:
    virtual ~IRegistryStores() = default;
    // The store of a root key, or nullptr when the root key is unknown.
    virtual IRegistryStore* Store(HKEY root) = 0;
};

// The stores that TRegistry uses when it is given none: the platform's own
// (SystemRegistryStores.h), unless replaced.
IRegistryStores& DefaultRegistryStores();
// Replaces the default stores (tests install in-memory ones); nullptr restores the file
// stores. Returns the previous replacement, or nullptr when there was none.
IRegistryStores* SetDefaultRegistryStores(IRegistryStores* stores);

} // namespace kelvane
