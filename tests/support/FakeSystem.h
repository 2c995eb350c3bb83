// A scriptable stand-in for the operating-system operations, with call counts.
#pragma once

#include "platform/os/SystemOperations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::test {

class TFakeSystem : public ISystemOperations {
public:
    // Off by default, so LoadLibrary yields null until a test sets it, though each call is still
    // counted and its name recorded.
    bool libraryPresent = false;
    bool entryPresent = true;
    TMemoryStatus memory;

    int loadCalls = 0;
    int lookupCalls = 0;
    int freeCalls = 0;
    std::vector<std::string> loadedNames;
    std::vector<std::string> lookedUpNames;
    // Static because Entry is handed out as a plain function pointer with no object, so these are
    // shared by every fake and kept between tests unless a test clears them.
    static inline std::vector<std::int32_t> kindsAsked;
    static inline std::int32_t percentForKind[3] = {0, 0, 0};

    TModuleHandle LoadLibrary(const std::string& name) override {
        ++loadCalls;
        loadedNames.push_back(name);
        // The handle is the address of this fake's own module_, never null.
        return libraryPresent ? reinterpret_cast<TModuleHandle>(&module_) : nullptr;
    }
    TProcAddress GetProcAddress(TModuleHandle module, const std::string& name) override {
        ++lookupCalls;
        lookedUpNames.push_back(name);
        if (!module || !entryPresent)
            return nullptr;
        return reinterpret_cast<TProcAddress>(&Entry);
    }
    void FreeLibrary(TModuleHandle) override { ++freeCalls; }
    void GlobalMemoryStatus(TMemoryStatus& status) override { status = memory; }

private:
    static std::int32_t Entry(std::int32_t kind) {
        kindsAsked.push_back(kind);
        // Kinds 0 to 2 read the table; any other kind, such as 3 or -1, returns -1.
        return kind >= 0 && kind < 3 ? percentForKind[kind] : -1;
    }
    int module_ = 0;
};

} // namespace kelvane::test
