// A bare window with a live tray icon and an About box, on the Qt backend, for the
// end-to-end checks of the tray and the About box (tray_e2e.py drives it).
//
// It wires the components as the program does: moving the pointer over the icon sets
// the tip "Memory: N%; Resources: 0%; GDI: 0%" (N from /proc/meminfo at that moment),
// a double click shows the window. Commands arrive one a line on standard input:
// "about" opens the About box, "close-about" closes it, "minimize" and "maximize" ask for
// those states as a title bar's buttons do, "show" shows the window, "quit" ends the run. What happens is reported one a line
// on standard output: "tip <text>", "dblclick", "about-open <texts>", "about-closed",
// "popup" and "menu <caption>" for the icon's context menu.
#include "platform/AboutDlg.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtPopupMenu.h"
#include "platform/qt/about/QtAboutDlg.h"
#include "platform/qt/tray/QtTrayIcon.h"
#include "resources/ApplicationIcon.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <string>

using namespace kelvane;

namespace {

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int MemoryPercent() {
    const TMemInfo m = ReadAboutSystemInfo().Memory;
    const std::uint64_t total = m.MemTotalKB + m.SwapTotalKB;
    return total ? static_cast<int>((m.MemAvailableKB + m.SwapFreeKB) * 100 / total) : 0;
}

// Lists the texts of the open modal box once it is on screen.
void ReportAboutBoxSoon() {
    QTimer::singleShot(100, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            ReportAboutBoxSoon();
            return;
        }
        std::string texts = box->windowTitle().toStdString();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts += "|" + label->text().toStdString();
        Report("about-open " + texts);
    });
}

class THarnessForm : public TForm {
public:
    explicit THarnessForm(TComponent* owner) : TForm(owner) {
        BeginDescription();
        SetBounds(200, 150, 320, 120);
        SetClientWidth(300);
        SetClientHeight(80);
        SetBorderStyle(bsSingle);
        SetBorderIcons({biSystemMenu, biMinimize});
        SetCaption("Tray harness");
        TrayIcon1 = CreateComponent<TTrayIcon>("TrayIcon1");
        TrayIcon1->SetIcon(ApplicationIcon());
        TrayIcon1->OnMouseMove = [this](TObject*, TShiftState, int, int) {
            const std::string tip = "Memory: " + std::to_string(MemoryPercent()) + "%; Resources: 0%; GDI: 0%";
            if (tip != TrayIcon1->Hint())
                Report("tip " + tip);
            TrayIcon1->SetHint(tip);
        };
        TrayIcon1->OnDblClick = [this](TObject*) {
            Report("dblclick");
            Show();
        };
        // A right click on the icon opens this menu: "popup" when it opens, "menu <caption>"
        // for a choice.
        PopupMenu1 = CreateComponent<TPopupMenu>("PopupMenu1");
        PopupMenu1->OnPopup = [](TObject*) { Report("popup"); };
        for (const char* caption : {"Show", "Check"}) {
            auto* item = CreateComponent<TMenuItem>(std::string(caption) + "1");
            item->SetCaption(caption);
            item->SetAutoCheck(std::string(caption) == "Check");
            item->OnClick = [caption](TObject*) { Report(std::string("menu ") + caption); };
            PopupMenu1->Items().Add(item);
        }
        TrayIcon1->SetPopupMenu(PopupMenu1);
        About = CreateComponent<TAboutDlg>("About");
        About->SetAppname("Kelvane");
        About->SetCaptionTitle("About Kelvane");
        About->SetVersion("Version 1.5");
        About->SetDescription("Kelvane allows you to track the status of your coputer");
        About->SetCopyright("Copyright \xC2\xA9 2026 the Kelvane developers");
        About->SetJump("https://kelvane.example.org/");
        About->SetEffect(deExplode);
        About->SetIconStyle(isStandard);
        OnCreate = [this](TObject*) { Show(); };
        EndDescription();
    }

    void OpenAbout() {
        ReportAboutBoxSoon();
        About->Execute();
        Report("about-closed");
    }

    TTrayIcon* TrayIcon1 = nullptr;
    TAboutDlg* About = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
};

THarnessForm* Form = nullptr;

} // namespace

int main(int, char** argv) {
    qt::TQtApplication backend(argv[0]);
    qt::InstallQtTrayIcon();
    qt::InstallQtAboutDlg();
    qt::InstallQtPopupMenu();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (n <= 0) {
            input.setEnabled(false);
            Application().Terminate();
            return;
        }
        const std::string command(buffer, static_cast<std::size_t>(n));
        if (command.rfind("about", 0) == 0)
            QTimer::singleShot(0, [] { Form->OpenAbout(); });
        else if (command.rfind("close-about", 0) == 0) {
            if (QWidget* box = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(box, "reject", Qt::QueuedConnection);
        } else if (command.rfind("minimize", 0) == 0 || command.rfind("maximize", 0) == 0) {
            // What a title bar's button does: straight to the window, past the form.
            const bool minimize = command[1] == 'i';
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == QLatin1String("Tray harness") && w->windowHandle())
                    w->windowHandle()->setWindowStates(minimize ? Qt::WindowMinimized
                                                                : w->windowHandle()->windowStates() ^ Qt::WindowMaximized);
        } else if (command.rfind("show", 0) == 0)
            Form->Show();
        else if (command.rfind("quit", 0) == 0)
            Application().Terminate();
    });

    Application().Initialize();
    Application().SetTitle("Tray harness");
    Application().CreateForm(Form);
    Report("started");
    Application().Run();
    Application().DestroyForms();
    Report("ended");
    return 0;
}
