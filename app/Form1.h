// TForm1: Kelvane's one window. Three resource gauges with their labels, the menu,
// the position store, the tray icon and the About box, built from the window
// description in the constructor; the window's behaviour is its six handlers.
#pragma once

#include "gauges/ResourceStatus.h"
#include "platform/AboutDlg.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/PopupMenu.h"
#include "platform/TrayIcon.h"
#include "platform/rtti/ClassTable.h"
#include "persist/IniOut.h"

#include <array>
#include <cstdint>

namespace kelvane {

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    std::string ClassName() const override { return "TForm1"; }

    TResourceStatus* mem;
    TLabel* Label1;
    TResourceStatus* Res;
    TLabel* Label2;
    TResourceStatus* GDI;
    TLabel* Label3;
    TIniOut* IniOut1;
    TTrayIcon* TrayIcon1;
    TMainMenu* MainMenu1;
    TMenuItem* Exit1;
    TMenuItem* About1;
    TAboutDlg* About;
    TPopupMenu* PopupMenu1;
    TMenuItem* ShowKelvane1;
    TMenuItem* StartAtLogin1;
    TMenuItem* About2;
    TMenuItem* Exit2;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void TrayIcon1DblClick(TObject* sender);
    void TrayIcon1MouseMove(TObject* sender, TShiftState shift, int x, int y);
    void GDITimerExpired(TObject* sender);
    void Exit1Click(TObject* sender);
    void About1Click(TObject* sender);
    void PopupMenu1Popup(TObject* sender);
    void StartAtLogin1Click(TObject* sender);

private:
    TResourceStatus* CreateGauge(const char* name, int top, const char* hint);
    TLabel* CreateLabel(const char* name, int left, int top, int width, const char* caption);
    TMenuItem* CreatePopupItem(const char* name, const char* caption, const char* handler);

    // The figures the tray tip last showed (none yet: -1).
    std::array<std::int32_t, 3> tipFigures_{-1, -1, -1};
};

// The published interface of the window class: its component fields and handlers.
const TClassInfo& ClassInfoFor(TTag<TForm1>);

// The window once the application has created it.
extern TForm1* Form1;

} // namespace kelvane
