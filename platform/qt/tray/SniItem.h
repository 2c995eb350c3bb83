// The icon as a StatusNotifierItem on the session bus: the way most desktops show tray
// icons today, and the only one under Wayland.
//
// The item is an object at /StatusNotifierItem under the name
// org.kde.StatusNotifierItem-<pid>-<n>. It registers with org.kde.StatusNotifierWatcher
// whenever a watcher owns that name (at start, and again each time one appears or
// restarts) and counts as docked only once the watcher lists the item and reports a
// host that shows items. Every call to the watcher is asynchronous and bounded by a
// timeout: a watcher that answers late or never leaves the item undocked (the caller
// falls back to another notification area) and never holds up the event loop.
//
// Hosts read the tool-tip themselves (no pointer movement reaches the program), so a
// new tip is announced at once with NewToolTip. Activate and SecondaryActivate count as
// the double click; ContextMenu asks for the context menu at the host's point. The
// context menu itself is exported beside the item (DBusMenuExporter.h).
#pragma once

#include "platform/TrayIcon.h"
#include "platform/qt/tray/DBusTrayTypes.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QDBusServiceWatcher;

namespace kelvane::qt {

class TSniItem;

// The exported object: answers the item's methods and properties.
class TSniObject : public QDBusVirtualObject {
public:
    explicit TSniObject(TSniItem& item) : item_(item) {}
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    TSniItem& item_;
};

class TSniItem : public QObject {
    Q_OBJECT
public:
    // How long a call to the watcher may take before it counts as failed.
    static constexpr int CallTimeoutMs = 2000;
    // How soon a failed or ignored registration is tried again while a watcher exists.
    static constexpr int RetryMs = 5000;

    // stateChanged runs whenever Docked() or Deciding() changes.
    TSniItem(ITrayIconEvents& events, std::function<void()> stateChanged);
    ~TSniItem() override;

    // Whether a session bus can be reached without starting one.
    static bool SessionBusKnown();

    // Puts the item on the bus and registers it wherever a watcher runs, now and later.
    void Start(const QIcon& icon, const QString& tip);
    // Takes the item off the bus.
    void Stop();
    void SetIcon(const QIcon& icon);
    void SetTip(const QString& tip);
    // The object path of the item's dbusmenu; empty for none.
    void SetMenuPath(const QString& path);

    bool Started() const { return started_; }
    bool Docked() const { return docked_; }
    // True while the first answer of a watcher is awaited: the caller holds back its
    // fallback until it is known whether a watcher takes the item.
    bool Deciding() const { return deciding_; }
    const QString& ServiceName() const { return service_; }
    QDBusConnection Connection() const { return connection_; }

private Q_SLOTS:
    void WatcherOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
    void HostsChanged();
    void ItemUnregistered(const QString& item);

private:
    friend class TSniObject;

    void Register();
    void ReadWatcher(std::uint64_t attempt);
    void Failed(std::uint64_t attempt, bool retry);
    void SetState(bool docked, bool deciding);
    void EmitSignal(const char* name, const QVariantList& args = {});
    QVariant Property(const QString& name) const;
    QVariantMap AllProperties() const;

    ITrayIconEvents& events_;
    std::function<void()> stateChanged_;
    QDBusConnection connection_;
    std::unique_ptr<TSniObject> object_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    QTimer retry_;
    QString service_;
    QString menuPath_;
    QIcon icon_;
    TSniPixmaps pixmaps_;
    QString tip_;
    std::uint64_t attempt_ = 0; // answers to older attempts are ignored
    bool started_ = false;
    bool docked_ = false;
    bool deciding_ = false;
};

// The icon's pictures as a StatusNotifierItem sends them.
TSniPixmaps SniPixmaps(const QIcon& icon);

} // namespace kelvane::qt
