// The file store: where and how it writes, merging writers, killed writers, a full disk,
// corrupt files and folders this process may not write.
#include "platform/registry/FileRegistryStore.h"

#include "platform/registry/FileRegistryStores.h"
#include "platform/registry/RegFile.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvane {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

constexpr const char* kRoot = "HKEY_CURRENT_USER";
// The key path keeps its forward slashes; in the file it follows the root name after a backslash.
constexpr const char* kKelvaneKey = "SOFTWARE/Morvath/Kelvane";

// Permission bits including setuid, setgid and sticky, or 0 when stat fails, so a missing path
// never matches an expected mode.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sorted entry names of the folder. A folder that cannot be opened gives an empty list, because
// the error_code overload ends the iteration instead of throwing.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The exit status of a child process: its exit code, or 128 + the signal that ended it.
int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Each test gets a temporary folder and a user store for HKEY_CURRENT_USER in config/kelvane under
// it. That folder does not exist until the store first writes.
class FileRegistryStoreTest : public ::testing::Test {
protected:
    // The file the store should write: the root name with .reg appended, inside the store folder.
    std::string File() const { return folder_ + "/HKEY_CURRENT_USER.reg"; }
    // Reads the file back with the project's own parser, so checks see what a fresh reader would
    // see.
    TRegTree Parsed() const {
        TRegDocument document(kRoot);
        std::string reason;
        EXPECT_TRUE(document.Parse(ReadFile(File()), reason)) << reason;
        return document.Tree();
    }
    std::optional<TRegValue> Value(const std::string& name) {
        return store_.QueryValue(kKelvaneKey, name);
    }

    TTempDir dir_;
    // folder_ must be declared after dir_ and before store_, because members are initialised in
    // declaration order.
    std::string folder_ = dir_ / "config/kelvane";
    TFileRegistryStore store_{folder_, kRoot, rsUser};
};

TEST_F(FileRegistryStoreTest, FirstWriteCreatesPrivateFolderAndFile) {
    EXPECT_TRUE(store_.OpenKey("", raRead)); // the root key exists before any file does
    EXPECT_FALSE(std::filesystem::exists(folder_));
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("192")));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Top", TRegValue::String("-7")));
    EXPECT_EQ(store_.FileName(), File());
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n"
                                "\"Left\"=\"192\"\n"
                                "\"Top\"=\"-7\"\n");
    // The missing parent is made 0700 along with the store folder, and the file is 0600, so a user
    // store is readable only by its owner.
    EXPECT_EQ(ModeOf(dir_ / "config"), 0700u);
    EXPECT_EQ(ModeOf(folder_), 0700u);
    EXPECT_EQ(ModeOf(File()), 0600u);
    // Only the data file and its lock file are left; no temporary file stays behind.
    EXPECT_EQ(FolderEntries(folder_),
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
    // Value names match without regard to case, so "left" finds "Left".
    EXPECT_EQ(Value("left"), TRegValue::String("192"));
}

// The user folder holds HKEY_CURRENT_USER, and the system folder holds HKEY_LOCAL_MACHINE and
// HKEY_CLASSES_ROOT with modes 0755 and 0644, against 0600 for the user file. A root handle the
// stores do not know gives no store.
TEST_F(FileRegistryStoreTest, EachRootHasItsFileAndMachineFilesAreReadableByAll) {
    TFileRegistryStores stores(dir_ / "user", dir_ / "system");
    EXPECT_EQ(stores.Store(static_cast<HKEY>(7)), nullptr);
    ASSERT_TRUE(stores.Store(HKEY_CURRENT_USER)->CreateKey("U"));
    ASSERT_TRUE(stores.Store(HKEY_LOCAL_MACHINE)->CreateKey("M"));
    ASSERT_TRUE(stores.Store(HKEY_CLASSES_ROOT)->CreateKey("C"));
    EXPECT_EQ(ReadFile(dir_ / "user/HKEY_CURRENT_USER.reg"),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\U]\n");
    EXPECT_EQ(ReadFile(dir_ / "system/HKEY_LOCAL_MACHINE.reg"),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\M]\n");
    EXPECT_EQ(ReadFile(dir_ / "system/HKEY_CLASSES_ROOT.reg"),
              "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\C]\n");
    EXPECT_EQ(ModeOf(dir_ / "system"), 0755u);
    EXPECT_EQ(ModeOf(dir_ / "system/HKEY_LOCAL_MACHINE.reg"), 0644u);
    EXPECT_EQ(ModeOf(dir_ / "user/HKEY_CURRENT_USER.reg"), 0600u);
}

// Takes the XDG config variable and the home directory. An unset, empty or relative XDG value
// falls back to home/.config. With no usable XDG value and no absolute home, the result is empty.
TEST(UserRegistryFolderTest, FollowsTheXdgRules) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Row rows[] = {
        {"/x/conf", "/home/u", "/x/conf/kelvane"},
        {nullptr, "/home/u", "/home/u/.config/kelvane"},
        {"", "/home/u", "/home/u/.config/kelvane"},
        {"relative/conf", "/home/u", "/home/u/.config/kelvane"},
        {nullptr, nullptr, ""},
        {"", "relative", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UserRegistryFolder(row.xdg, row.home), row.folder)
            << (row.xdg ? row.xdg : "(unset)") << ", " << (row.home ? row.home : "(unset)");
}

// A byte order mark, CRLF line ends, a comment and a missing final newline all survive. The new
// value is written after a CRLF that ends the old last line, and it ends with CRLF itself.
TEST_F(FileRegistryStoreTest, HandEditedFileKeepsEveryByteButTheChangedLine) {
    ::mkdir((dir_ / "config").c_str(), 0700);
    ::mkdir(folder_.c_str(), 0700);
    const std::string text = "\xEF\xBB\xBFREGEDIT4\r\n\r\n; kept by hand\r\n"
                             "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\r\n\"Left\"=\"5\"";
    // The file exists before the store's first read, so that read loads this text.
    WriteFile(File(), text);
    EXPECT_EQ(Value("Left"), TRegValue::String("5"));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Top", TRegValue::String("6")));
    EXPECT_EQ(ReadFile(File()), text + "\r\n\"Top\"=\"6\"\r\n");
}

// A write that leaves the content unchanged keeps the file's inode, so the file was not replaced.
// "V" names the same value as "v" with the same data, and the root key already exists.
TEST_F(FileRegistryStoreTest, UnchangedContentIsNotRewritten) {
    ASSERT_TRUE(store_.SetValue("", "v", TRegValue::String("1")));
    struct stat before {};
    ::stat(File().c_str(), &before);
    EXPECT_TRUE(store_.SetValue("", "V", TRegValue::String("1")));
    EXPECT_TRUE(store_.CreateKey(""));
    struct stat after {};
    ::stat(File().c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// Two stores share one folder. Each write starts from the file as it is on disk, so neither
// store's earlier view drops the other's values or an outside edit.
TEST_F(FileRegistryStoreTest, WritesMergeIntoTheCurrentFile) {
    TFileRegistryStore other(folder_, kRoot, rsUser);
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    ASSERT_TRUE(other.OpenKey(kKelvaneKey, raReadWrite));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("1")));
    ASSERT_TRUE(other.SetValue(kKelvaneKey, "Top", TRegValue::String("2")));
    // Someone else replaces the file meanwhile; their value stays too.
    std::string text = ReadFile(File());
    // The outside edit adds a key that neither store has seen.
    WriteFile(File(), text + "[HKEY_CURRENT_USER\\Elsewhere]\n\"x\"=\"3\"\n");
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("4")));
    EXPECT_EQ(Value("Left"), TRegValue::String("4"));
    EXPECT_EQ(Value("Top"), TRegValue::String("2"));
    EXPECT_EQ(store_.QueryValue("Elsewhere", "x"), TRegValue::String("3"));
    // A key missing from the current file is not brought back by a write to it.
    WriteFile(File(), "REGEDIT4\n");
    // Once the key is gone from the file, writing to it fails and the file stays byte for byte as
    // it was.
    EXPECT_FALSE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("5")));
    EXPECT_EQ(ReadFile(File()), "REGEDIT4\n");
}

// Two forked processes each write 150 values of their own. Afterwards all 300 must be in the file,
// so no writer's save may drop a value another writer saved in between.
TEST_F(FileRegistryStoreTest, ConcurrentProcessesLoseNoValue) {
    constexpr int kWriters = 2;
    constexpr int kValuesEach = 150;
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each writer goes through TRegistry and its own stores, as a second copy of
            // the program would.
            TFileRegistryStores stores(folder_, dir_ / "system");
            int failures = 0;
            for (int i = 0; i < kValuesEach; ++i) {
                // A fresh TRegistry for each value makes every write open the key anew.
                TRegistry reg(stores);
                try {
                    if (!reg.OpenKey(kKelvaneKey, true))
                        ++failures;
                    reg.WriteString("W" + std::to_string(w) + "-" + std::to_string(i),
                                    std::to_string(i));
                } catch (const ERegistryException&) {
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children)
        EXPECT_EQ(Wait(pid), 0);
    // The size check rules out stray values, and the loop rules out missing or wrong ones.
    TRegTree tree = Parsed();
    TRegTree::TKeyId key = tree.FindKey(kKelvaneKey);
    ASSERT_NE(key, TRegTree::NoKey);
    EXPECT_EQ(tree.Values(key).size(), static_cast<std::size_t>(kWriters * kValuesEach));
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValuesEach; ++i) {
            const TRegValue* v =
                tree.FindValue(key, "W" + std::to_string(w) + "-" + std::to_string(i));
            ASSERT_NE(v, nullptr) << w << "-" << i;
            EXPECT_EQ(*v, TRegValue::String(std::to_string(i)));
        }
}

// The writer is killed at random moments while it saves, again and again: the file is
// always complete and holds the last value written or the one before it.
TEST_F(FileRegistryStoreTest, KilledWriterLeavesTheOldOrTheNewFile) {
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    // A large value makes each save take long enough to be cut in the middle.
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Filler", {REG_BINARY, std::string(16 * 1024, 'f')}));
    // One save is timed so that the kill delays scale to the speed of this machine.
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Counter", TRegValue::Dword(0)));
    // Kills land within the next three saves or so, whatever the speed of this build.
    auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // Delays run from 0 to three save times. The fixed seed repeats the same delays on every run.
    std::uniform_int_distribution<long> delay(0, 3 * saveTime.count());
    std::mt19937 random(12345);
    // committed is the counter value known to be on disk. Each new writer starts above it, so the
    // counter only grows from round to round.
    std::uint32_t committed = 0;
    int cutMidSave = 0; // rounds that left a temporary file behind
    for (int round = 0; round < 40; ++round) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(report[0]);
            TFileRegistryStore store(folder_, kRoot, rsUser);
            // The child writes forever and reports each number only after SetValue returns true;
            // it ends only when killed.
            for (std::uint32_t n = committed + 1;; ++n)
                if (store.SetValue(kKelvaneKey, "Counter", TRegValue::Dword(n)))
                    (void)!::write(report[1], &n, sizeof n); // n is on the disk
        }
        ::close(report[1]);
        // Once the writer has saved, it is killed at a random point of a later save.
        pollfd saved{report[0], POLLIN, 0};
        // Waits up to 30 seconds for the first report before the random delay starts.
        bool wrote = ::poll(&saved, 1, 30000) == 1;
        if (wrote)
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        EXPECT_EQ(Wait(pid), 128 + SIGKILL);
        // last becomes the last number read from the pipe, which is the highest reported because
        // the numbers rise, or committed if nothing was reported.
        std::uint32_t n = 0, last = committed;
        while (::read(report[0], &n, sizeof n) == sizeof n)
            last = n;
        ::close(report[0]);
        ASSERT_TRUE(wrote) << "the writer saved nothing in round " << round;
        // More than two entries means a temporary file was left behind, so the kill came during a
        // save.
        cutMidSave += FolderEntries(folder_).size() > 2;

        TRegTree tree = Parsed();
        const TRegValue* counter = tree.FindValue(tree.FindKey(kKelvaneKey), "Counter");
        const TRegValue* filler = tree.FindValue(tree.FindKey(kKelvaneKey), "Filler");
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(filler, nullptr);
        EXPECT_EQ(filler->Data.size(), 16u * 1024u);
        // The killed writer may have renamed its file in place but not yet reported it.
        bool oldOrNew =
            *counter == TRegValue::Dword(last) || *counter == TRegValue::Dword(last + 1);
        ASSERT_TRUE(oldOrNew) << "round " << round << ", last reported " << last;
        // For example, if the reports ended at 17 and the file holds 18, then 18 is committed and
        // the next writer starts at 19.
        committed = *counter == TRegValue::Dword(last) ? last : last + 1;
    }
    // Most kills landed inside a save, which is what this test is about.
    EXPECT_GT(cutMidSave, 0);
    // The next writer clears what the killed ones left half done.
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Done", TRegValue::String("yes")));
    EXPECT_EQ(FolderEntries(folder_),
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

// A file size limit makes writing the temporary file fail as a full disk would.
TEST_F(FileRegistryStoreTest, FailedWriteKeepsTheOriginalFile) {
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("192")));
    std::string before = ReadFile(File());
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, going past this 4096-byte limit makes the write return an error
        // instead of killing the child.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TFileRegistryStores stores(folder_, dir_ / "system");
        TRegistry reg(stores);
        // Exit code 2 marks a key that could not be opened, and code 1 a write that succeeded when
        // it should have failed.
        if (!reg.OpenKey(kKelvaneKey, false))
            ::_exit(2);
        try {
            reg.WriteString("Big", std::string(64 * 1024, 'b'));
        } catch (const ERegistryException&) {
            ::_exit(0); // the write reported its failure
        }
        ::_exit(1);
    }
    EXPECT_EQ(Wait(pid), 0);
    // The old file is unchanged and no temporary file is left in the folder.
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(FolderEntries(folder_),
              (std::vector<std::string>{"HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
}

// A file that cannot be read as text is left where it is and never written over,
// whether or not it is read-only; a merely malformed line is no reason to give up a file.
TEST_F(FileRegistryStoreTest, UnreadableFileIsNeverWrittenOverAndMalformedLinesAreKept) {
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    for (mode_t mode : {0600, 0400}) {
        SCOPED_TRACE(mode);
        // The explicit length keeps the NUL byte and what follows it, which a C string would cut
        // off at the NUL.
        const std::string binary = std::string("REGEDIT4\n\0\x01\x02garbage", 17);
        WriteFile(File(), binary);
        ::chmod(File().c_str(), mode);
        // Fresh stores and a fresh TRegistry read the file as a new run of the program would.
        TFileRegistryStores stores(folder_, dir_ / "system");
        TRegistry reg(stores);
        EXPECT_FALSE(reg.OpenKey(kKelvaneKey, false)); // the defaults apply
        // The fixture's store, which read the file before it was replaced, must also refuse to
        // write over it.
        EXPECT_FALSE(store_.SetValue("", "Left", TRegValue::String("11")));
        EXPECT_FALSE(store_.CreateKey("New"));
        EXPECT_EQ(ReadFile(File()), binary);
        EXPECT_EQ(ModeOf(File()), mode);
        EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"HKEY_CURRENT_USER.reg",
                                                                    "HKEY_CURRENT_USER.reg.lock"}));
        ::chmod(File().c_str(), 0600);
    }
    const std::string malformed =
        "REGEDIT4\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n\"Left\"=\"19\n\"Top\"=\"7\"\n";
    // The unterminated "Left" string makes only that line malformed. It is skipped when reading,
    // the next line still parses, and the write appends a new Left line after the whole text.
    WriteFile(File(), malformed);
    EXPECT_EQ(Value("Left"), std::nullopt);
    EXPECT_EQ(Value("Top"), TRegValue::String("7"));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("10")));
    EXPECT_EQ(Value("Left"), TRegValue::String("10"));
    EXPECT_EQ(ReadFile(File()), malformed + "\"Left\"=\"10\"\n");
}

// A folder under a plain file cannot be made. Reads still see the root key, while read-write
// opens, key creation and writes fail. An empty folder path behaves the same way.
TEST_F(FileRegistryStoreTest, FolderThatCannotBeCreatedRefusesWritesButReads) {
    WriteFile(dir_ / "plain-file", "");
    TFileRegistryStore store(dir_ / "plain-file/kelvane", kRoot, rsUser);
    EXPECT_TRUE(store.OpenKey("", raRead));
    EXPECT_FALSE(store.OpenKey("", raReadWrite));
    EXPECT_FALSE(store.CreateKey("K"));
    EXPECT_FALSE(store.SetValue("", "v", TRegValue::String("x")));
    TFileRegistryStore nowhere("", kRoot, rsUser);
    EXPECT_TRUE(nowhere.OpenKey("", raRead));
    EXPECT_FALSE(nowhere.OpenKey("", raReadWrite));
    EXPECT_FALSE(nowhere.SetValue("", "v", TRegValue::String("x")));
}

TEST_F(FileRegistryStoreTest, ReadOnlyFolderOrFileRefusesFullAccess) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind the superuser";
    ASSERT_TRUE(store_.CreateKey(kKelvaneKey));
    ASSERT_TRUE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("1")));
    std::string before = ReadFile(File());
    struct Row {
        const char* what;
        std::string path;
        mode_t mode;
        mode_t restore;
    };
    // A 0555 folder and a 0444 file each refuse read-write opens and writes but still allow
    // reading. Each row restores the mode so the next row starts from a writable state.
    const Row rows[] = {{"folder", folder_, 0555, 0700}, {"file", File(), 0444, 0600}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(::chmod(row.path.c_str(), row.mode), 0);
        EXPECT_FALSE(store_.OpenKey(kKelvaneKey, raReadWrite));
        EXPECT_TRUE(store_.OpenKey(kKelvaneKey, raRead));
        EXPECT_FALSE(store_.CreateKey("New"));
        EXPECT_FALSE(store_.SetValue(kKelvaneKey, "Left", TRegValue::String("2")));
        EXPECT_EQ(Value("Left"), TRegValue::String("1"));
        EXPECT_EQ(ReadFile(File()), before);
        ASSERT_EQ(::chmod(row.path.c_str(), row.restore), 0);
    }
}

} // namespace
} // namespace kelvane
