// Kelvane's entry point: the start sequence of the application object.
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/about/QtAboutDlg.h"
#include "platform/qt/tray/QtTrayIcon.h"

#include <clocale>

using namespace kelvane;

int main(int, char** argv) {
    // Figures follow the user's locale (the thousands separator).
    std::setlocale(LC_ALL, "");
    qt::TQtApplication backend(argv[0]);
    qt::InstallQtTrayIcon();
    qt::InstallQtAboutDlg();
    qt::InstallQtPopupMenu();
    try {
        Application().Initialize();
        Application().SetTitle("Kelvane");
        Application().CreateForm(Form1);
        Application().Run();
    } catch (...) {
        Application().HandleException(nullptr);
    }
    Application().DestroyForms();
    Form1 = nullptr;
    // The resource library is released at process end, after main returns.
    return 0;
}
