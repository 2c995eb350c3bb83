#include "platform/qt/tray/QtTrayIcon.h"

#include "platform/qt/tray/QtIcon.h"
#include "platform/qt/tray/XEmbedTray.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace kelvane::qt {

namespace {

class TQtTrayIconBackend : public ITrayIconBackend {
public:
    explicit TQtTrayIconBackend(ITrayIconEvents& events)
        : events_(events), xembed_(events, [this] { Update(); }) {}
    ~TQtTrayIconBackend() override { Hide(); }

    void Show(const TIcon& icon, const std::string& tip) override {
        icon_ = ToQIcon(icon);
        tip_ = QString::fromStdString(tip);
        shown_ = true;
        if (TXEmbedTray::OnX11())
            xembed_.Start(icon_, tip_);
        Update();
    }

    void Hide() override {
        shown_ = false;
        xembed_.Stop();
        sni_.reset();
        Update();
    }

    void SetTip(const std::string& tip) override {
        tip_ = QString::fromStdString(tip);
        xembed_.SetTip(tip_);
        if (sni_)
            sni_->setToolTip(tip_);
    }

    void SetIcon(const TIcon& icon) override {
        icon_ = ToQIcon(icon);
        xembed_.SetIcon(icon_);
        if (sni_)
            sni_->setIcon(icon_);
    }

    bool Docked() const override { return xembed_.Docked() || (sni_ && QSystemTrayIcon::isSystemTrayAvailable()); }

private:
    // Keeps the StatusNotifierItem icon exactly while no X11 host holds ours, and tells
    // the component when the icon enters or leaves a notification area.
    void Update() {
        const bool wantSni = shown_ && !xembed_.Docked() && !xembed_.HostPresent() &&
                             QSystemTrayIcon::isSystemTrayAvailable();
        if (wantSni && !sni_) {
            sni_ = std::make_unique<QSystemTrayIcon>(icon_);
            sni_->setToolTip(tip_);
            // The item reports only activations (no pointer movement): each counts as
            // the double click, whichever button made it.
            QObject::connect(sni_.get(), &QSystemTrayIcon::activated,
                             [this](QSystemTrayIcon::ActivationReason) { events_.TrayDblClick(); });
            sni_->show();
        } else if (!wantSni && sni_) {
            sni_.reset();
        }
        const bool docked = Docked();
        if (docked != reported_) {
            reported_ = docked;
            events_.TrayDockChanged(docked);
        }
    }

    ITrayIconEvents& events_;
    TXEmbedTray xembed_;
    std::unique_ptr<QSystemTrayIcon> sni_;
    QIcon icon_;
    QString tip_;
    bool shown_ = false;
    bool reported_ = false;
};

} // namespace

void InstallQtTrayIcon() {
    SetTrayIconBackendFactory(
        [](ITrayIconEvents& events) -> std::unique_ptr<ITrayIconBackend> { return std::make_unique<TQtTrayIconBackend>(events); });
}

} // namespace kelvane::qt
