// Files that are read whole and replaced whole, so a reader sees the old or the new
// content and never a mixture, even when the writer is killed or the disk is full.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kelvane {

// Reads the whole file into text. Returns 0, or the errno of the failure (ENOENT when
// the file does not exist).
int ReadWholeFile(const std::string& path, std::string& text);

// Replaces the file with text: writes a temporary file beside it with the given mode,
// flushes it to the disk, renames it over the file and flushes the folder. On any failure
// the temporary file is removed, the file is left as it was, and the result is false.
bool ReplaceFileAtomically(const std::string& path, std::string_view text, mode_t mode);

// Removes temporary files that a killed writer of path left behind. Call only under the
// lock that every writer of path holds.
void RemoveStaleTemporaries(const std::string& path);

// Renames path aside to a free name made from path and the suffix (path.suffix, then
// path.suffix-2, ...), never replacing an existing file. False when that fails.
bool RenameAside(const std::string& path, const std::string& suffix);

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

    // Opens (creating with mode) the lock file and waits for the lock. False when the
    // lock file cannot be opened for writing.
    bool Lock(const std::string& lockPath, mode_t mode);

private:
    int fd_ = -1;
};

} // namespace kelvane
