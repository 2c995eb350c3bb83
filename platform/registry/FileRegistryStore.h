// The store of one root key in a text file in the registry's export format (RegFile.h):
// <folder>/<ROOT NAME>.reg, with <ROOT NAME>.reg.lock beside it.
//
// Every read takes the file as it is now; every change locks the lock file, reads the
// file afresh, applies only its own changes and replaces the file atomically, so
// concurrent writers merge and a killed writer leaves the old or the new file. Lines the
// store does not understand are kept as they are (RegFile.h).
//
// What it trusts: only a regular file of at most MaxFileSize bytes, in a folder that
// belongs to this user (or the administrator) and that no one else may write to, unless
// the folder has the sticky bit and the file is this user's own. A settings file that is
// a symbolic link is read and written through: its target is replaced in the target's
// own folder, and the link stays. Anything else is refused with one line on standard
// error; the store then reads as empty and is not written.
//
// A file that cannot be read as a registry text at all (binary, another format, invalid
// in its encoding) is left exactly as it is, never written over; the store reads as empty
// and changes are refused, with a message, until the file is repaired or removed.
//
// A change waits at most LockTimeout for another writer's lock (one held by a stopped
// process, say), then gives up with a message.
#pragma once

#include "platform/registry/RegFile.h"
#include "platform/registry/RegTree.h"
#include "platform/registry/RegistryStore.h"

#include <chrono>
#include <set>
#include <sys/types.h>

namespace kelvane {

// A user's store is private (folder 0700, files 0600); a machine-wide store is readable
// by every user (folder 0755, files 0644).
enum TRegStoreScope : std::uint8_t { rsUser, rsMachine };

class TFileRegistryStore : public IRegistryStore {
public:
    static constexpr std::size_t MaxFileSize = 16u << 20;
    static constexpr std::chrono::milliseconds DefaultLockTimeout{3000};

    // An empty folder gives a store that has only an empty root key and cannot be written.
    TFileRegistryStore(std::string folder, std::string rootName, TRegStoreScope scope);

    bool OpenKey(std::string_view path, TRegAccess access) override;
    bool CreateKey(std::string_view path) override;
    std::optional<TRegValue> QueryValue(std::string_view path, std::string_view name) override;
    bool SetValue(std::string_view path, std::string_view name, const TRegValue& value) override;
    TRegTree Snapshot() override;
    bool CanWrite() override;
    bool Apply(const TRegChanges& changes) override;

    const std::string& FileName() const { return file_; }
    void SetLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }

private:
    enum TReadResult : std::uint8_t { rdRead, rdMissing, rdRefused };
    TReadResult Read(const std::string& target, TRegDocument& document, mode_t& mode);
    std::string Target();
    void Complain(const std::string& message);

    std::string folder_;
    std::string rootName_;
    std::string file_;
    std::string lockFile_;
    mode_t folderMode_;
    mode_t fileMode_;
    std::chrono::milliseconds lockTimeout_ = DefaultLockTimeout;
    std::set<std::string> complaints_; // each said once
};

} // namespace kelvane
