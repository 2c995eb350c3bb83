/*
 * Provides the file operations under the registry's storage on POSIX. Reads accept only regular
 * files up to a size limit. Whole files are replaced through a temporary in the same folder, then
 * fsync and rename. Other functions remove temporaries left by interrupted replacements, create
 * folders, check whether a folder can be written, and take an exclusive flock on a separate lock
 * file. Temporaries are named after the target plus ".tmp-" and six generated characters, the
 * pattern ReplaceFileAtomically creates and RemoveStaleTemporaries deletes. TFileLock polls with a
 * deadline that keeps moving while a watched file changes, and holds the lock until the object is
 * destroyed.
 */
#include "platform/registry/AtomicFile.h"

#include "platform/registry/PathSafety.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr const char* kTempInfix = ".tmp-";

std::string BaseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loops because write may store fewer bytes than asked; an interrupted call is retried, and any
// other error fails the whole write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// What changes whenever a file is replaced or written.
std::string ChangeStamp(const std::string& path) {
    // A missing or unreadable file gives an empty stamp, so two failed stats compare equal and
    // count as no change.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' +
           std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
}

bool SyncFolder(const std::string& folder) {
    // Syncing the folder makes the rename inside it durable, not only the file's own contents.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Returns 0 or an errno value: the open's own error (ELOOP for a symbolic link as the last
// component), EINVAL for anything but a regular file, EFBIG past maxBytes. On any failure text is
// empty.
int ReadRegularFile(const std::string& path, std::string& text, std::size_t maxBytes,
                    struct stat& info) {
    text.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    int result = 0;
    // fstat on the open descriptor checks the very file that is read, not whatever the path names
    // a moment later.
    if (::fstat(fd, &info) != 0)
        result = errno;
    else if (!S_ISREG(info.st_mode))
        result = EINVAL;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        result = EFBIG;
    if (result == 0)
        text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (result == 0) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            result = errno;
        // A read of 0 is end of file, and a failed read has already set result, so either way
        // reading stops.
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) // it grew while being read
            result = EFBIG;
    }
    ::close(fd);
    if (result != 0)
        text.clear();
    return result;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view text, mode_t mode) {
    std::string temp = path + kTempInfix + "XXXXXX";
    // mkostemp replaces the six X's with a unique name and creates the file; lying in the same
    // folder, it can be renamed onto the target in one step within one file system.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The fsync comes before the rename so the name is not switched to contents still held only in
    // memory.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // A failed close can report a delayed write error, so it counts as failure, and the descriptor
    // is closed even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // Until the rename the old file is untouched; after it the new one is complete.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // A false result here means the file was already replaced but its folder entry may not be on
    // disk yet.
    return SyncFolder(FolderOf(path));
}

void RemoveStaleTemporaries(const std::string& path) {
    std::string folder = FolderOf(path);
    std::string prefix = BaseName(path) + kTempInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        // For a target named conf this removes every entry of its folder starting with conf.tmp-,
        // whatever process left it; failures are ignored.
        if (name.substr(0, prefix.size()) == prefix)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool MakeFolders(const std::string& path, mode_t mode) {
    if (path.empty())
        return false;
    // Searching from index 1 skips a leading slash: /a/b makes /a, then /a/b, and parts that
    // already exist are accepted.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st;
    // EEXIST also comes for a plain file of that name, so the final stat makes sure the whole path
    // is a folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CanWriteFolder(const std::string& folder) {
    std::string dir = folder;
    struct stat st;
    // Walks up through missing folders to the nearest one that exists, where creating the rest
    // would need write and search rights; any error but ENOENT, or reaching / or . without
    // success, gives false.
    while (::stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || dir == "/" || dir == ".")
            return false;
        dir = FolderOf(dir);
    }
    // AT_EACCESS checks with the effective user and group, the identity open and mkdir use.
    return S_ISDIR(st.st_mode) && ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

TFileLock::~TFileLock() {
    if (fd_ >= 0)
        ::close(fd_); // closing the last descriptor releases the lock
}

std::string TFileLock::Lock(const std::string& lockPath, mode_t mode,
                            std::chrono::milliseconds timeout, const std::string& watchPath) {
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOFOLLOW refuses a symbolic link in
    // place of the lock file.
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd_ < 0)
        return errno == ELOOP ? "the lock file " + lockPath + " is a symbolic link"
                              : "the lock file " + lockPath + " cannot be opened";
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return "the lock file " + lockPath + " is not a regular file";
    if (st.st_uid != ::geteuid() && IsSharedFolder(FolderOf(lockPath)))
        return "the lock file " + lockPath + " belongs to another user";
    // Poll rather than block: a lock held by a stopped process must not hang the caller.
    // While the watched file keeps changing, writers are making progress and the wait
    // goes on (up to ten times the timeout); a holder that changes nothing for the whole
    // timeout is taken to be stuck.
    const auto start = std::chrono::steady_clock::now();
    auto deadline = start + timeout;
    std::string seen = ChangeStamp(watchPath);
    auto pause = std::chrono::milliseconds(1);
    // After success the lock is held through fd_ until the destructor closes it; after an error
    // fd_ is also left to the destructor.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return "the lock file " + lockPath + " cannot be locked";
        auto now = std::chrono::steady_clock::now();
        std::string stamp = ChangeStamp(watchPath);
        if (stamp != seen) {
            seen = stamp;
            // With a 2 s timeout, a change seen at 1.5 s moves the deadline to 3.5 s; however
            // often the file changes, the wait ends by 20 s.
            deadline = std::min(now + timeout, start + 10 * timeout);
        }
        if (now >= deadline)
            return "another process has held " + lockPath + " for too long";
        std::this_thread::sleep_for(pause);
        // The pause doubles up to a ceiling: 1, 2, 4, 8, then 10 ms for every further attempt.
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    return {};
}

} // namespace kelvane
