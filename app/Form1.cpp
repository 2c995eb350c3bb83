#include "app/Form1.h"

#include "app/Autostart.h"
#include "app/TrayTip.h"
#include "gauges/GaugeProperties.h"
#include "platform/Application.h"
#include "platform/rtti/FormClasses.h"
#include "platform/TickPath.h"
#include "resources/ApplicationIcon.h"

namespace kelvane {

TForm1* Form1 = nullptr;

namespace {

// A handler bound as a method value, so the event names its method ("FormCreate").
template <typename TEventType> TEventType Handler(TForm1* form, const char* method) {
    return TEventType::FromMethod({FindMethod(ClassInfoFor(TTag<TForm1>{}), method), form});
}

} // namespace

// The window description: the form's settings, then its components in creation order,
// each given its settings while loading; then every one is told loading is complete.
TForm1::TForm1(TComponent* owner) : TForm(owner) {
    BeginDescription();
    SetName("Form1");
    SetBounds(192, 100, Width(), Height());
    SetClientWidth(370);
    SetClientHeight(82);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetCaption("Kelvane");
    SetColor(clBtnFace);
    Font().SetCharset(DEFAULT_CHARSET);
    Font().SetColor(clWindowText);
    Font().SetHeight(-11);
    Font().SetName("MS Sans Serif");
    Font().SetStyle({});
    SetIcon(ApplicationIcon());
    SetOldCreateOrder(false);
    SetPixelsPerInch(96);
    OnCreate = Handler<TNotifyEvent>(this, "FormCreate");
    OnDestroy = Handler<TNotifyEvent>(this, "FormDestroy");

    // Each gauge gets its hint before its resource kind: setting the kind samples at once
    // and rewrites the hint when the figure is not 0.
    mem = CreateGauge("mem", 4, "Memory: 95%");
    mem->SetResourceType(rtMemory);
    Label1 = CreateLabel("Label1", 15, 8, 41, "Memory:");
    Res = CreateGauge("Res", 28, "System: 12%");
    Label2 = CreateLabel("Label2", 3, 32, 56, "Resources:");
    GDI = CreateGauge("GDI", 52, "GDI: 28%");
    GDI->SetResourceType(rtGDI);
    // The last gauge of each poll tick: all three figures are fresh for the tray's tip.
    GDI->OnTimerExpired = Handler<TNotifyEvent>(this, "GDITimerExpired");
    Label3 = CreateLabel("Label3", 31, 56, 28, "GDI:");

    IniOut1 = CreateComponent<TIniOut>("IniOut1");
    IniOut1->Items()->Add("Form1;Left;10;SOFTWARE/Morvath/Kelvane;Left;1;0");
    IniOut1->Items()->Add("Form1;Top;10;SOFTWARE/Morvath/Kelvane;Top;1;0");
    IniOut1->SetRegistryRoot(CURRENT_USER);

    TrayIcon1 = CreateComponent<TTrayIcon>("TrayIcon1");
    TrayIcon1->SetIcon(ApplicationIcon());
    TrayIcon1->OnDblClick = Handler<TNotifyEvent>(this, "TrayIcon1DblClick");
    TrayIcon1->OnMouseMove = Handler<TMouseMoveEvent>(this, "TrayIcon1MouseMove");

    MainMenu1 = CreateComponent<TMainMenu>("MainMenu1");
    SetMenu(MainMenu1);
    Exit1 = CreateComponent<TMenuItem>("Exit1");
    Exit1->SetCaption("Exit");
    Exit1->OnClick = Handler<TNotifyEvent>(this, "Exit1Click");
    MainMenu1->Items().Add(Exit1);
    About1 = CreateComponent<TMenuItem>("About1");
    About1->SetCaption("About");
    About1->OnClick = Handler<TNotifyEvent>(this, "About1Click");
    MainMenu1->Items().Add(About1);

    About = CreateComponent<TAboutDlg>("About");
    About->SetAppname("Kelvane");
    About->SetCaptionTitle("About Kelvane");
    About->SetVersion("Version 1.5");
    About->SetDescription("Kelvane allows you to track the status of your coputer");
    About->SetCopyright("Copyright \xC2\xA9 Morvath");
    About->SetJump("https://morvath.example/kelvane");
    About->SetEffect(deExplode);
    About->SetIconStyle(isStandard);

    // The tray icon's context menu: the same commands as the double click, the main
    // menu and the --autostart switch.
    PopupMenu1 = CreateComponent<TPopupMenu>("PopupMenu1");
    PopupMenu1->OnPopup = Handler<TNotifyEvent>(this, "PopupMenu1Popup");
    ShowKelvane1 = CreatePopupItem("ShowKelvane1", "Show Kelvane", "TrayIcon1DblClick");
    StartAtLogin1 = CreatePopupItem("StartAtLogin1", "Start at login", "StartAtLogin1Click");
    StartAtLogin1->SetAutoCheck(true);
    About2 = CreatePopupItem("About2", "About", "About1Click");
    Exit2 = CreatePopupItem("Exit2", "Exit", "Exit1Click");
    TrayIcon1->SetPopupMenu(PopupMenu1);
    EndDescription();
}

TResourceStatus* TForm1::CreateGauge(const char* name, int top, const char* hint) {
    auto* gauge = CreateComponent<TResourceStatus>(name);
    gauge->SetBounds(63, top, 303, 21);
    gauge->SetHint(hint);
    gauge->SetBorderWidth(1);
    gauge->SetParentShowHint(false);
    gauge->SetShowHint(true);
    gauge->SetBackColor(clBtnFace);
    gauge->SetShowPercent(true);
    return gauge;
}

TLabel* TForm1::CreateLabel(const char* name, int left, int top, int width, const char* caption) {
    auto* label = CreateComponent<TLabel>(name);
    label->SetBounds(left, top, width, 13);
    label->SetCaption(caption);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    return label;
}

TMenuItem* TForm1::CreatePopupItem(const char* name, const char* caption, const char* handler) {
    auto* item = CreateComponent<TMenuItem>(name);
    item->SetCaption(caption);
    item->OnClick = Handler<TNotifyEvent>(this, handler);
    PopupMenu1->Items().Add(item);
    return item;
}

// ---- handlers ----

void TForm1::FormCreate(TObject*) {
    // The stored position first, so the window appears there; the tray icon switched
    // the application's own showing off, so the window shows itself.
    IniOut1->LoadProperties();
    Show();
}

void TForm1::FormDestroy(TObject*) { IniOut1->SaveProperties(); }

void TForm1::TrayIcon1DblClick(TObject*) { Show(); }

void TForm1::TrayIcon1MouseMove(TObject*, TShiftState, int, int) {
    TrayIcon1->SetHint(TrayTipText(mem->FreePercent(), Res->FreePercent(), GDI->FreePercent()));
}

// Tray hosts that read the tip themselves get no pointer movement: the tip follows
// every tick in which a figure changed; a tick without a change builds no text.
KELVANE_TICK_PATH void TForm1::GDITimerExpired(TObject* sender) {
    const std::array<std::int32_t, 3> now{mem->FreePercent(), Res->FreePercent(), GDI->FreePercent()};
    if (now == tipFigures_)
        return;
    tipFigures_ = now;
    TrayIcon1MouseMove(sender, {}, 0, 0);
}

void TForm1::Exit1Click(TObject*) { Application().Terminate(); }

void TForm1::About1Click(TObject*) { About->Execute(); }

// The check shows the autostart entry as it is now (it may change outside the program).
void TForm1::PopupMenu1Popup(TObject*) { StartAtLogin1->SetChecked(AutostartEnabled()); }

// The click has toggled the check: the entry follows, or the check goes back to what is.
void TForm1::StartAtLogin1Click(TObject*) {
    if (!SetAutostart(StartAtLogin1->Checked(), nullptr))
        StartAtLogin1->SetChecked(AutostartEnabled());
}

const TClassInfo& ClassInfoFor(TTag<TForm1>) {
    using C = TForm1;
    static const TClassInfo info{TClassTable<C, TForm>("TForm1")
                                     .ComponentField("mem", &C::mem)
                                     .ComponentField("Label1", &C::Label1)
                                     .ComponentField("Res", &C::Res)
                                     .ComponentField("Label2", &C::Label2)
                                     .ComponentField("GDI", &C::GDI)
                                     .ComponentField("Label3", &C::Label3)
                                     .ComponentField("IniOut1", &C::IniOut1)
                                     .ComponentField("TrayIcon1", &C::TrayIcon1)
                                     .ComponentField("MainMenu1", &C::MainMenu1)
                                     .ComponentField("Exit1", &C::Exit1)
                                     .ComponentField("About1", &C::About1)
                                     .ComponentField("About", &C::About)
                                     .ComponentField("PopupMenu1", &C::PopupMenu1)
                                     .ComponentField("ShowKelvane1", &C::ShowKelvane1)
                                     .ComponentField("StartAtLogin1", &C::StartAtLogin1)
                                     .ComponentField("About2", &C::About2)
                                     .ComponentField("Exit2", &C::Exit2)
                                     .Method<&C::FormCreate>("FormCreate")
                                     .Method<&C::FormDestroy>("FormDestroy")
                                     .Method<&C::TrayIcon1DblClick>("TrayIcon1DblClick")
                                     .Method<&C::TrayIcon1MouseMove>("TrayIcon1MouseMove")
                                     .Method<&C::GDITimerExpired>("GDITimerExpired")
                                     .Method<&C::Exit1Click>("Exit1Click")
                                     .Method<&C::About1Click>("About1Click")
                                     .Method<&C::PopupMenu1Popup>("PopupMenu1Popup")
                                     .Method<&C::StartAtLogin1Click>("StartAtLogin1Click")};
    return info;
}

namespace {
// Found by name from the start, as the position store needs.
const bool registered = (ClassInfoFor(TTag<TForm1>{}), true);
} // namespace

} // namespace kelvane
