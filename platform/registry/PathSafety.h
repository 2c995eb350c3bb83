// Which files and folders the settings store may trust: the rules a careful program
// applies before reading its configuration from, or writing it to, a shared place.
#pragma once

#include <string>
#include <sys/types.h>

namespace kelvane {

// The folder part of path ("." when there is none).
std::string FolderOf(const std::string& path);

// The file that path names once symbolic links are followed, link by link (a relative
// link is taken from the link's own folder); the last part of the result is not a link
// (or does not exist). Empty after 40 links, as for a loop.
std::string ResolveLinks(const std::string& path);

// Why folder may not hold this user's settings, or "" when it may (or does not exist).
// It must be a folder owned by this user or the administrator; one that group or other
// users may write to is refused unless it has the sticky bit, which keeps others from
// replacing this user's files (then the files themselves must be the user's own, see
// IsSharedFolder).
std::string FolderProblem(const std::string& folder);

// True when others may create files in folder (it is writable by group or others): its
// files can only be trusted when they belong to this user.
bool IsSharedFolder(const std::string& folder);

} // namespace kelvane
