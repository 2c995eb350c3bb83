// Which descriptors have something to read now, without waiting: how the virtual clock
// looks at its watches. One implementation per platform, picked by the build
// (PosixReadableNow.cpp here, platform/win32/os on Windows).
#pragma once

#include <vector>

namespace kelvane {

// Whether this system's descriptors can be watched at all. The C runtime's descriptors
// on Windows cannot be waited on, so there the virtual clock watches none.
bool CanWatchDescriptors();

// One flag per descriptor, in order: true when it has something to read, was hung up or
// failed (its handler's read then tells which). All false when none is ready.
std::vector<bool> ReadableNow(const std::vector<int>& fds);

} // namespace kelvane
