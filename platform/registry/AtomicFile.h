// Files that are read whole and replaced whole, so a reader sees the old or the new
// content and never a mixture, even when the writer is killed or the disk is full.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace kelvane {

// Reads the whole of a regular file into text, without following a symbolic link in
// the last part of path and without blocking on a FIFO or a device. Returns 0, or:
// ENOENT when it does not exist, ELOOP when it is a symbolic link, EINVAL when it is not
// a regular file, EFBIG when it is larger than maxBytes, or the errno of another failure.
// info receives the file's status when the file was opened.
int ReadRegularFile(const std::string& path, std::string& text, std::size_t maxBytes,
                    struct stat& info);

// Replaces the file with text: writes a temporary file beside it with the given mode,
// flushes it to the disk, renames it over the file and flushes the folder. On any failure
// the temporary file is removed, the file is left as it was, and the result is false.
bool ReplaceFileAtomically(const std::string& path, std::string_view text, mode_t mode);

// Removes temporary files that a killed writer of path left behind. Call only under the
// lock that every writer of path holds.
void RemoveStaleTemporaries(const std::string& path);

// Creates a folder and its missing parents with the given mode. True when it exists.
bool MakeFolders(const std::string& path, mode_t mode);

// True when this process may create or replace files in folder, which need not exist
// yet: then its nearest existing ancestor decides.
bool CanWriteFolder(const std::string& folder);

// An exclusive lock on a lock file, held from Lock until the object is destroyed. Every
// process that changes a file takes the same lock around reading and replacing it.
class TFileLock {
public:
    TFileLock() = default;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    ~TFileLock();

    // Opens (creating with mode) the lock file, which must be a regular file and not a
    // symbolic link, and waits for the lock while watchPath (the file the lock guards)
    // keeps changing, but at most timeout without a change, and at most ten times timeout
    // in all. In a folder that other users may write to, the lock file must be this
    // user's own. Returns "" when the lock is held, otherwise why not.
    std::string Lock(const std::string& lockPath, mode_t mode, std::chrono::milliseconds timeout,
                     const std::string& watchPath);

private:
    int fd_ = -1;
};

} // namespace kelvane
