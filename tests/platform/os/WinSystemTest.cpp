// The Windows system operations: the project's RSRC32.DLL found beside the program,
// never in the working directory; names with paths refused; the memory figures.
#include "platform/os/SystemFactory.h"
#include "platform/win32/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// Full path of the running executable: a null module handle names the program's own file, and n is
// the count of characters written into the buffer.
std::wstring ProgramPath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, n);
}

TEST(WinSystemTest, ProviderBesideTheProgramIsLoadedWithItsDecoratedEntry) {
    auto os = MakeSystemOperations();
    // A bare name is looked up in the program's own folder.
    TModuleHandle module = os->LoadLibrary("RSRC32.DLL");
    ASSERT_NE(module, nullptr);
    // The entry is found by its decorated stdcall name: an underscore prefix, and @4 for its
    // single 32-bit argument.
    auto entry = reinterpret_cast<TFreeResourcesEntry>(os->GetProcAddress(module, "_MyGetFreeSystemResources32@4"));
    ASSERT_NE(entry, nullptr);
    for (std::int32_t kind : {0, 1, 2}) {
        const std::int32_t percent = entry(kind);
        EXPECT_GE(percent, 0) << kind;
        EXPECT_LE(percent, 100) << kind;
    }
    // System is the lower of GDI and User.
    EXPECT_EQ(entry(0), std::min(entry(1), entry(2)));
    // A kind code outside 0 to 2 gives 0 from this provider.
    EXPECT_EQ(entry(7), 0);
    EXPECT_EQ(os->GetProcAddress(module, "_NoSuchEntry@4"), nullptr);
    os->FreeLibrary(module);
}

// The working directory becomes a folder that holds a copy of the provider under a name found
// nowhere else. Any load of that name that succeeds would therefore show that the working
// directory was searched.
TEST(WinSystemTest, LibrariesComeNeitherFromPathsNorFromTheWorkingDirectory) {
    auto os = MakeSystemOperations();
    // A copy of the provider under another name in a folder made the working directory.
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"kelvane-cwd-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    std::wstring program = ProgramPath();
    // The provider path is the program's folder, up to and including the last slash or backslash,
    // followed by RSRC32.DLL.
    const std::wstring provider = program.substr(0, program.find_last_of(L"\\/") + 1) + L"RSRC32.DLL";
    const std::wstring copy = folder + L"\\CWDONLY.DLL";
    ASSERT_TRUE(CopyFileW(provider.c_str(), copy.c_str(), FALSE));
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));

    // The bare name must not be found, because the working directory is never searched. The
    // relative and absolute forms that follow are refused because names with paths are not
    // accepted.
    EXPECT_EQ(os->LoadLibrary("CWDONLY.DLL"), nullptr);
    EXPECT_EQ(os->LoadLibrary(".\\CWDONLY.DLL"), nullptr);
    EXPECT_EQ(os->LoadLibrary(std::string(copy.begin(), copy.end())), nullptr);
    EXPECT_EQ(os->LoadLibrary("NOSUCHLIB.DLL"), nullptr);
    EXPECT_EQ(os->LoadLibrary(""), nullptr);
    EXPECT_EQ(os->GetProcAddress(nullptr, "_MyGetFreeSystemResources32@4"), nullptr);

    // The old working directory is restored first, because Windows will not remove a folder that
    // is still a process's current directory.
    SetCurrentDirectoryW(previous);
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Only the page-file figures are checked: both must be nonzero, and the available figure can never
// exceed the total.
TEST(WinSystemTest, MemoryFiguresAreTheCommitLimitAndWhatIsLeft) {
    auto os = MakeSystemOperations();
    TMemoryStatus status;
    os->GlobalMemoryStatus(status);
    EXPECT_GT(status.TotalPageFile, 0u);
    EXPECT_GT(status.AvailPageFile, 0u);
    EXPECT_LE(status.AvailPageFile, status.TotalPageFile);
}

} // namespace
} // namespace kelvane
