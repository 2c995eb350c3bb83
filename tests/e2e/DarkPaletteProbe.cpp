// Kelvane's own start sequence and window under a dark desktop palette (the
// Adwaita-dark-like test palette handed to Qt as the application palette), for the
// end-to-end test of the window's colours and its drawing at a scale factor (run it with
// QT_SCALE_FACTOR). Prints the resolved face and bar colours, then runs as the program.
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/about/QtAboutDlg.h"
#include "platform/qt/tray/QtTrayIcon.h"
#include "support/TestPalettes.h"

#include <QApplication>
#include <QPalette>

#include <clocale>
#include <cstdio>

using namespace kelvane;

namespace {

QPalette ToQPalette(const TDesktopPalette& p) {
    QPalette q;
    const struct {
        QPalette::ColorRole role;
        std::uint32_t rgb;
    } roles[] = {{QPalette::Window, p.Window},         {QPalette::WindowText, p.WindowText},
                 {QPalette::Base, p.Base},             {QPalette::Text, p.Text},
                 {QPalette::Button, p.Button},         {QPalette::ButtonText, p.ButtonText},
                 {QPalette::Light, p.Light},           {QPalette::Midlight, p.Midlight},
                 {QPalette::Mid, p.Mid},               {QPalette::Dark, p.Dark},
                 {QPalette::Shadow, p.Shadow},         {QPalette::Highlight, p.Highlight},
                 {QPalette::HighlightedText, p.HighlightedText}, {QPalette::Link, p.Link},
                 {QPalette::ToolTipBase, p.ToolTipBase}, {QPalette::ToolTipText, p.ToolTipText}};
    for (const auto& r : roles)
        q.setColor(r.role, QColor::fromRgb(r.rgb));
    q.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgb(p.DisabledText));
    return q;
}

} // namespace

int main(int, char** argv) {
    std::setlocale(LC_ALL, "");
    qt::TQtApplication backend(argv[0]);
    QApplication::setPalette(ToQPalette(test::AdwaitaDarkPalette()));
    QApplication::processEvents(); // the palette change reaches the resolver
    for (const auto& [name, color] : {std::pair{"clBtnFace", clBtnFace}, {"clHighlight", clHighlight},
                                      {"clBtnShadow", clBtnShadow}, {"clBtnHighlight", clBtnHighlight}})
        std::printf("%s %06X\n", name, backend.Colors().Resolve(color) & 0xFFFFFFu);
    std::fflush(stdout);
    qt::InstallQtTrayIcon();
    qt::InstallQtAboutDlg();
    Application().Initialize();
    Application().SetTitle("Kelvane");
    Application().CreateForm(Form1);
    Application().Run();
    Application().DestroyForms();
    Form1 = nullptr;
    return 0;
}
