// Kelvane with its "About" command replaced by one that throws, for the end-to-end test of
// the error box. Everything else is the program's own start sequence and window; each
// message that reaches the error box is also written to standard error for the test.
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/about/QtAboutDlg.h"
#include "platform/qt/tray/QtTrayIcon.h"
#include "platform/qt/QtErrorBox.h"

#include <clocale>
#include <cstdio>

using namespace kelvane;

namespace {

class TLoggedErrorBox : public IErrorReporter {
public:
    void ShowError(const std::string& caption, const std::string& message) override {
        std::fprintf(stderr, "error box: %s|%s\n", caption.c_str(), message.c_str());
        std::fflush(stderr);
        box_.ShowError(caption, message);
        std::fprintf(stderr, "error box closed\n");
        std::fflush(stderr);
    }

private:
    qt::TQtErrorBox box_;
};

} // namespace

int main(int, char** argv) {
    std::setlocale(LC_ALL, "");
    qt::TQtApplication backend(argv[0]);
    qt::InstallQtTrayIcon();
    qt::InstallQtAboutDlg();
    TLoggedErrorBox errors;
    Application().SetErrorReporter(&errors);
    Application().Initialize();
    Application().SetTitle("Kelvane");
    Application().CreateForm(Form1);
    Form1->About1->OnClick = [](TObject*) { throw Exception("Test fault in a menu command"); };
    Application().Run();
    Application().DestroyForms();
    Form1 = nullptr;
    Application().SetErrorReporter(nullptr);
    return 0;
}
