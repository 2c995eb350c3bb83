/*
 * Keeps one root key's settings in a text file. Target resolves links and vets the folders, and
 * Read loads and parses the file into a TRegDocument. Apply takes the lock file, reads the file
 * again, edits the document and replaces the file only when its text changed. Refusals are
 * reported through Complain and become an empty snapshot or a false result. An empty folder leaves
 * file_ empty, and every public method then takes its empty or false branch.
 */
#include "platform/registry/FileRegistryStore.h"

#include "platform/registry/AtomicFile.h"
#include "platform/registry/PathSafety.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kelvane {

namespace {

// True when the effective user may write the file, or when the file does not exist yet; creating
// it is then left to the folder checks.
bool MayWriteFile(const std::string& file) {
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

std::string ReadProblem(int error) {
    switch (error) {
    case ELOOP:
        return "is a symbolic link that cannot be followed";
    case EINVAL:
    case ENXIO: // a socket
        return "is not a regular file";
    case EFBIG:
        // With MaxFileSize at 16 << 20 this reads "is larger than 16 MiB".
        return "is larger than " + std::to_string(TFileRegistryStore::MaxFileSize >> 20) + " MiB";
    default:
        return std::string("cannot be read: ") + std::strerror(error);
    }
}

} // namespace

// Example: folder /etc/kelvane and root name ROOT give the file /etc/kelvane/ROOT.reg and the lock
// file /etc/kelvane/ROOT.reg.lock.
TFileRegistryStore::TFileRegistryStore(std::string folder, std::string rootName,
                                       TRegStoreScope scope)
    : folder_(std::move(folder)), rootName_(std::move(rootName)),
      folderMode_(scope == rsUser ? 0700 : 0755), fileMode_(scope == rsUser ? 0600 : 0644) {
    if (!folder_.empty()) {
        file_ = folder_ + '/' + rootName_ + ".reg";
        lockFile_ = file_ + ".lock";
    }
}

void TFileRegistryStore::Complain(const std::string& message) {
    // insert reports a new message in second, so a store asked again and again prints each problem
    // once for its lifetime.
    if (complaints_.insert(message).second)
        std::fprintf(stderr, "kelvane: %s\n", message.c_str());
}

// The file to read and replace: the settings file, or the file its links lead to. Empty
// when a folder on the way may not be trusted (said on standard error).
std::string TFileRegistryStore::Target() {
    // The folder that holds the link's final target must pass as well, because the replacement
    // file is written beside the target.
    for (const std::string& folder : {folder_, FolderOf(ResolveLinks(file_))}) {
        std::string problem = FolderProblem(folder);
        if (!problem.empty()) {
            Complain("settings folder " + folder + " " + problem + "; settings are not used");
            return {};
        }
    }
    std::string target = ResolveLinks(file_);
    if (target.empty())
        Complain("settings file " + file_ + " is a loop of symbolic links; settings are not used");
    return target;
}

// Reads and parses the target. rdMissing: there is no file yet. rdRefused: the file may
// not be used, and must not be written over (said on standard error).
TFileRegistryStore::TReadResult TFileRegistryStore::Read(const std::string& target,
                                                         TRegDocument& document, mode_t& mode) {
    std::string text;
    struct stat info {};
    int error = ReadRegularFile(target, text, MaxFileSize, info);
    if (error == ENOENT)
        return rdMissing;
    if (error != 0) {
        Complain("settings file " + target + " " + ReadProblem(error) + "; settings are not used");
        return rdRefused;
    }
    // In a folder writable by group or others, another user could have placed the file, so only
    // this user's own file is taken.
    if (info.st_uid != ::geteuid() && IsSharedFolder(FolderOf(target))) {
        Complain("settings file " + target +
                 " belongs to another user in a shared folder; settings are not used");
        return rdRefused;
    }
    // The permission bits go back to the caller so that a replacement keeps them; for a missing
    // file the caller's default mode stays.
    mode = info.st_mode & 07777;
    std::string reason;
    if (!document.Parse(text, reason)) {
        Complain("settings file " + target + " cannot be read as settings (" + reason +
                 "); it is left as it is, and settings are not saved until it is repaired "
                 "or removed");
        return rdRefused;
    }
    return rdRead;
}

TRegTree TFileRegistryStore::Snapshot() {
    if (file_.empty())
        return TRegTree();
    std::string target = Target();
    TRegDocument document(rootName_);
    mode_t mode = fileMode_;
    if (target.empty() || Read(target, document, mode) != rdRead)
        return TRegTree();
    return document.Tree();
}

bool TFileRegistryStore::CanWrite() {
    if (file_.empty())
        return false;
    std::string target = Target();
    // Writing needs the store's folder (it holds the lock file), the target's folder (it gets the
    // temporary file), and a target that is writable or absent.
    return !target.empty() && CanWriteFolder(folder_) && CanWriteFolder(FolderOf(target)) &&
           MayWriteFile(target);
}

bool TFileRegistryStore::Apply(const TRegChanges& changes) {
    // The folders are made before anything else, so the first change in a fresh account has
    // somewhere to put the lock file.
    if (file_.empty() || !MakeFolders(folder_, folderMode_))
        return false;
    std::string target = Target();
    if (target.empty() || !MayWriteFile(target))
        return false;
    TFileLock lock;
    std::string problem = lock.Lock(lockFile_, fileMode_, lockTimeout_, target);
    if (!problem.empty()) {
        std::fprintf(stderr, "kelvane: settings not saved: %s\n", problem.c_str());
        return false;
    }
    TRegDocument document(rootName_);
    mode_t mode = fileMode_;
    // The file is read again under the lock, so changes that another writer saved in the meantime
    // are kept. A missing file gives an empty document, which is then created.
    if (Read(target, document, mode) == rdRefused)
        return false;
    RemoveStaleTemporaries(target);
    const std::string before = document.Text();
    // If any change fails, nothing is written, so a batch is saved whole or not at all.
    for (const TRegChange& change : changes) {
        bool ok = change.SetsValue ? document.SetValue(change.Path, change.Name, change.Value)
                                   : document.CreateKey(change.Path);
        if (!ok)
            return false;
    }
    std::string after = document.Text();
    // When the edits leave the text as it was, nothing is written and the result is true.
    return after == before || ReplaceFileAtomically(target, after, mode);
}

bool TFileRegistryStore::OpenKey(std::string_view path, TRegAccess access) {
    return TRegTree::ValidKeyPath(path) && Snapshot().KeyExists(path) &&
           (access == raRead || CanWrite());
}

bool TFileRegistryStore::CreateKey(std::string_view path) {
    // The path and writability are checked first, so an invalid path or a read-only store never
    // makes Apply create folders.
    if (!TRegTree::ValidKeyPath(path) || !CanWrite())
        return false;
    return Apply({TRegChange{std::string(path), false, {}, {}}});
}

std::optional<TRegValue> TFileRegistryStore::QueryValue(std::string_view path,
                                                        std::string_view name) {
    TRegTree tree = Snapshot();
    const TRegValue* value = tree.FindValue(tree.FindKey(path), name);
    return value ? std::optional<TRegValue>(*value) : std::nullopt;
}

bool TFileRegistryStore::SetValue(std::string_view path, std::string_view name,
                                  const TRegValue& value) {
    // No key check is made here: the document's SetValue refuses a key that does not exist.
    return Apply({TRegChange{std::string(path), true, std::string(name), value}});
}

} // namespace kelvane
