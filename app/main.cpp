// Kelvane's entry point: the command line, one running copy per user and display, and
// the start sequence of the application object.
#include "app/AppId.h"
#include "app/Autostart.h"
#include "app/CommandLine.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtEndRequests.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/QtSingleInstance.h"
#include "platform/qt/about/QtAboutDlg.h"
#include "platform/qt/tray/QtTrayIcon.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

using namespace kelvane;

namespace {

// Answers the options that end at once. Returns the exit status, or -1 to start.
int RunCommandLine(int argc, char** argv) {
    const TCommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
    case caRun:
        return -1;
    case caHelp:
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    case caVersion:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case caAutostart: {
        std::string error;
        if (!SetAutostart(line.autostartOn, &error)) {
            std::fprintf(stderr, "kelvane: %s\n", error.c_str());
            return 1;
        }
        std::printf(line.autostartOn ? "Kelvane starts at login: %s\n"
                                     : "Kelvane no longer starts at login (%s removed).\n",
                    AutostartEntryPath().c_str());
        return 0;
    }
    case caError:
        break;
    }
    std::fprintf(stderr, "kelvane: %s\n%sTry 'kelvane --help' for more.\n", line.error.c_str(),
                 UsageText().c_str());
    return 2;
}

// A later start asked for the window: back from the tray or from minimised, raised and
// given the focus.
void ShowMainWindow() {
    if (TForm* form = Application().MainForm())
        Guarded(form, [form] { form->Show(); });
}

// A signal or the session's end: the main window closes as if the user closed it, so its
// destruction handler stores the position and the run ends normally.
void EndRequested(int) {
    if (TForm* form = Application().MainForm())
        Guarded(form, [form] { form->Close(); });
    else
        Application().Terminate();
}

} // namespace

int main(int argc, char** argv) {
    // Figures follow the user's locale (the thousands separator).
    std::setlocale(LC_ALL, "");
    if (int status = RunCommandLine(argc, argv); status >= 0)
        return status;
    if (!HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                    std::getenv("QT_QPA_PLATFORM"))) {
        std::fputs("kelvane: no display to show the window on: neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set (start Kelvane from a desktop session)\n",
                   stderr);
        return 1;
    }

    qt::TQtSingleInstance::CheckSessionBus();
    qt::TQtApplication backend(argv[0]);
    qt::TQtSingleInstance instance(AppId);
    std::string error;
    switch (instance.Claim(&error)) {
    case icShownOther:
        return 0; // the running copy shows its window; nothing is stored here
    case icFailed:
        std::fprintf(stderr, "kelvane: %s\n", error.c_str());
        return 1;
    case icUnavailable:
        std::fprintf(stderr, "kelvane: %s; starting without the one-copy check\n", error.c_str());
        break;
    case icPrimary:
        break;
    }
    instance.OnShowRequested = &ShowMainWindow;
    qt::TQtEndRequests endRequests;
    endRequests.OnEndRequested = &EndRequested;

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
