// A second program for the stress runs (scripts/stress): saves a window position through
// the persistence component into the user's settings file, as the program does at exit.
//
//   kelvane_store_writer <config folder> <first position> <saves> <writer name>
//
// Save i (from 0) stores Left = Top = first position + i and the writer's own value
// "Writer<name>" = i, all in one SaveProperties. <saves> 0 saves until killed. Exits 1
// when a save did not reach the file.
#include "../persist/TestClasses.h"

#include "platform/registry/FileRegistryStores.h"
#include "platform/registry/RegFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace kelvane;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <config folder> <first position> <saves> <writer name>\n",
                     argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/kelvane";
    const long first = std::atol(argv[2]);
    const long saves = std::atol(argv[3]);
    const std::string name = argv[4];
    TFileRegistryStores files(folder, folder + "/system");
    SetDefaultRegistryStores(&files);
    const std::string key = "SOFTWARE/Morvath/Kelvane";

    test::TTestForm form;
    form.IniOut1->Items()->Add("Form1;Left;10;" + key + ";Left;1;0");
    form.IniOut1->Items()->Add("Form1;Top;10;" + key + ";Top;1;0");
    form.IniOut1->Items()->Add("Label1;Caption;;" + key + ";Writer" + name + ";1;0");
    for (long i = 0; saves == 0 || i < saves; ++i) {
        const int position = static_cast<int>(first + i);
        form.SetLeft(position);
        form.SetTop(position);
        form.Label1->SetCaption(std::to_string(i));
        form.IniOut1->SaveProperties();
    }
    // The last save must be in the file: this writer's own value reads back.
    TRegDocument document("HKEY_CURRENT_USER");
    std::string reason;
    if (!document.Parse(ReadText(files.Store(HKEY_CURRENT_USER)->FileName()), reason))
        return 1;
    const TRegTree& tree = document.Tree();
    const TRegValue* own = tree.FindValue(tree.FindKey(key), "Writer" + name);
    return own && *own == TRegValue::String(std::to_string(saves - 1)) ? 0 : 1;
}
