// The built librsrc32.so, loaded as the program loads it.
#include "platform/os/LinuxSystem.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace kelvane {
namespace {

TEST(ProviderLibraryTest, TheProgramFindsTheEntryAndGetsSaneFigures) {
    ::unsetenv("DISPLAY"); // no display: the GDI pool is left out
    TLinuxSystem os({KELVANE_PROVIDER_DIR}, false);
    TModuleHandle module = os.LoadLibrary("RSRC32.DLL");
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<TFreeResourcesEntry>(os.GetProcAddress(module, "_MyGetFreeSystemResources32@4"));
    ASSERT_NE(entry, nullptr);

    const std::int32_t user = entry(2);
    const std::int32_t system = entry(0);
    EXPECT_GT(user, 0); // this machine has room for another process
    EXPECT_LE(user, 100);
    EXPECT_GT(system, 0);
    EXPECT_LE(system, user);
    EXPECT_EQ(entry(1), 0);
    EXPECT_EQ(entry(3), 0);
    EXPECT_EQ(entry(-7), 0);
    // Only the entry is exported.
    EXPECT_EQ(dlsym(module, "_ZN7kelvane8provider11FreePercentERKNS0_5TPoolE"), nullptr);
    os.FreeLibrary(module);
}

} // namespace
} // namespace kelvane
