// TRegistry: access to the keys and string values of one root key at a time.
//
// It holds at most one open key. Keys are opened for reading and writing, so a root key
// that this process may read but not write cannot be opened with OpenKey (use
// OpenKeyReadOnly). Nothing is buffered: every read asks the store, every write is stored
// before it returns.
#pragma once

#include "platform/Component.h"
#include "platform/Exception.h"
#include "platform/registry/RegistryStore.h"

#include <cstdint>
#include <string>

namespace kelvane {

// A value that cannot be read as asked for, or a write that the store refuses.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

enum TRegDataType : std::uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry : public TObject {
public:
    // Uses DefaultRegistryStores().
    TRegistry();
    explicit TRegistry(IRegistryStores& stores);
    ~TRegistry() override;
    std::string ClassName() const override { return "TRegistry"; }

    // Initially HKEY_CURRENT_USER. Setting it closes the open key.
    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);

    // Opens a key for reading and writing. A leading "\" is dropped and the path is taken
    // below the root key; without one, below the open key when there is one. "\" separates
    // key levels; no other character is special. With canCreate and a non-empty path the
    // key and its missing parents are created; otherwise a missing key fails. The empty
    // path opens the base key itself. On success the key becomes the open key; on failure
    // the previously open key stays open.
    bool OpenKey(const std::string& key, bool canCreate);
    // Opens an existing key for reading only; paths as for OpenKey.
    bool OpenKeyReadOnly(const std::string& key);
    // Afterwards no key is open.
    void CloseKey();

    bool HasCurrentKey() const { return open_; }
    // The open key's path below the root key, without a leading "\".
    const std::string& CurrentPath() const { return path_; }

    // True when the open key holds a value of that name ("" is the unnamed value).
    bool ValueExists(const std::string& name);
    // The size of the value's data in bytes, or -1 when it cannot be queried.
    int GetDataSize(const std::string& name);
    // rdUnknown when the value is missing or of a type without its own TRegDataType.
    TRegDataType GetDataType(const std::string& name);
    // The text of a REG_SZ or REG_EXPAND_SZ value (not expanded), up to its first NUL.
    // A value that cannot be queried, or has no data, gives "". A value of another type
    // raises ERegistryException.
    std::string ReadString(const std::string& name);
    // Stores text and one terminating NUL as a REG_SZ value of the open key. Raises
    // ERegistryException when no key is open for writing or the store refuses the write.
    void WriteString(const std::string& name, const std::string& value);

private:
    bool Open(const std::string& key, bool canCreate, TRegAccess access);
    std::optional<TRegValue> Query(const std::string& name);

    IRegistryStores& stores_;
    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    bool writable_ = false;
    std::string path_;
};

} // namespace kelvane
