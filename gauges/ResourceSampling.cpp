#include "gauges/ResourceSampling.h"

#include "platform/os/SystemFactory.h"
#include "platform/TickPath.h"

#include <cmath>
#include <limits>
#include <memory>

namespace kelvane {

TResourceLibrary::~TResourceLibrary() {
    if (module_)
        os_.FreeLibrary(module_);
}

KELVANE_TICK_PATH std::int32_t TResourceLibrary::FreeSystemResources(std::int32_t kind) {
    if (!module_)
        module_ = os_.LoadLibrary(libraryName_);
    if (!entry_)
        entry_ = os_.GetProcAddress(module_, entryName_);
    if (!entry_)
        return 0;
    return reinterpret_cast<TFreeResourcesEntry>(entry_)(kind);
}

namespace {

// The process's library state; released once at process end, after main returns.
struct TProcessResources {
    std::unique_ptr<ISystemOperations> real = MakeSystemOperations();
    ISystemOperations* os = real.get();
    std::unique_ptr<TResourceLibrary> library = std::make_unique<TResourceLibrary>(*real);
    ~TProcessResources() { library.reset(); }
};

KELVANE_TICK_PATH TProcessResources& Process() {
    static TProcessResources process;
    return process;
}

} // namespace

KELVANE_TICK_PATH std::int32_t FreeSystemResources(std::int32_t kind) {
    return Process().library->FreeSystemResources(kind);
}

KELVANE_TICK_PATH ISystemOperations& SystemOperations() { return *Process().os; }

void SetSystemOperations(ISystemOperations* os) {
    TProcessResources& p = Process();
    p.library.reset();
    p.os = os ? os : p.real.get();
    p.library = std::make_unique<TResourceLibrary>(*p.os);
}

KELVANE_TICK_PATH std::int32_t MemoryFreePercent(std::uint64_t freeKB, std::uint64_t totalKB) {
    if (totalKB == 0)
        return 0;
    // A kernel may report more available than total; the quotient is then at least 1 and
    // the product could leave the range of the result type.
    if (freeKB >= totalKB)
        return 100;
    // Each operation rounds to the 64-bit significand of the extended type.
    volatile long double quotient = static_cast<long double>(freeKB) / static_cast<long double>(totalKB);
    volatile long double product = quotient * 100.0L;
    // rint rounds the same way as nearbyint (only the inexact flag differs) and is
    // done inline, where nearbyint is a call into the maths library on every tick.
    return static_cast<std::int32_t>(std::rint(static_cast<long double>(product)));
}

KELVANE_TICK_PATH void SampleResource(TResourceType type, std::int32_t& freePercent, std::int32_t& freeKB) {
    switch (type) {
    case rtSystem:
        freePercent = FreeSystemResources(ResourceKindSystem);
        break;
    case rtUser:
        freePercent = FreeSystemResources(ResourceKindUser);
        break;
    case rtGDI:
        freePercent = FreeSystemResources(ResourceKindGDI);
        break;
    case rtMemory: {
        TMemoryStatus status;
        SystemOperations().GlobalMemoryStatus(status);
        const std::uint64_t availKB = status.AvailPageFile >> 10;
        const std::uint64_t totalKB = status.TotalPageFile >> 10;
        constexpr std::uint64_t maxKB = std::numeric_limits<std::int32_t>::max();
        freeKB = static_cast<std::int32_t>(availKB > maxKB ? maxKB : availKB);
        freePercent = MemoryFreePercent(availKB, totalKB);
        break;
    }
    default:
        break;
    }
}

} // namespace kelvane
