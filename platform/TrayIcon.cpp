#include "platform/TrayIcon.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/PopupMenu.h"

namespace kelvane {

namespace {

TTrayIconBackendFactory& BackendFactory() {
    static TTrayIconBackendFactory factory;
    return factory;
}

// Stands in where the program installed no backend: there is no notification area.
class TNoTrayBackend : public ITrayIconBackend {
public:
    void Show(const TIcon&, const std::string&) override {}
    void Hide() override {}
    void SetTip(const std::string&) override {}
    void SetIcon(const TIcon&) override {}
    bool Docked() const override { return false; }
    void SetMenu(TPopupMenu*) override {}
};

} // namespace

void SetTrayIconBackendFactory(TTrayIconBackendFactory factory) { BackendFactory() = std::move(factory); }

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {
    animTimer_ = new TTimer(this);
    animTimer_->SetEnabled(false);
    animTimer_->SetOnTimer([this](TObject*) { NextFrame(); });
}

TTrayIcon::~TTrayIcon() {
    // Going down with the window: nothing to bring back.
    hidMainForm_ = false;
    GoDead();
}

void TTrayIcon::Loaded() {
    TComponent::Loaded();
    if (active_)
        GoLive();
}

void TTrayIcon::SetActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    if (IsLoading())
        return;
    if (active_)
        GoLive();
    else
        GoDead();
}

void TTrayIcon::SetHint(const std::string& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    if (backend_)
        backend_->SetTip(hint_);
}

void TTrayIcon::SetPopupMenu(TPopupMenu* menu) {
    if (menu == popupMenu_)
        return;
    popupMenu_ = menu;
    if (popupMenu_)
        popupMenu_->FreeNotification(this);
    if (backend_)
        backend_->SetMenu(popupMenu_);
}

void TTrayIcon::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_)
        SetPopupMenu(nullptr);
}

void TTrayIcon::SetIcon(const TIcon& icon) {
    icon_ = icon;
    if (backend_ && !animTimer_->Enabled())
        backend_->SetIcon(icon_);
}

void TTrayIcon::SetAnimated(bool v) {
    animated_ = v;
    UpdateAnimation();
}

void TTrayIcon::SetIcons(std::vector<TIcon> frames) {
    icons_ = std::move(frames);
    UpdateAnimation();
}

void TTrayIcon::GoLive() {
    if (backend_)
        return;
    auto& factory = BackendFactory();
    backend_ = factory ? factory(*this) : nullptr;
    if (!backend_)
        backend_ = std::make_unique<TNoTrayBackend>();
    backend_->SetMenu(popupMenu_);
    backend_->Show(icon_, hint_);
    // From now on the main window appears only when the program shows it, and
    // minimising it leaves only the icon.
    TApplication& app = Application();
    app.SetShowMainForm(false);
    app.SetTaskbarEntryVisible(false);
    chainedMinimize_ = app.OnMinimize;
    app.OnMinimize = [this](TObject* sender) {
        if (chainedMinimize_)
            chainedMinimize_(sender);
        MainFormMinimized();
    };
    UpdateAnimation();
}

void TTrayIcon::GoDead() {
    if (!backend_)
        return;
    animTimer_->SetEnabled(false);
    Application().OnMinimize = chainedMinimize_;
    chainedMinimize_ = nullptr;
    backend_->Hide();
    backend_.reset();
    // Without the icon a window hidden in the tray would be out of reach.
    TrayDockChanged(false);
}

void TTrayIcon::MainFormMinimized() {
    TForm* main = Application().MainForm();
    // Where no notification area holds the icon, the window stays minimised in the
    // taskbar: hiding it would leave the user no way back.
    if (!main || !backend_ || !backend_->Docked())
        return;
    main->Hide();
    hidMainForm_ = true;
}

void TTrayIcon::TrayDockChanged(bool docked) {
    if (docked || !hidMainForm_)
        return;
    hidMainForm_ = false;
    // The icon is gone: bring the hidden window back to the taskbar, minimised.
    TForm* main = Application().MainForm();
    if (main && !main->Visible())
        Guarded(this, [main] {
            main->SetVisible(true);
            main->SetWindowState(wsMinimized);
        });
}

void TTrayIcon::UpdateAnimation() {
    const bool run = backend_ && animated_ && !icons_.empty();
    if (run == animTimer_->Enabled())
        return;
    animTimer_->SetEnabled(run);
    frame_ = 0;
    if (backend_)
        backend_->SetIcon(run ? icons_[0] : icon_);
}

void TTrayIcon::NextFrame() {
    if (!backend_ || icons_.empty())
        return;
    frame_ = (frame_ + 1) % icons_.size();
    backend_->SetIcon(icons_[frame_]);
}

void TTrayIcon::TrayMouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        Guarded(this, [&] { OnMouseMove(this, shift, x, y); });
}

void TTrayIcon::TrayContextMenu(int x, int y) {
    if (!popupMenu_)
        return;
    popupMenu_->SetPopupComponent(this);
    Guarded(this, [&] { popupMenu_->Popup(x, y); });
}

void TTrayIcon::TrayDblClick() {
    hidMainForm_ = false;
    if (OnDblClick)
        Guarded(this, [&] { OnDblClick(this); });
}

} // namespace kelvane
