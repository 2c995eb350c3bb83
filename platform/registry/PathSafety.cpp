/*
 * Examines paths with stat and lstat to find the final file behind symbolic links and to judge
 * whether a folder may hold this user's settings.
 */
#include "platform/registry/PathSafety.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {

// Example: "/a/b.reg" gives "/a", "/b.reg" gives "/", and "b.reg" gives ".".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // The walk ends at a path that is not a link or that lstat cannot examine, such as a
        // missing file.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char target[PATH_MAX];
        ssize_t n = ::readlink(current.c_str(), target, sizeof target);
        // A result that fills the whole buffer may have been truncated, so it is not used.
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target)
            return current; // reading it will then fail on the link itself
        std::string next(target, static_cast<std::size_t>(n));
        // Example: link /c/s.reg holding "../d/s.reg" continues at "/c/../d/s.reg"; the path is
        // not normalised.
        current = next.front() == '/' ? next : FolderOf(current) + '/' + next;
    }
    return {};
}

std::string FolderProblem(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : "cannot be examined";
    if (!S_ISDIR(st.st_mode))
        return "is not a folder";
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return "belongs to another user";
    // Example: mode 01777 passes because of its sticky bit, while 0775 is refused.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
        return "may be written by other users";
    return {};
}

bool IsSharedFolder(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

} // namespace kelvane
