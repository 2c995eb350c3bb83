// The real operating system, as the build's platform gives it: one factory per platform
// (LinuxSystemFactory.cpp here, platform/win32/ on Windows), picked by the build.
#pragma once

#include "platform/os/SystemOperations.h"

#include <memory>

namespace kelvane {

// The program's operating-system operations: libraries from the program's own folders
// and the system's, never the working directory; the memory figures afresh per call.
std::unique_ptr<ISystemOperations> MakeSystemOperations();

} // namespace kelvane
