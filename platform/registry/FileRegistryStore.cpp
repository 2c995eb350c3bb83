#include "platform/registry/FileRegistryStore.h"

#include "platform/registry/AtomicFile.h"
#include "platform/registry/RegFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace kelvane {

namespace {

// "corrupt-20261216T001500" in local time.
std::string CorruptSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "corrupt-%Y%m%dT%H%M%S", &local);
    return stamp;
}

bool MayWriteFile(const std::string& file) {
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

} // namespace

TFileRegistryStore::TFileRegistryStore(std::string folder, std::string rootName,
                                       TRegStoreScope scope)
    : folder_(std::move(folder)), rootName_(std::move(rootName)),
      folderMode_(scope == rsUser ? 0700 : 0755), fileMode_(scope == rsUser ? 0600 : 0644) {
    if (!folder_.empty()) {
        file_ = folder_ + '/' + rootName_ + ".reg";
        lockFile_ = file_ + ".lock";
    }
}

// The file as it is now; an unreadable or missing file is an empty root key.
TRegTree TFileRegistryStore::Load() {
    TRegTree tree;
    std::string text;
    TRegParseError error;
    if (file_.empty() || ReadWholeFile(file_, text) != 0 ||
        ParseRegFile(text, rootName_, tree, error))
        return tree;
    // A corrupt file: set it aside under the lock, unless a writer replaced it meanwhile.
    TFileLock lock;
    if (lock.Lock(lockFile_, fileMode_) && LoadLocked(tree))
        return tree;
    return TRegTree();
}

// Reads the file under the lock. A corrupt file is renamed aside and reads as empty.
// False when the file cannot be read or set aside: then it must not be replaced.
bool TFileRegistryStore::LoadLocked(TRegTree& tree) {
    std::string text;
    int err = ReadWholeFile(file_, text);
    if (err == ENOENT) {
        tree = TRegTree();
        return true;
    }
    if (err != 0)
        return false;
    TRegParseError error;
    if (ParseRegFile(text, rootName_, tree, error))
        return true;
    tree = TRegTree();
    return RenameAside(file_, CorruptSuffix());
}

bool TFileRegistryStore::Writable() const {
    return !file_.empty() && CanWriteFolder(folder_) && MayWriteFile(file_);
}

bool TFileRegistryStore::Modify(const std::function<bool(TRegTree&)>& change) {
    if (file_.empty() || !MakeFolders(folder_, folderMode_))
        return false;
    TFileLock lock;
    if (!lock.Lock(lockFile_, fileMode_) || !MayWriteFile(file_))
        return false;
    TRegTree tree;
    if (!LoadLocked(tree))
        return false;
    RemoveStaleTemporaries(file_);
    TRegTree before = tree;
    if (!change(tree))
        return false;
    return tree == before ||
           ReplaceFileAtomically(file_, FormatRegFile(tree, rootName_), fileMode_);
}

bool TFileRegistryStore::OpenKey(std::string_view path, TRegAccess access) {
    return TRegTree::ValidKeyPath(path) && Load().KeyExists(path) &&
           (access == raRead || Writable());
}

bool TFileRegistryStore::CreateKey(std::string_view path) {
    if (!TRegTree::ValidKeyPath(path) || !Writable())
        return false;
    return Load().KeyExists(path) ||
           Modify([&](TRegTree& tree) { return tree.CreateKey(path) != TRegTree::NoKey; });
}

std::optional<TRegValue> TFileRegistryStore::QueryValue(std::string_view path,
                                                        std::string_view name) {
    TRegTree tree = Load();
    const TRegValue* value = tree.FindValue(tree.FindKey(path), name);
    return value ? std::optional<TRegValue>(*value) : std::nullopt;
}

bool TFileRegistryStore::SetValue(std::string_view path, std::string_view name,
                                  const TRegValue& value) {
    return Modify([&](TRegTree& tree) { return tree.SetValue(tree.FindKey(path), name, value); });
}

} // namespace kelvane
