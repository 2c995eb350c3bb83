// Taking one sample of a resource: the provider library's free percentages and the
// operating system's virtual-memory figures.
#pragma once

#include "platform/os/SystemOperations.h"

#include <cstdint>
#include <string>

namespace kelvane {

enum TResourceType : std::uint8_t { rtSystem, rtUser, rtGDI, rtMemory };

// The provider library's kind code for each resource (user and GDI are swapped).
constexpr std::int32_t ResourceKindSystem = 0;
constexpr std::int32_t ResourceKindGDI = 1;
constexpr std::int32_t ResourceKindUser = 2;

inline constexpr const char* ResourceLibraryName = "RSRC32.DLL";
inline constexpr const char* ResourceEntryName = "_MyGetFreeSystemResources32@4";

// The loaded provider library: a failed load or lookup is tried again on every call,
// a successful one is never repeated. The destructor releases the library.
class TResourceLibrary {
public:
    explicit TResourceLibrary(ISystemOperations& os) : os_(os) {}
    ~TResourceLibrary();
    TResourceLibrary(const TResourceLibrary&) = delete;
    TResourceLibrary& operator=(const TResourceLibrary&) = delete;

    // The free percentage of a kind of resource, or 0 without the library or its entry.
    std::int32_t FreeSystemResources(std::int32_t kind);

    TModuleHandle Module() const { return module_; }
    TProcAddress Entry() const { return entry_; }

private:
    ISystemOperations& os_;
    // Made once: the entry's name is too long for a string's inline buffer, and a
    // sample should not allocate.
    const std::string libraryName_{ResourceLibraryName};
    const std::string entryName_{ResourceEntryName};
    TModuleHandle module_ = nullptr;
    TProcAddress entry_ = nullptr;
};

// The process-wide library state over the real operating system.
std::int32_t FreeSystemResources(std::int32_t kind);
ISystemOperations& SystemOperations();
// Replaces the operating-system operations (not owned; null restores the real ones) and
// releases the current library state, so the next sample starts afresh. For tests.
void SetSystemOperations(ISystemOperations* os);

// The rounded percentage freeKB / totalKB * 100 in 80-bit extended arithmetic, halves
// to even; 0 when totalKB is 0, and 100 when freeKB is not below totalKB. Defined for
// every pair of values.
std::int32_t MemoryFreePercent(std::uint64_t freeKB, std::uint64_t totalKB);

// Samples a resource into freePercent and, for memory, freeKB (whole kilobytes, capped
// at the largest 32-bit value). An unknown type stores nothing.
void SampleResource(TResourceType type, std::int32_t& freePercent, std::int32_t& freeKB);

} // namespace kelvane
