#include "platform/qt/tray/QtTrayIcon.h"

#include "platform/qt/tray/DBusMenuExporter.h"
#include "platform/qt/tray/QtIcon.h"
#include "platform/qt/tray/SniItem.h"
#include "platform/qt/tray/XEmbedTray.h"

#include <memory>

namespace kelvane::qt {

namespace {

class TQtTrayIconBackend : public ITrayIconBackend {
public:
    explicit TQtTrayIconBackend(ITrayIconEvents& events)
        : events_(events), xembed_(events, [this] { Update(); }),
          sni_(events, [this] { Update(); }) {}
    ~TQtTrayIconBackend() override {
        shown_ = false;
        exporter_.reset();
        xembed_.Stop();
        sni_.Stop();
    }

    void Show(const TIcon& icon, const std::string& tip) override {
        icon_ = ToQIcon(icon);
        tip_ = QString::fromStdString(tip);
        shown_ = true;
        sni_.Start(icon_, tip_);
        ExportMenu();
        Update();
    }

    void Hide() override {
        shown_ = false;
        exporter_.reset();
        xembed_.Stop();
        sni_.Stop();
        Update();
    }

    void SetTip(const std::string& tip) override {
        tip_ = QString::fromStdString(tip);
        xembed_.SetTip(tip_);
        sni_.SetTip(tip_);
    }

    void SetIcon(const TIcon& icon) override {
        icon_ = ToQIcon(icon);
        xembed_.SetIcon(icon_);
        sni_.SetIcon(icon_);
    }

    bool Docked() const override { return sni_.Docked() || xembed_.Docked(); }

    void SetMenu(TPopupMenu* menu) override {
        menu_ = menu;
        ExportMenu();
    }

private:
    // The StatusNotifierItem's hosts show the menu themselves: it is exported beside the
    // item. The XEmbed icon reports right clicks and the component shows it.
    void ExportMenu() {
        exporter_.reset();
        sni_.SetMenuPath(QString());
        if (!menu_ || !sni_.Started())
            return;
        const QString path = QStringLiteral("/MenuBar");
        exporter_ = std::make_unique<TDBusMenuExporter>(*menu_, sni_.Connection(), path);
        if (exporter_->Registered())
            sni_.SetMenuPath(path);
        else
            exporter_.reset();
    }

    // The XEmbed icon stands in exactly while no watcher holds the item; it is not put
    // up while a watcher's first answer is awaited, but one already up stays until the
    // item is docked. Tells the component whenever the icon enters or leaves an area.
    void Update() {
        if (updating_)
            return;
        updating_ = true;
        const bool wantXEmbed = shown_ && TXEmbedTray::OnX11() && !sni_.Docked() &&
                                (xembed_.Started() || !sni_.Deciding());
        if (wantXEmbed && !xembed_.Started())
            xembed_.Start(icon_, tip_);
        else if (!wantXEmbed && xembed_.Started())
            xembed_.Stop();
        updating_ = false;
        const bool docked = Docked();
        if (docked != reported_) {
            reported_ = docked;
            events_.TrayDockChanged(docked);
        }
    }

    ITrayIconEvents& events_;
    TXEmbedTray xembed_;
    TSniItem sni_;
    TPopupMenu* menu_ = nullptr;
    std::unique_ptr<TDBusMenuExporter> exporter_;
    QIcon icon_;
    QString tip_;
    bool shown_ = false;
    bool reported_ = false;
    bool updating_ = false;
};

} // namespace

void InstallQtTrayIcon() {
    SetTrayIconBackendFactory([](ITrayIconEvents& events) -> std::unique_ptr<ITrayIconBackend> {
        return std::make_unique<TQtTrayIconBackend>(events);
    });
}

} // namespace kelvane::qt
