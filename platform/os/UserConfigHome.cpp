/*
 * Picks the user's configuration folder: an absolute $XDG_CONFIG_HOME as given, else an absolute
 * $HOME plus /.config, else the effective user's password-database home plus /.config. A missing
 * or relative value at any step falls through to the next.
 */
#include "platform/os/UserConfigHome.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kelvane {

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string PasswordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, and 16384 bytes is used then; if getpwuid_r
    // fails with this buffer, the result is empty.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return IsAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

} // namespace

std::string UserConfigHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (IsAbsolute(xdg))
        return xdg;
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
        return std::string(home) + "/.config";
    std::string fallback = PasswordHome();
    return fallback.empty() ? std::string() : fallback + "/.config";
}

} // namespace kelvane
