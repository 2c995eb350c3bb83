// Kelvane's entry point on Windows: the start sequence of the application object on the
// Win32 backend.
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/win32/WinAboutDlg.h"
#include "platform/win32/WinApplication.h"
#include "platform/win32/WinPopupMenu.h"
#include "platform/win32/WinTrayIcon.h"

#include <clocale>

using namespace kelvane;

int main() {
    // Figures follow the user's locale (the thousands separator).
    std::setlocale(LC_ALL, "");
    win32::TWinApplication backend;
    win32::InstallWinTrayIcon();
    win32::InstallWinPopupMenu();
    win32::InstallWinAboutDlg();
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
