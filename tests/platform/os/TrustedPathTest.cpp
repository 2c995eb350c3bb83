/*
 * Tests UntrustedLibraryReason, which gives an empty string for a library path it accepts and
 * otherwise a text naming the problem, against real files made under a temporary folder. Layout
 * builds the folder and, for each case, a subfolder and a file with a chosen mode and owner. Each
 * test then asks for the reason on behalf of a given user id and looks for a telling part of it.
 * Tests that give files to other owners or switch users skip unless run as root.
 */
#include "platform/os/TrustedPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvane;

namespace {

constexpr uid_t OtherUser = 1;     // daemon
constexpr uid_t Unprivileged = 65534; // nobody

// Owns a fresh folder made by mkdtemp and removes it, with everything in it, when destroyed. The
// chmod to 0755 lets a process that has dropped to another user reach the files inside.
struct Layout {
    std::string root;
    Layout() {
        char name[] = "/tmp/kelvane-trust-XXXXXX";
        root = mkdtemp(name) ? name : "";
        ::chmod(root.c_str(), 0755);
    }
    ~Layout() { std::filesystem::remove_all(root); }
    // Makes root/name with the given mode and owner. A group id of -1 leaves the group unchanged;
    // chown to another owner fails unless run as root, and the EXPECT reports that failure.
    std::string Dir(const std::string& name, mode_t mode, uid_t owner = ::geteuid()) {
        const std::string path = root + "/" + name;
        std::filesystem::create_directory(path);
        ::chmod(path.c_str(), mode);
        EXPECT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
        return path;
    }
    std::string File(const std::string& dir, mode_t mode, uid_t owner = ::geteuid()) {
        // Every file gets the same name, so each case needs a folder of its own.
        const std::string path = dir + "/librsrc32.so";
        std::ofstream(path) << "x";
        ::chmod(path.c_str(), mode);
        EXPECT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
        return path;
    }
};

TEST(TrustedPathTest, FileAndFoldersMustBeOwnedByRootOrTheUserAndWritableByNoOneElse) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to another owner needs root";
    Layout l;
    // A sticky bit (01777) does not excuse a folder that others can write, while a read-only file
    // (0444) in a 0700 folder is accepted.
    struct Case {
        const char* what;
        mode_t dirMode;
        uid_t dirOwner;
        mode_t fileMode;
        uid_t fileOwner;
        const char* problem; // a part of the reason; empty when trusted
    } cases[] = {
        {"plain", 0755, 0, 0644, 0, ""},
        {"read-only file", 0700, 0, 0444, 0, ""},
        {"group-writable folder", 0775, 0, 0644, 0, "is writable by its group"},
        {"world-writable folder", 0757, 0, 0644, 0, "is writable by others"},
        {"sticky public folder", 01777, 0, 0644, 0, "is writable by others"},
        {"group-writable file", 0755, 0, 0664, 0, "is writable by its group"},
        {"another user's folder", 0755, OtherUser, 0644, 0, "owned by another user (uid 1)"},
        {"another user's file", 0755, 0, 0644, OtherUser, "owned by another user (uid 1)"},
    };
    // n numbers the folders d0, d1 and so on, so no two cases share a file.
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = l.Dir("d" + std::to_string(n++), c.dirMode, c.dirOwner);
        const std::string file = l.File(dir, c.fileMode, c.fileOwner);
        // The user id given is 0, so only root counts as an allowed owner here, and a folder or
        // file owned by uid 1 must be reported.
        const std::string reason = UntrustedLibraryReason(file, 0);
        // The problem text only has to appear somewhere within the reason, not match all of it.
        if (*c.problem)
            EXPECT_NE(reason.find(c.problem), std::string::npos) << c.what << ": " << reason;
        else
            EXPECT_EQ(reason, "") << c.what;
    }
}

// Runs as any user. The current user owns everything, so only mode bits, links and file type
// decide. A link is judged both by the folder holding it and by the folder of its target, so an
// open folder at either end is reported.
TEST(TrustedPathTest, LinksAreJudgedAtBothEndsAndOnlyRegularFilesPass) {
    Layout l;
    const std::string safe = l.Dir("safe", 0755);
    const std::string open = l.Dir("open", 0777);
    // A safe link to a file in a folder anybody can write.
    const std::string target = l.File(open, 0644);
    std::filesystem::create_symlink(target, safe + "/librsrc32.so");
    EXPECT_NE(UntrustedLibraryReason(safe + "/librsrc32.so", ::geteuid()).find("writable by others"),
              std::string::npos);
    // A link in a folder anybody can write, to a safe file.
    const std::string safe2 = l.Dir("safe2", 0755);
    const std::string good = l.File(safe2, 0644);
    EXPECT_EQ(UntrustedLibraryReason(good, ::geteuid()), "");
    const std::string open2 = l.Dir("open2", 0777);
    std::filesystem::create_symlink(good, open2 + "/librsrc32.so");
    EXPECT_NE(UntrustedLibraryReason(open2 + "/librsrc32.so", ::geteuid()).find("writable by others"),
              std::string::npos);
    // Not a regular file, or not there.
    const std::string fifo = safe2 + "/fifo.so";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_NE(UntrustedLibraryReason(fifo, ::geteuid()).find("not a regular file"), std::string::npos);
    // A missing file must give some non-empty reason; its wording is not checked.
    EXPECT_NE(UntrustedLibraryReason(safe2 + "/missing.so", ::geteuid()), "");
}

TEST(TrustedPathTest, AnUnprivilegedUserTrustsItsOwnAndRootsFilesOnly) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "becoming another user needs root";
    Layout l;
    const std::string own = l.Dir("own", 0755, Unprivileged);
    const std::string ownFile = l.File(own, 0644, Unprivileged);
    const std::string system = l.Dir("system", 0755, 0);
    const std::string systemFile = l.File(system, 0644, 0);
    const std::string foreign = l.Dir("foreign", 0755, OtherUser);
    const std::string foreignFile = l.File(foreign, 0644, OtherUser);
    // The user switch happens in a forked child so the test process keeps root. The child's exit
    // code is its count of wrong answers, and 10 marks a failed switch.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setgid comes before setuid because a process that has given up root can no longer change
        // its group.
        if (::setgid(Unprivileged) != 0 || ::setuid(Unprivileged) != 0)
            ::_exit(10);
        int failures = 0;
        failures += UntrustedLibraryReason(ownFile, ::geteuid()) != "";
        failures += UntrustedLibraryReason(systemFile, ::geteuid()) != "";
        // A file owned by uid 1 must be refused, so an empty reason counts as a failure here.
        failures += UntrustedLibraryReason(foreignFile, ::geteuid()) == "";
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
