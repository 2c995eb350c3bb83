/*
 * Makes this process the single running copy, or asks the running copy to show itself.
 * CheckSessionBus runs before the QApplication exists and stores its result in busAnswers, which
 * gates every later bus attempt. On the bus, ClaimOnBus registers a TActivationObject and requests
 * a name built from the id and DisplayKey. If another copy already owns that name, ClaimOnBus
 * calls Activate on it instead. Claim falls back to the lock file only when the bus could not be
 * used at all. Both routes reach ShowRequested, which calls OnShowRequested if it is set.
 */
#include "platform/qt/QtSingleInstance.h"

#include "platform/instance/SessionBusProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QVariantMap>

#include <cstdlib>

namespace kelvane::qt {

namespace {

using namespace std::chrono_literals;

// How long a start waits for a bus that accepts but does not answer, and for the running
// copy to acknowledge the request (it may itself be starting up).
constexpr auto BusProbeTimeout = 500ms;
// BusCallTimeoutMs bounds the RequestName call, ActivateTimeoutMs bounds the Activate call to the
// owner, and LockTimeout is passed to the lock route's claim.
constexpr int BusCallTimeoutMs = 2000;
constexpr int ActivateTimeoutMs = 5000;
constexpr auto LockTimeout = 5000ms;

// Must match the Q_CLASSINFO interface of TActivationObject, or Activate calls would not reach its
// slots.
constexpr char ActivationInterface[] = "org.freedesktop.Application";

// The object path the freedesktop activation convention derives from the id:
// io.example.App -> /io/example/App.
QString ObjectPath(const std::string& appId) {
    QString path = "/" + QString::fromStdString(appId);
    // Dashes become underscores because D-Bus object path elements allow only letters, digits and
    // underscores: io.example.my-app gives /io/example/my_app.
    path.replace('.', '/').replace('-', '_');
    return path;
}

// The result of CheckSessionBus.
bool busAnswers = false;

} // namespace

// When the probe fails, the address is overwritten (setenv with overwrite 1), so Qt's own later
// connection attempt uses that address rather than any real bus.
void TQtSingleInstance::CheckSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string socket = SessionBusSocket(address, std::getenv("XDG_RUNTIME_DIR"));
    busAnswers = SessionBusAnswers(socket, BusProbeTimeout);
    if (!busAnswers)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/kelvane-bus-does-not-answer", 1);
}

// The object on the bus that answers Activate (and the ActivateAction and Open calls of
// the same interface, which mean the same here).
class TActivationObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit TActivationObject(std::function<void()> show) : show_(std::move(show)) {}

public Q_SLOTS:
    void Activate(const QVariantMap& platformData) {
        // The launcher's activation token lets a Wayland compositor give the window focus.
        const QString token = platformData.value("activation-token").toString();
        // An empty token leaves any XDG_ACTIVATION_TOKEN already in the environment unchanged.
        if (!token.isEmpty())
            qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        show_();
    }
    // Open and ActivateAction ignore their arguments and only show the window.
    void Open(const QStringList&, const QVariantMap&) { show_(); }
    void ActivateAction(const QString&, const QVariantList&, const QVariantMap&) { show_(); }

private:
    std::function<void()> show_;
};

TQtSingleInstance::TQtSingleInstance(std::string appId) : appId_(std::move(appId)) {}

TQtSingleInstance::~TQtSingleInstance() {
    // Only a copy that won the name on the bus has a non-empty busName_, so a loser or a
    // lock-route copy unregisters nothing.
    if (!busName_.empty() && activation_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(ObjectPath(appId_));
        bus.unregisterService(QString::fromStdString(busName_));
    }
}

std::string TQtSingleInstance::DisplayKey() {
    const QString platform = QGuiApplication::platformName();
    // Treats a variable that is unset and one that is set but empty alike, taking the fallback for
    // both.
    auto env = [](const char* name, const char* fallback) {
        const char* value = std::getenv(name);
        return std::string(value && *value ? value : fallback);
    };
    if (platform == "xcb") {
        // ":0.0" and ":0" are one display; the screen number does not make a session.
        std::string display = env("DISPLAY", ":0");
        std::size_t colon = display.rfind(':');
        // The dot is searched only after the last colon, so "host.example:1.0" keeps its host name
        // and becomes "host.example:1". A plain ":0.0" becomes ":0" and then "0".
        std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
        if (dot != std::string::npos)
            display.erase(dot);
        if (!display.empty() && display[0] == ':')
            display.erase(0, 1);
        return "x11_" + SafeNamePart(display);
    }
    if (platform.startsWith("wayland"))
        return "wayland_" + SafeNamePart(env("WAYLAND_DISPLAY", "wayland-0"));
    // Any other platform is keyed by its plugin name alone, so all its sessions share one name.
    return SafeNamePart(platform.toStdString());
}

TInstanceClaim TQtSingleInstance::Claim(std::string* error) {
    bool busUsable = false;
    TInstanceClaim claim = ClaimOnBus(error, &busUsable);
    // The lock route is used only when the bus was unusable. A bus whose name owner does not
    // answer Activate still yields icFailed, and the lock is never tried.
    return busUsable ? claim : ClaimWithLock(error);
}

TInstanceClaim TQtSingleInstance::ClaimOnBus(std::string* error, bool* busUsable) {
    *busUsable = false;
    if (!busAnswers)
        return icFailed;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return icFailed;
    const QString name = QString::fromStdString(appId_ + "." + DisplayKey());
    const QString path = ObjectPath(appId_);

    // The object first, so a call that arrives the moment the name is ours finds it.
    activation_ = std::make_unique<TActivationObject>([this] { ShowRequested(); });
    // A failure here leaves busUsable false, so Claim falls back to the lock.
    if (!bus.registerObject(path, activation_.get(), QDBusConnection::ExportAllSlots)) {
        activation_.reset();
        return icFailed;
    }
    QDBusMessage request = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName");
    request << name << 4u; // DBUS_NAME_FLAG_DO_NOT_QUEUE
    QDBusMessage reply = bus.call(request, QDBus::Block, BusCallTimeoutMs);
    // A missing or empty reply counts as an unusable bus, and the object is removed first so the
    // path is free again.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        bus.unregisterObject(path);
        activation_.reset();
        return icFailed;
    }
    *busUsable = true;
    const uint result = reply.arguments().first().toUInt();
    if (result == 1 || result == 4) { // primary owner, or already ours
        busName_ = name.toStdString();
        return icPrimary;
    }
    // Another process owns the name, so this copy serves nothing and drops its object before
    // calling the owner.
    bus.unregisterObject(path);
    activation_.reset();
    QDBusMessage activate =
        QDBusMessage::createMethodCall(name, path, ActivationInterface, "Activate");
    QVariantMap platformData;
    // Passes this start's token on, so the running copy's Activate can hand it to the compositor.
    if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"))
        platformData.insert("activation-token", QString::fromUtf8(token));
    activate << platformData;
    QDBusMessage answer = bus.call(activate, QDBus::Block, ActivateTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage)
        return icShownOther;
    *error = "another Kelvane owns " + name.toStdString() +
             " on the session bus but does not answer: " + answer.errorMessage().toStdString();
    return icFailed;
}

TInstanceClaim TQtSingleInstance::ClaimWithLock(std::string* error) {
    // The lock uses the same id-plus-display name as the bus, so copies on different displays do
    // not collide.
    lock_ = std::make_unique<TInstanceLock>(UserRuntimeFolder(), appId_ + "." + DisplayKey());
    TInstanceClaim claim = lock_->Claim(LockTimeout, error);
    if (claim == icPrimary) {
        // The notifier is a child of this object, so Qt deletes it with the object. It fires when
        // the lock's listening socket becomes readable, and a request is shown only if
        // ServeRequest accepts it.
        notifier_ = new QSocketNotifier(lock_->ListenFd(), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            if (lock_->ServeRequest())
                ShowRequested();
        });
    } else {
        // A copy that is not primary keeps no lock.
        lock_.reset();
    }
    return claim;
}

void TQtSingleInstance::ShowRequested() {
    if (OnShowRequested)
        OnShowRequested();
}

} // namespace kelvane::qt

#include "QtSingleInstance.moc"
