/*
 * Runs TIniOut against the file-backed registry stores in a fresh temporary folder. One form
 * restores Left from its entry's default, changes it and saves. The user store's file is then read
 * as text to find the key section and the quoted string values, and a second form restores the
 * saved -8. The default stores are swapped in for the test and put back before the folder is
 * removed.
 */
#include "persist/IniOut.h"

#include "TestClasses.h"

#include "platform/registry/FileRegistryStores.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvane {
namespace {

using test::TTestForm;

const std::string kLeftEntry = "Form1;Left;10;SOFTWARE/Morvath/Kelvane;Left;1;0";
const std::string kTopEntry = "Form1;Top;10;SOFTWARE/Morvath/Kelvane;Top;1;0";

// The store the program uses: a file in the registry's export format in the user's
// configuration folder.
TEST(IniOutFileTest, PositionIsKeptInTheUsersRegistryFile) {
    char pattern[] = "/tmp/kelvane-iniout-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern then holds the created folder's path.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    TFileRegistryStores files(UserRegistryFolder(dir.c_str(), nullptr), dir + "/system");
    IRegistryStores* previous = SetDefaultRegistryStores(&files);
    {
        TTestForm form;
        form.IniOut1->Items()->Add(kLeftEntry);
        form.IniOut1->Items()->Add(kTopEntry);
        form.IniOut1->LoadProperties();
        EXPECT_EQ(form.Left(), 10);
        form.SetLeft(-8);
        form.IniOut1->SaveProperties();
    }
    const std::string file = files.Store(HKEY_CURRENT_USER)->FileName();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[HKEY_CURRENT_USER\\SOFTWARE/Morvath/Kelvane]"), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("\"Left\"=\"-8\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"Top\"=\"10\""), std::string::npos) << text.str();
    {
        TTestForm form;
        form.IniOut1->Items()->Add(kLeftEntry);
        form.IniOut1->LoadProperties();
        EXPECT_EQ(form.Left(), -8);
    }
    SetDefaultRegistryStores(previous);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kelvane
