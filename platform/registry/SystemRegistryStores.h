// The registry the program uses when nothing replaces it: one factory per platform
// (FileRegistryFactory.cpp here: REGEDIT4 files; platform/win32/: the real registry).
#pragma once

#include "platform/registry/RegistryStore.h"

#include <memory>

namespace kelvane {

std::unique_ptr<IRegistryStores> MakeSystemRegistryStores();

} // namespace kelvane
