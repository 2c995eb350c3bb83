// The icon in an X11 notification area, docked with the freedesktop system-tray and
// XEmbed protocols through Qt's xcb connection.
//
// The tray host owns the selection _NET_SYSTEM_TRAY_S<screen>. Docking creates our icon
// window, writes its size hints and _XEMBED_INFO, and sends SYSTEM_TRAY_REQUEST_DOCK to
// the selection owner; the window is shown only once the host has embedded it. A host
// that starts or restarts announces itself with a MANAGER message on the root window:
// we dock again. A host that quits takes the icon with it: we drop our window.
#pragma once

#include "platform/TrayIcon.h"
#include "platform/qt/tray/TrayIconWindow.h"

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace kelvane::qt {

class TXEmbedTray : public QAbstractNativeEventFilter {
public:
    // dockChanged runs whenever Docked() changes.
    TXEmbedTray(ITrayIconEvents& events, std::function<void()> dockChanged);
    ~TXEmbedTray() override;

    // Whether the application runs on X11 at all.
    static bool OnX11();
    // Whether a tray host owns the selection now.
    bool HostPresent() const;

    // Docks now if a host is there, and from then on whenever one appears.
    void Start(const QIcon& icon, const QString& tip);
    // Leaves the notification area and stops following hosts.
    void Stop();
    void SetIcon(const QIcon& icon);
    void SetTip(const QString& tip);
    bool Docked() const { return docked_; }
    bool Started() const { return started_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t Atom(const char* name) const;
    std::uint32_t ManagerWindow() const;
    void WatchRoot();
    void Dock();
    void Undock();
    void SetDocked(bool docked);

    ITrayIconEvents& events_;
    std::function<void()> dockChanged_;
    xcb_connection_t* conn_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t selection_ = 0;     // _NET_SYSTEM_TRAY_S<screen>
    std::uint32_t managerAtom_ = 0;   // MANAGER
    std::uint32_t xembedAtom_ = 0;    // _XEMBED
    std::uint32_t manager_ = 0;       // the host we asked to dock us
    QPointer<TTrayIconWindow> window_;
    QIcon icon_;
    QString tip_;
    bool started_ = false;
    bool docked_ = false;
};

} // namespace kelvane::qt
