/*
 * Builds Linux operations that search the program's folders first, then the system's.
 */
#include "platform/os/LinuxSystem.h"
#include "platform/os/SystemFactory.h"

namespace kelvane {

std::unique_ptr<ISystemOperations> MakeSystemOperations() {
    return std::make_unique<TLinuxSystem>(TLinuxSystem::ProgramLibraryDirs(), true);
}

} // namespace kelvane
