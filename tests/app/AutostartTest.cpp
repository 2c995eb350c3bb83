/*
 * Tests the login autostart entry: where its path comes from, what SetAutostart writes and
 * removes, how AutostartEnabled reads an existing entry, how failures are reported, and how
 * QuoteExecArgument escapes a path for the Exec line. Each test runs with a fresh temporary folder
 * as the configuration home.
 */
#include "app/Autostart.h"
#include "app/AppId.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane {
namespace {

// Points $XDG_CONFIG_HOME at a fresh folder for one test and puts the old value back.
class AutostartTest : public ::testing::Test {
protected:
    // Saves the old value before overwriting it, so the destructor can restore it or unset it.
    AutostartTest() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            old_ = old, hadOld_ = true;
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    }
    ~AutostartTest() override {
        if (hadOld_)
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    std::string Entry() const { return dir_ / "config/autostart/" + AppId + ".desktop"; }
    std::string ReadEntry() const {
        std::string text;
        struct stat info {};
        // Reads at most 1 MiB and expects the read to return 0.
        EXPECT_EQ(ReadRegularFile(Entry(), text, 1 << 20, info), 0);
        return text;
    }
    void WriteEntry(const std::string& text) {
        ASSERT_TRUE(MakeFolders(dir_ / "config/autostart", 0700));
        std::ofstream(Entry()) << text;
    }

    test::TTempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(AutostartTest, OnWritesAnEntryThatStartsThisProgramAndOffRemovesIt) {
    EXPECT_EQ(AutostartEntryPath(), Entry());
    EXPECT_FALSE(AutostartEnabled());

    // A success leaves the error text as it was, so this marker must survive.
    std::string error = "untouched";
    ASSERT_TRUE(SetAutostart(true, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(AutostartEnabled());
    std::string text = ReadEntry();
    char self[4096] = {};
    // readlink writes no terminating zero. The zeroed buffer and the size less one keep the path
    // terminated.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_NE(text.find("Exec=" + QuoteExecArgument(self) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("Icon=") + AppId + "\n"), std::string::npos);
    // rfind from position 0 checks that the file begins with these two lines.
    EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a created configuration folder is private";

    // Switching on twice keeps one entry; switching off twice is not an error.
    EXPECT_TRUE(SetAutostart(true, nullptr));
    ASSERT_TRUE(SetAutostart(false, &error));
    EXPECT_FALSE(AutostartEnabled());
    // A nonzero access result means the entry file no longer exists.
    EXPECT_NE(::access(Entry().c_str(), F_OK), 0);
    EXPECT_TRUE(SetAutostart(false, &error));
}

TEST_F(AutostartTest, AnEntrySwitchedOffInsideTheFileCountsAsOff) {
    // Hidden=true, with or without spaces around the equals sign, and
    // X-GNOME-Autostart-enabled=false each switch an entry off. Hidden=false leaves it on.
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=kelvane\n", true},
        {"[Desktop Entry]\nExec=kelvane\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=kelvane\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=kelvane\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=kelvane\nHidden=false\n", true},
        // Keys of another group do not switch the entry.
        {"[Desktop Entry]\nExec=kelvane\n[Desktop Action x]\nHidden=true\n", true},
    };
    for (const auto& c : cases) {
        WriteEntry(c.text);
        EXPECT_EQ(AutostartEnabled(), c.enabled) << c.text;
    }
}

TEST_F(AutostartTest, AFolderThatCannotBeMadeFailsWithAClearErrorAndNoEntry) {
    // A file where the configuration folder should be stops even the superuser.
    std::ofstream(dir_ / "config") << "not a folder";
    std::string error;
    EXPECT_FALSE(SetAutostart(true, &error));
    EXPECT_NE(error.find("cannot create the folder " + dir_ / "config/autostart"),
              std::string::npos)
        << error;
    EXPECT_FALSE(AutostartEnabled());
    // Nothing to remove: switching off still succeeds.
    EXPECT_TRUE(SetAutostart(false, &error));
}

TEST_F(AutostartTest, AReadOnlyFolderFailsAndKeepsTheEntryAsItWas) {
    // Skipped for the superuser, who could write into the read-only folder anyway.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind the superuser";
    WriteEntry("[Desktop Entry]\nExec=old\n");
    // Mode 0555 keeps the folder readable but stops both writing a new entry and removing the old
    // one.
    ASSERT_EQ(::chmod((dir_ / "config/autostart").c_str(), 0555), 0);
    std::string error;
    EXPECT_FALSE(SetAutostart(true, &error));
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
    EXPECT_FALSE(SetAutostart(false, &error));
    EXPECT_NE(error.find("cannot remove"), std::string::npos) << error;
    EXPECT_EQ(ReadEntry(), "[Desktop Entry]\nExec=old\n");
}

TEST_F(AutostartTest, ARelativeConfigHomeIsIgnoredForHomeDotConfig) {
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);
    const char* home = std::getenv("HOME");
    std::string oldHome = home ? home : "";
    ::setenv("HOME", dir_.Path().c_str(), 1);
    EXPECT_EQ(AutostartEntryPath(), dir_ / ".config/autostart/" + AppId + ".desktop");
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST(QuoteExecArgument, QuotesReservedCharactersAndEscapesForTheFile) {
    // A space, $, a double quote or a backslash makes the argument quoted, and the last three also
    // get a backslash. The file's own escaping then doubles every backslash, so $ is written after
    // two backslashes and a backslash is written as four. A % is doubled without quoting, and an
    // empty argument becomes a pair of quotes.
    const struct {
        const char* argument;
        const char* written;
    } cases[] = {
        {"/usr/bin/kelvane", "/usr/bin/kelvane"},
        {"/home/a b/kelvane", "\"/home/a b/kelvane\""},
        {"/opt/$x/k", "\"/opt/\\\\$x/k\""},
        {"/opt/q\"t/k", "\"/opt/q\\\\\"t/k\""},
        {"/opt/back\\slash", "\"/opt/back\\\\\\\\slash\""},
        {"/opt/100%/k", "/opt/100%%/k"},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteExecArgument(c.argument), c.written) << c.argument;
}

} // namespace
} // namespace kelvane
