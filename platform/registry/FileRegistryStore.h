// The store of one root key in a text file in the registry's export format (RegFile.h):
// <folder>/<ROOT NAME>.reg, with <ROOT NAME>.reg.lock beside it.
//
// Every read takes the file as it is now; every change locks the lock file, reads the
// file afresh, applies only this change and replaces the file atomically, so concurrent
// writers merge and a killed writer leaves the old or the new file. A file that cannot be
// parsed is renamed aside (<file>.corrupt-<local time>) and the store is then empty until
// the next change writes a fresh file. Opening for writing fails where this process cannot
// change the file: the folder (or, while it does not exist yet, its nearest existing
// parent) must be writable, and so must the file itself when it exists.
#pragma once

#include "platform/registry/RegTree.h"
#include "platform/registry/RegistryStore.h"

#include <functional>
#include <sys/types.h>

namespace kelvane {

// A user's store is private (folder 0700, files 0600); a machine-wide store is readable
// by every user (folder 0755, files 0644).
enum TRegStoreScope : std::uint8_t { rsUser, rsMachine };

class TFileRegistryStore : public IRegistryStore {
public:
    // An empty folder gives a store that has only an empty root key and cannot be written.
    TFileRegistryStore(std::string folder, std::string rootName, TRegStoreScope scope);

    bool OpenKey(std::string_view path, TRegAccess access) override;
    bool CreateKey(std::string_view path) override;
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override;

    const std::string& FileName() const { return file_; }

private:
    TRegTree Load();
    bool LoadLocked(TRegTree& tree);
    bool Writable() const;
    bool Modify(const std::function<bool(TRegTree&)>& change);

    std::string folder_;
    std::string rootName_;
    std::string file_;
    std::string lockFile_;
    mode_t folderMode_;
    mode_t fileMode_;
};

} // namespace kelvane
