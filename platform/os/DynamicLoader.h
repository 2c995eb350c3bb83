// The dynamic loader as TLinuxSystem uses it: a seam so that tests can count and
// refuse loads without touching the real loader.
#pragma once

#include <string>

namespace kelvane {

class IDynamicLoader {
public:
    virtual ~IDynamicLoader() = default;
    // A path with a '/' loads that file; a bare name makes the loader search its cache
    // and the system folders. Null when nothing was loaded.
    virtual void* Open(const std::string& pathOrName) = 0;
    virtual void* Symbol(void* handle, const std::string& name) = 0;
    virtual void Close(void* handle) = 0;
    // The file the loader took a handle from.
    virtual std::string PathOf(void* handle) = 0;
};

// The process's real loader (dlopen and friends).
IDynamicLoader& RealDynamicLoader();

} // namespace kelvane
