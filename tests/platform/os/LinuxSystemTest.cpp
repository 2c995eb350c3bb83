/*
 * Tests TLinuxSystem. It maps Windows library and entry names to shared object and symbol names,
 * and looks libraries up only in the folders it is given. A failed load is retried only after its
 * TLibraryPlacesWatch reports a change. The retry tests install a TVirtualClock as the event loop,
 * so Advance stands for the loop running and delivering watch events. CountingLoader stands in for
 * the dynamic loader and counts real open attempts. Further cases cover refusal of group-writable
 * folders, a watched loader cache, the fallback when inotify cannot start, and memory figures read
 * from a meminfo-style file.
 */
#include "platform/VirtualClock.h"
#include "platform/os/LinuxSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvane;

namespace {

TEST(LinuxSystemTest, WindowsNamesMapToSharedObjectsAndPlainEntries) {
    // The name is lowercased, its .DLL is dropped, and lib and .so are added; a bare name gets the
    // same result.
    EXPECT_EQ(SharedObjectName("RSRC32.DLL"), "librsrc32.so");
    EXPECT_EQ(SharedObjectName("rsrc32"), "librsrc32.so");
    // A name with a path part, or only an extension, gives an empty result.
    EXPECT_EQ(SharedObjectName("../evil.dll"), "");
    EXPECT_EQ(SharedObjectName(".DLL"), "");
    // A leading underscore and an @ followed by digits are stripped. With nothing after the @, or
    // anything other than digits, the name is kept as given.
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
    // A null handle finds nothing, whatever the entry name.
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
    // Runs from inside the provider's folder, with "." and "" as search folders, so a lookup
    // relative to the working directory would succeed.
    ASSERT_EQ(chdir(KELVANE_PROVIDER_DIR), 0);
    TLinuxSystem relative({".", ""}, true);
    TModuleHandle h = relative.LoadLibrary("RSRC32.DLL");
    // The working directory is restored before the check, so a failing expectation does not leave
    // it changed.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(h, nullptr);
}

// Counts the loader's calls; loads nothing.
struct CountingLoader : IDynamicLoader {
    int opens = 0;
    // The comma operator counts the call and then returns null, so every open fails.
    void* Open(const std::string&) override { return ++opens, nullptr; }
    void* Symbol(void*, const std::string&) override { return nullptr; }
    void Close(void*) override {}
    std::string PathOf(void*) override { return {}; }
};

struct TempDir {
    std::string path;
    TempDir() {
        char name[] = "/tmp/kelvane-libdir-XXXXXX";
        // mkdtemp fills in the template in place; path stays empty if it fails.
        path = mkdtemp(name) ? name : "";
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

void CopyProvider(const std::string& to) {
    std::filesystem::copy_file(std::string(KELVANE_PROVIDER_DIR) + "/librsrc32.so", to,
                               std::filesystem::copy_options::overwrite_existing);
    ::chmod(to.c_str(), 0644);
}

struct LibraryRetryTest : ::testing::Test {
    TVirtualClock clock;
    // Installs the virtual clock as event loop; TearDown removes it so later tests do not use a
    // destroyed clock.
    void SetUp() override { SetEventLoop(&clock); }
    void TearDown() override { SetEventLoop(nullptr); }
};

TEST_F(LibraryRetryTest, FailedLoadIsRetriedAfterAChangeInAWatchedFolderAndNotBefore) {
    TempDir dir, fixed;
    // Listed as a search folder although it does not exist yet, so the watch must notice when it
    // appears.
    const std::string later = dir.path + "/later/lib"; // does not exist yet
    // A file the counting loader refuses: every real attempt asks the loader once.
    Touch(fixed.path + "/librsrc32.so");
    CountingLoader loader;
    TLinuxSystem os({dir.path, later, fixed.path}, false, "/proc/meminfo", loader);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    // The failed load created a watch, and Notified reports that it runs on change events.
    ASSERT_NE(os.PlacesWatch(), nullptr);
    EXPECT_TRUE(os.PlacesWatch()->Notified());
    clock.Advance(500);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    // Two more loads without any change do not reach the loader.
    EXPECT_EQ(loader.opens, 1); // nothing changed: not asked again

    // Makes the change, loads once before any Advance, then advances twice and loads twice, and
    // returns how many new opens followed. The expected 1 shows the retry happens only after the
    // loop reports the change, and only once.
    auto changeThenCount = [&](const std::function<void()>& change) {
        change();
        // Not before the loop has reported the change...
        EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
        const int before = loader.opens;
        clock.Advance(500);
        clock.Advance(500); // ...and once only, however often the loop looks
        EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
        EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
        return loader.opens - before;
    };
    // Any new file in a watched folder counts, even one unrelated to the library.
    EXPECT_EQ(changeThenCount([&] { Touch(dir.path + "/unrelated"); }), 1);
    // The folder deleted and made again, then a file in the new folder.
    EXPECT_EQ(changeThenCount([&] { std::filesystem::remove_all(dir.path); }), 1);
    EXPECT_EQ(changeThenCount([&] { std::filesystem::create_directory(dir.path); }), 1);
    EXPECT_EQ(changeThenCount([&] { Touch(dir.path + "/again"); }), 1);
    // A folder that appears while the program runs, then a file in it.
    EXPECT_EQ(changeThenCount([&] { std::filesystem::create_directories(later); }), 1);
    EXPECT_EQ(changeThenCount([&] { Touch(later + "/inside"); }), 1);
    // A change elsewhere is no reason to ask again.
    EXPECT_EQ(changeThenCount([&] { Touch("/tmp/kelvane-elsewhere"); }), 0);
    std::filesystem::remove("/tmp/kelvane-elsewhere");
}

TEST_F(LibraryRetryTest, ALibraryInstalledLaterIsLoadedAndTheWatchEnds) {
    TempDir dir;
    TLinuxSystem os({dir.path}, false);
    // The folder is empty, so this load fails and starts a watch.
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    // Written in place: the loader is asked when the file is created and when it is
    // complete; a half-written file is refused by the loader, the complete one loads.
    CopyProvider(dir.path + "/librsrc32.so");
    clock.Advance(500);
    TModuleHandle h = os.LoadLibrary("RSRC32.DLL");
    ASSERT_NE(h, nullptr);
    // After a successful load the watch is dropped.
    EXPECT_EQ(os.PlacesWatch(), nullptr);
    os.FreeLibrary(h);
}

TEST_F(LibraryRetryTest, ALibraryInAFolderOthersCanWriteIsSkippedUntilItsModeIsMended) {
    TempDir dir;
    CopyProvider(dir.path + "/librsrc32.so");
    // 0775 makes the folder writable by its group, so the library inside is refused.
    ASSERT_EQ(::chmod(dir.path.c_str(), 0775), 0);
    TLinuxSystem os({dir.path}, false);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    clock.Advance(500);
    EXPECT_EQ(os.LoadLibrary("RSRC32.DLL"), nullptr);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // The refusal is written to stderr only once across both loads.
    EXPECT_EQ(told, "kelvane: not loading " + dir.path + "/librsrc32.so: folder " + dir.path +
                        " is writable by its group\n");
    // Mending the mode counts as a change of the folder, so the next load is retried and succeeds.
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0); // seen as a change of the folder
    clock.Advance(500);
    TModuleHandle h = os.LoadLibrary("RSRC32.DLL");
    EXPECT_NE(h, nullptr);
    os.FreeLibrary(h);
}

TEST_F(LibraryRetryTest, TheLoadersCacheReplacedByRenameIsSeenOtherFilesBesideItAreNot) {
    TempDir dir;
    const std::string cache = dir.path + "/ld.so.cache";
    Touch(cache);
    TLibraryPlacesWatch watch({{cache, false}});
    ASSERT_TRUE(watch.Notified());
    const auto start = watch.Generation();
    // Another file in the cache's folder does not change the generation.
    Touch(dir.path + "/hosts");
    clock.Advance(500);
    EXPECT_EQ(watch.Generation(), start);
    Touch(dir.path + "/ld.so.cache~");
    // Replacing the cache by renaming over it does change the generation.
    std::filesystem::rename(dir.path + "/ld.so.cache~", cache);
    clock.Advance(500);
    const auto renamed = watch.Generation();
    EXPECT_NE(renamed, start);
    clock.Advance(500); // everything was read: no further change, no busy loop
    EXPECT_EQ(watch.Generation(), renamed);
}

TEST_F(LibraryRetryTest, WithoutInotifyTheFingerprintServesAndSaysSoOnce) {
    TempDir dir;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // No descriptor left for inotify: as when max_user_instances is reached.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    // Both watches fail to start inotify, yet the expected message appears only once.
    TLibraryPlacesWatch first({{dir.path, true}});
    TLibraryPlacesWatch second({{dir.path, true}});
    ::setrlimit(RLIMIT_NOFILE, &saved);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(first.Notified());
    EXPECT_EQ(told, "kelvane: cannot watch the library folders (inotify: Too many open files); "
                    "checking them on every sample instead\n");

    const auto start = first.Generation();
    // These waits use real time, not the virtual clock, for the fallback check.
    std::this_thread::sleep_for(std::chrono::milliseconds(110));
    EXPECT_EQ(first.Generation(), start);
    Touch(dir.path + "/new");
    std::this_thread::sleep_for(std::chrono::milliseconds(110));
    // A new file in the folder changes the generation through the fallback fingerprint.
    EXPECT_NE(first.Generation(), start);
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
    // The total is (1000 + 24) kB times 1024, which is 1024 * 1024 bytes. The available figure is
    // 400 + 20 = 420 kB.
    EXPECT_EQ(s.TotalPageFile, 1024u * 1024u);
    EXPECT_EQ(s.AvailPageFile, 420u * 1024u);
    write("MemTotal: 1000 kB\nMemAvailable: 100 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
    os.GlobalMemoryStatus(s);
    // The file is read again on each call, so the rewritten 100 kB with no swap shows at once.
    EXPECT_EQ(s.AvailPageFile, 100u * 1024u);
    unlink(path);

    TLinuxSystem missing({}, false, "/nonexistent/meminfo");
    missing.GlobalMemoryStatus(s);
    // A meminfo file that cannot be read gives zero for both figures.
    EXPECT_EQ(s.TotalPageFile, 0u);
    EXPECT_EQ(s.AvailPageFile, 0u);
}

} // namespace
