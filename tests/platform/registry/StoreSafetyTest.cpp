// What the file store refuses to trust, and what it keeps: hostile settings files, files
// that are not regular files, links, folders and files of other users, a lock held for
// ever, and a hand-edited file saved over and over.
//
// The permission cases run as an unprivileged user: when the tests run as the superuser
// they create one (kelvane-test) and switch to it in a child process; otherwise they run
// as the current user, and skip the cases that need a file of another user.
#include "platform/registry/FileRegistryStore.h"

#include "platform/registry/FileRegistryStores.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "platform/registry/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvane {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

constexpr const char* kRoot = "HKEY_CURRENT_USER";
constexpr const char* kKey = "SOFTWARE/Morvath/Kelvane";
const std::string kGood = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n"
                          "\"Left\"=\"5\"\n";

// What a program sees of a store: the Left it restores ("none" for the default) and
// whether saving a new Left succeeds.
std::string Probe(TFileRegistryStore& store) {
    auto left = store.QueryValue(kKey, "Left");
    std::string seen = "read=" + (left ? left->Data.substr(0, left->Data.size() - 1) : "none");
    bool saved = store.Apply(
        {TRegChange{kKey, false, {}, {}}, TRegChange{kKey, true, "Left", TRegValue::String("9")}});
    return seen + (saved ? " save=ok" : " save=refused");
}

struct TOutcome {
    std::string Seen;
    std::string Errors; // standard error
};

// Runs Probe on the store in folder in a child process, as uid/gid when given.
TOutcome ProbeInChild(const std::string& folder, uid_t uid = 0, gid_t gid = 0) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return {"pipe failed", ""};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(3);
        TFileRegistryStore store(folder, kRoot, rsUser);
        store.SetLockTimeout(std::chrono::milliseconds(300));
        std::string seen = Probe(store);
        (void)!::write(out[1], seen.data(), seen.size());
        ::_exit(0);
    }
    ::close(out[1]);
    ::close(err[1]);
    auto drain = [](int fd) {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        return text;
    };
    TOutcome outcome{drain(out[0]), drain(err[0])};
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome.Seen = "child failed with status " + std::to_string(status);
    return outcome;
}

class StoreSafetyTest : public ::testing::Test {
protected:
    std::string File() const { return folder_ + "/HKEY_CURRENT_USER.reg"; }
    void Folder(mode_t mode = 0700) {
        ::mkdir(folder_.c_str(), mode);
        ::chmod(folder_.c_str(), mode);
    }

    TTempDir dir_;
    std::string folder_ = dir_ / "kelvane";
};

// Files another program or a careless hand may leave: all but the unreadable ones keep
// working, and saving changes nothing in them but the saved value.
TEST_F(StoreSafetyTest, HostileFilesKeepWorkingOrAreLeftAlone) {
    const std::string section = "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n";
    const struct {
        const char* title;
        std::string text;
        const char* refusal; // "": the file is used; else defaults, nothing saved, untouched
    } rows[] = {
        {"unescaped backslash of another program",
         "REGEDIT4\n[HKEY_CURRENT_USER\\Other]\n\"LastDir\"=\"C:\\Temp\"\n" + section +
             "\"Left\"=\"5\"\n",
         ""},
        {"key deletion", "REGEDIT4\n[-HKEY_CURRENT_USER\\Gone]\n" + section + "\"Left\"=\"5\"\n",
         ""},
        {"9-digit dword", "REGEDIT4\n" + section + "\"Left\"=\"5\"\n\"n\"=dword:123456789\n", ""},
        {"another root's section",
         "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"m\"=\"1\"\n" + section + "\"Left\"=\"5\"\n",
         ""},
        {"256-byte key level",
         "REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n" + section +
             "\"Left\"=\"5\"\n",
         ""},
        {"upper-case DWORD, CRLF, comments and a continued list",
         "REGEDIT4\r\n; mine\r\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\r\n\"n\"=DWORD:2A\r\n"
         "\"b\"=hex:01,\\\r\n 02\r\n\"Left\" = \"5\"\r\n",
         ""},
        {"binary", std::string("REGEDIT4\n\0\0\0", 12), "is left as it is"},
        {"another format", "[Window]\nLeft=5\n", "is left as it is"},
        {"invalid UTF-8", "REGEDIT4\n" + section + "\"Left\"=\"5\"\n\"x\"=\"\xff\"\n",
         "is left as it is"},
        {"larger than the cap",
         "REGEDIT4\n" + section + "\"Left\"=\"5\"\n" +
             std::string(TFileRegistryStore::MaxFileSize, ';'),
         "larger than 16 MiB"},
    };
    Folder();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        WriteFile(File(), row.text);
        TFileRegistryStore store(folder_, kRoot, rsUser);
        testing::internal::CaptureStderr();
        std::string seen = Probe(store);
        std::string errors = testing::internal::GetCapturedStderr();
        if (!*row.refusal) {
            EXPECT_EQ(seen, "read=5 save=ok");
            std::string expected = row.text;
            std::size_t at = expected.find("\"5\"", expected.find("\"Left\""));
            expected.replace(at, 3, "\"9\"");
            EXPECT_EQ(ReadFile(File()), expected);
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_EQ(seen, "read=none save=refused");
            EXPECT_EQ(ReadFile(File()) == row.text, true);
            // Said once, though the file was read twice.
            EXPECT_NE(errors.find(row.refusal), std::string::npos) << errors;
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        }
    }
}

// Only regular files are read, without blocking and without following a link in the
// file's own name into a device; a link to a regular file is written through.
TEST_F(StoreSafetyTest, OnlyRegularFilesAndLinksToThem) {
    Folder();
    const struct {
        const char* title;
        std::function<void(const std::string&)> make;
        const char* message;
    } rows[] = {
        {"FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); }, "not a regular file"},
        {"link to /dev/zero",
         [](const std::string& f) { (void)!::symlink("/dev/zero", f.c_str()); },
         "not a regular file"},
        {"folder", [](const std::string& f) { ::mkdir(f.c_str(), 0700); }, "not a regular file"},
        {"socket",
         [](const std::string& f) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             f.copy(address.sun_path, sizeof address.sun_path - 1);
             (void)!::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             ::close(fd);
         },
         "not a regular file"},
        {"loop of links",
         [](const std::string& f) {
             (void)!::symlink((f + ".b").c_str(), f.c_str());
             (void)!::symlink(f.c_str(), (f + ".b").c_str());
         },
         "loop"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        std::filesystem::remove_all(folder_);
        Folder();
        row.make(File());
        TOutcome outcome = ProbeInChild(folder_);
        EXPECT_EQ(outcome.Seen, "read=none save=refused");
        EXPECT_NE(outcome.Errors.find(row.message), std::string::npos) << outcome.Errors;
    }

    // A link to a regular file elsewhere (as a dotfile manager makes): read and written
    // through, the link stays a link, the target keeps its mode.
    std::filesystem::remove_all(folder_);
    Folder();
    const std::string dotfiles = dir_ / "dotfiles";
    ::mkdir(dotfiles.c_str(), 0700);
    WriteFile(dotfiles + "/settings.reg", kGood);
    ::chmod((dotfiles + "/settings.reg").c_str(), 0640);
    ASSERT_EQ(::symlink("../dotfiles/settings.reg", File().c_str()), 0);
    EXPECT_EQ(ProbeInChild(folder_).Seen, "read=5 save=ok");
    struct stat st {};
    ASSERT_EQ(::lstat(File().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(dotfiles + "/settings.reg"),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n\"Left\"=\"9\"\n");
    ASSERT_EQ(::stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // The lock file is never followed through a link.
    WriteFile(dir_ / "victim", "untouched");
    ::unlink((File() + ".lock").c_str());
    ASSERT_EQ(::symlink((dir_ / "victim").c_str(), (File() + ".lock").c_str()), 0);
    TOutcome outcome = ProbeInChild(folder_);
    EXPECT_EQ(outcome.Seen, "read=9 save=refused");
    EXPECT_NE(outcome.Errors.find("symbolic link"), std::string::npos) << outcome.Errors;
    EXPECT_EQ(ReadFile(dir_ / "victim"), "untouched");
}

TEST_F(StoreSafetyTest, LockHeldForEverByAStoppedProcessGivesUpTheSave) {
    Folder();
    WriteFile(File(), kGood);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        int fd = ::open((File() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
    ASSERT_TRUE(WIFSTOPPED(status));
    auto start = std::chrono::steady_clock::now();
    TOutcome outcome = ProbeInChild(folder_); // waits 300 ms for the lock
    auto waited = std::chrono::steady_clock::now() - start;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(outcome.Seen, "read=5 save=refused");
    EXPECT_NE(outcome.Errors.find("settings not saved"), std::string::npos) << outcome.Errors;
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ(ReadFile(File()), kGood);
}

// The folder vanishes between start and exit: the save makes it again.
TEST_F(StoreSafetyTest, FolderThatVanishedIsMadeAgainBySaving) {
    Folder();
    WriteFile(File(), kGood);
    TFileRegistryStores files(folder_, dir_ / "system");
    TRegistryBatch batch(files);
    TRegistry registry(batch);
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    EXPECT_EQ(registry.ReadString("Left"), "5");
    std::filesystem::remove_all(folder_);
    registry.WriteString("Top", "3");
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(ReadFile(File()),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\n\"Top\"=\"3\"\n");
}

// The permission cases, as an unprivileged user.
class StorePermissionTest : public StoreSafetyTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            user_ = ::geteuid();
            group_ = ::getegid();
            return;
        }
        for (const char* name : {"kelvane-test", "kelvane-other"}) {
            if (!::getpwnam(name)) {
                std::string command = std::string("useradd --system --no-create-home "
                                                  "--shell /usr/sbin/nologin ") +
                                      name + " >/dev/null 2>&1";
                (void)!std::system(command.c_str());
            }
        }
        // getpwnam reuses one record: take each user's numbers before the next call.
        const passwd* user = ::getpwnam("kelvane-test");
        if (user) {
            user_ = user->pw_uid;
            group_ = user->pw_gid;
        }
        const passwd* other = ::getpwnam("kelvane-other");
        if (other)
            other_ = other->pw_uid;
        if (!user || !other)
            GTEST_SKIP() << "useradd could not create the unprivileged test users";
        // The user must reach the folders below the test's own folder.
        ::chmod(dir_.Path().c_str(), 0711);
    }
    bool CanMakeOthersFiles() const { return ::geteuid() == 0; }
    void Own(const std::string& path, uid_t uid) { (void)!::lchown(path.c_str(), uid, group_); }
    TOutcome ProbeAsUser() { return ProbeInChild(folder_, ::geteuid() == 0 ? user_ : 0, group_); }

    uid_t user_ = 0;
    gid_t group_ = 0;
    uid_t other_ = 0;
};

TEST_F(StorePermissionTest, FoldersAndFilesOfOthersAreRefusedWithAReason) {
    const struct {
        const char* title;
        mode_t folderMode;
        char folderOwner; // 'u': the user, 'o': another user, 'r': the administrator
        mode_t fileMode;
        bool fileOfOther;
        const char* seen;
        const char* message; // "" for none
    } rows[] = {
        {"private folder", 0700, 'u', 0600, false, "read=5 save=ok", ""},
        {"folder writable by the group", 0770, 'u', 0600, false, "read=none save=refused",
         "may be written by other users"},
        {"folder writable by all", 0777, 'u', 0600, false, "read=none save=refused",
         "may be written by other users"},
        {"sticky shared folder, own file", 01777, 'r', 0600, false, "read=5 save=ok", ""},
        {"sticky shared folder, another user's file", 01777, 'r', 0666, true,
         "read=none save=refused", "belongs to another user"},
        {"folder of another user", 0755, 'o', 0644, true, "read=none save=refused",
         "belongs to another user"},
        {"sticky folder of another user", 01777, 'o', 0600, false, "read=none save=refused",
         "belongs to another user"},
        {"read-only file", 0700, 'u', 0400, false, "read=5 save=refused", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        if ((row.folderOwner != 'u' || row.fileOfOther) && !CanMakeOthersFiles()) {
            std::printf("skipped \"%s\": making another user's files needs the superuser\n",
                        row.title);
            continue;
        }
        std::filesystem::remove_all(folder_);
        Folder(row.folderMode);
        WriteFile(File(), kGood);
        ::chmod(File().c_str(), row.fileMode);
        Own(folder_, row.folderOwner == 'u' ? user_ : row.folderOwner == 'o' ? other_ : 0);
        Own(File(), row.fileOfOther ? other_ : user_);
        TOutcome outcome = ProbeAsUser();
        EXPECT_EQ(outcome.Seen, row.seen);
        if (*row.message) {
            EXPECT_NE(outcome.Errors.find(row.message), std::string::npos) << outcome.Errors;
        } else {
            EXPECT_EQ(outcome.Errors, "");
        }
        if (std::string(row.seen).find("refused") != std::string::npos) {
            EXPECT_EQ(ReadFile(File()), kGood);
        }
    }
}

// A hand-edited file with comments, CRLF and other programs' keys (some unreadable to
// this store) survives a hundred saves of new positions with every other byte unchanged.
TEST_F(StoreSafetyTest, HandEditedFileSurvivesAHundredSaves) {
    const std::string head =
        "REGEDIT4\r\n; my settings\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n"
        "\"LastDir\"=\"C:\\Temp\"\r\n\"Count\" = DWORD:2A\r\n"
        "\"Blob\"=hex:01,\\\r\n  02\r\n[-HKEY_CURRENT_USER\\Gone]\r\n"
        "[HKEY_LOCAL_MACHINE\\X]\r\n\"x\"=dword:123456789\r\n\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]\r\n; window\r\n";
    const std::string tail = "\r\n[HKEY_CURRENT_USER\\After]\r\n\"kept\"=\"yes\" ; note\r\n";
    auto text = [&](int left, int top) {
        return head + "\"Left\" = \"" + std::to_string(left) + "\"\r\n\"Top\"=\"" +
               std::to_string(top) + "\"\r\n" + tail;
    };
    Folder();
    WriteFile(File(), text(1, 2));
    TFileRegistryStores files(folder_, dir_ / "system");
    for (int save = 0; save < 100; ++save) {
        TRegistryBatch batch(files);
        TRegistry registry(batch);
        ASSERT_TRUE(registry.OpenKey(kKey, true));
        registry.WriteString("Left", std::to_string(-save));
        registry.WriteString("Top", std::to_string(save * 7));
        ASSERT_TRUE(batch.Commit());
        ASSERT_EQ(ReadFile(File()), text(-save, save * 7)) << "save " << save;
    }
}

} // namespace
} // namespace kelvane
