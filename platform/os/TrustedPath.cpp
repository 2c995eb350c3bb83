#include "platform/os/TrustedPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kelvane {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Empty when what (a file or folder described by st) has a safe owner and mode.
std::string OwnerProblem(const struct stat& st, uid_t user, const std::string& what) {
    if (st.st_uid != 0 && st.st_uid != user)
        return what + " is owned by another user (uid " + std::to_string(st.st_uid) + ")";
    if (st.st_mode & S_IWOTH)
        return what + " is writable by others";
    if (st.st_mode & S_IWGRP)
        return what + " is writable by its group";
    return {};
}

std::string FolderProblem(const std::string& folder, uid_t user) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return "folder " + folder + ": " + std::strerror(errno);
    return OwnerProblem(st, user, "folder " + folder);
}

} // namespace

std::string UntrustedLibraryReason(const std::string& path, uid_t user) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
        return std::strerror(errno);
    const std::string real = resolved;
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0)
        return std::strerror(errno);
    if (!S_ISREG(st.st_mode))
        return real + " is not a regular file";
    std::string problem = OwnerProblem(st, user, real == path ? "the file" : "the file " + real);
    if (problem.empty())
        problem = FolderProblem(FolderOf(real), user);
    // A link in a folder that others can write could be pointed elsewhere at any time.
    if (problem.empty() && FolderOf(path) != FolderOf(real))
        problem = FolderProblem(FolderOf(path), user);
    return problem;
}

} // namespace kelvane
