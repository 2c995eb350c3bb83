// The operating-system operations that resource sampling needs.
//
// Porting contract for an implementation:
// - LoadLibrary(name) takes a Windows-style library name ("RSRC32.DLL") and returns a
//   handle, or null when the library cannot be loaded. It never loads from the
//   working directory, nor a file that another user could have written. It may be
//   called on every sample: a failed load must be cheap to repeat.
// - GetProcAddress(handle, name) takes an entry name as exported on Windows
//   ("_Name@4") and returns its address, or null when not found; always null for a
//   null handle.
// - FreeLibrary(handle) releases a handle that LoadLibrary returned.
// - GlobalMemoryStatus fills both figures afresh on every call, as 64-bit byte counts:
//   the total and the still available virtual memory (RAM plus swap). It has no failure
//   result: figures it cannot read are 0.
#pragma once

#include <cstdint>
#include <string>

namespace kelvane {

using TModuleHandle = void*;
using TProcAddress = void*;
// The provider's entry: the free percentage of one kind of resource. On Windows it is
// a stdcall function (the build defines KELVANE_PROVIDER_CALL there).
#ifndef KELVANE_PROVIDER_CALL
#define KELVANE_PROVIDER_CALL
#endif
using TFreeResourcesEntry = std::int32_t(KELVANE_PROVIDER_CALL*)(std::int32_t kind);

struct TMemoryStatus {
    std::uint64_t TotalPageFile = 0; // bytes
    std::uint64_t AvailPageFile = 0; // bytes
};

class ISystemOperations {
public:
    virtual ~ISystemOperations() = default;
    virtual TModuleHandle LoadLibrary(const std::string& name) = 0;
    virtual TProcAddress GetProcAddress(TModuleHandle module, const std::string& name) = 0;
    virtual void FreeLibrary(TModuleHandle module) = 0;
    virtual void GlobalMemoryStatus(TMemoryStatus& status) = 0;
};

} // namespace kelvane
