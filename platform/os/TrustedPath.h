// The rule for a shared library that may be loaded into the process: the file and the
// folders holding it are owned by root or by the user running the program, and neither
// group nor others may write to them, so no other user can have placed or changed the
// code (the rule the dynamic loader applies for privileged programs).
#pragma once

#include <string>
#include <sys/types.h>

namespace kelvane {

// Why the library at path must not be loaded, or empty when it may be. Checks the file
// (a regular file, after following links), the folder it really lies in and the folder
// it was found in. user is the effective user id that may own them besides root.
std::string UntrustedLibraryReason(const std::string& path, uid_t user);

} // namespace kelvane
