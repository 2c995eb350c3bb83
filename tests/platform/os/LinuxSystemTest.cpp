#include "platform/os/LinuxSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>
#include <unistd.h>

using namespace kelvane;

namespace {

TEST(LinuxSystemTest, WindowsNamesMapToSharedObjectsAndPlainEntries) {
    EXPECT_EQ(SharedObjectName("RSRC32.DLL"), "librsrc32.so");
    EXPECT_EQ(SharedObjectName("rsrc32"), "librsrc32.so");
    EXPECT_EQ(SharedObjectName("../evil.dll"), "");
    EXPECT_EQ(SharedObjectName(".DLL"), "");
    EXPECT_EQ(UndecoratedEntryName("_MyGetFreeSystemResources32@4"), "MyGetFreeSystemResources32");
    EXPECT_EQ(UndecoratedEntryName("Plain"), "Plain");
    EXPECT_EQ(UndecoratedEntryName("_NoSize@"), "_NoSize@");
    EXPECT_EQ(UndecoratedEntryName("_Bad@4x"), "_Bad@4x");
}

TEST(LinuxSystemTest, LoadsTheProviderFromItsFolderAndCallsTheEntry) {
    TLinuxSystem os({KELVANE_PROVIDER_DIR}, false);
    TModuleHandle h = os.LoadLibrary("RSRC32.DLL");
    ASSERT_NE(h, nullptr);
    auto entry = reinterpret_cast<TFreeResourcesEntry>(
        os.GetProcAddress(h, "_MyGetFreeSystemResources32@4"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(0), 71);
    EXPECT_EQ(entry(1), 52);
    EXPECT_EQ(entry(2), 33);
    EXPECT_EQ(os.GetProcAddress(h, "_Missing@4"), nullptr);
    EXPECT_EQ(os.GetProcAddress(nullptr, "_MyGetFreeSystemResources32@4"), nullptr);
    os.FreeLibrary(h);
}

TEST(LinuxSystemTest, ProviderWithoutTheEntryLoadsButFindsNothing) {
    TLinuxSystem os({KELVANE_PROVIDER_WITHOUT_ENTRY_DIR}, false);
    TModuleHandle h = os.LoadLibrary("RSRC32.DLL");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(os.GetProcAddress(h, "_MyGetFreeSystemResources32@4"), nullptr);
    os.FreeLibrary(h);
}

TEST(LinuxSystemTest, NeverLoadsFromTheWorkingDirectory) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(KELVANE_PROVIDER_DIR), 0);
    TLinuxSystem relative({".", ""}, true);
    TModuleHandle h = relative.LoadLibrary("RSRC32.DLL");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(h, nullptr);
}

TEST(LinuxSystemTest, FailedLoadIsRetriedCheaplyAndPicksUpANewLibrary) {
    char dir[] = "/tmp/kelvane-libdir-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    TLinuxSystem os({dir}, false);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    EXPECT_EQ(os.LoaderCalls(), 1u); // nothing changed: the loader is not asked again

    const std::string target = std::string(dir) + "/librsrc32.so";
    {
        std::ifstream in(std::string(KELVANE_PROVIDER_DIR) + "/librsrc32.so", std::ios::binary);
        std::ofstream out(target, std::ios::binary);
        out << in.rdbuf();
    }
    // Looks within one poll tick share one check; the next tick sees the new file.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    TModuleHandle h = os.LoadLibrary("RSRC32.DLL");
    EXPECT_NE(h, nullptr);
    EXPECT_EQ(os.LoaderCalls(), 2u);
    os.FreeLibrary(h);
    unlink(target.c_str());
    rmdir(dir);
}

TEST(LinuxSystemTest, MemoryFiguresAddSwapAndAreReadAfreshEachTime) {
    char path[] = "/tmp/kelvane-meminfo-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    auto write = [&](const char* text) { std::ofstream(path, std::ios::trunc) << text; };
    write("MemTotal: 1000 kB\nMemAvailable: 400 kB\nSwapTotal: 24 kB\nSwapFree: 20 kB\n");
    TLinuxSystem os({}, false, path);
    TMemoryStatus s;
    os.GlobalMemoryStatus(s);
    EXPECT_EQ(s.TotalPageFile, 1024u * 1024u);
    EXPECT_EQ(s.AvailPageFile, 420u * 1024u);
    write("MemTotal: 1000 kB\nMemAvailable: 100 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
    os.GlobalMemoryStatus(s);
    EXPECT_EQ(s.AvailPageFile, 100u * 1024u);
    unlink(path);

    TLinuxSystem missing({}, false, "/nonexistent/meminfo");
    missing.GlobalMemoryStatus(s);
    EXPECT_EQ(s.TotalPageFile, 0u);
    EXPECT_EQ(s.AvailPageFile, 0u);
}

} // namespace
