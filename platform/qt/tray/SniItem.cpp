/*
 * Publishes the tray icon as a StatusNotifierItem: a TSniObject at /StatusNotifierItem answers
 * property reads and pointer methods from state kept in TSniItem, under a service name that is
 * unique within the process. After Start, the item registers with the watcher, then reads the
 * watcher's properties to confirm it is listed and to learn whether a host exists. The outcome
 * becomes docked_ and deciding_ and is reported through stateChanged_. Every registration, watcher
 * read and failure carries an attempt number, and bumping attempt_ makes any answer still in
 * flight be ignored.
 */
#include "platform/qt/tray/SniItem.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>

#include <unistd.h>

#include <cstdlib>

namespace kelvane::qt {

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString WatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString ItemPath = QStringLiteral("/StatusNotifierItem");
const QString ItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Returned by introspect for any path. Each property listed has an answer in Property, and each
// method has a branch in handleMessage.
const char* const ItemIntrospection = R"xml(  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <method name="ProvideXdgActivationToken"><arg name="token" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
)xml";

// The two integer arguments of a pointer method; any values a host sends are accepted.
bool TwoInts(const QDBusMessage& m, int& x, int& y) {
    const QVariantList args = m.arguments();
    // Both arguments must already be D-Bus int32. Any other count or type gives false, which
    // leaves the message unhandled.
    if (args.size() != 2 || args[0].metaType().id() != QMetaType::Int ||
        args[1].metaType().id() != QMetaType::Int)
        return false;
    x = args[0].toInt();
    y = args[1].toInt();
    return true;
}

} // namespace

// Width and Height come from the rendered image, which may differ from the requested size. Sizes
// whose pixmap is null are skipped, so the result can be empty.
TSniPixmaps SniPixmaps(const QIcon& icon) {
    TSniPixmaps out;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32)};
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            continue;
        TSniPixmap p;
        p.Width = image.width();
        p.Height = image.height();
        // Widened to qsizetype before multiplying, so the product does not overflow int. A 16x16
        // image gives 1024 bytes.
        p.Argb.resize(static_cast<qsizetype>(p.Width) * p.Height * 4);
        auto* dst = reinterpret_cast<uchar*>(p.Argb.data());
        for (int y = 0; y < p.Height; ++y) {
            // Each ARGB32 pixel is one quint32; writing it big-endian puts the bytes in A, R, G, B
            // order, as the format requires.
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < p.Width; ++x, dst += 4)
                qToBigEndian(row[x], dst);
        }
        out.append(p);
    }
    return out;
}

// ---- the exported object ----

QString TSniObject::introspect(const QString&) const {
    return QString::fromLatin1(ItemIntrospection);
}

// Property reads go through Property and AllProperties. Set is refused for every name, and other
// Properties members return false.
bool TSniObject::handleMessage(const QDBusMessage& m, const QDBusConnection& connection) {
    const QString& member = m.member();
    if (m.interface() == PropertiesInterface) {
        const QVariantList args = m.arguments();
        // Get for another interface falls through to the final false.
        if (member == QLatin1String("Get") && args.size() == 2 &&
            args[0].toString() == ItemInterface) {
            const QVariant value = item_.Property(args[1].toString());
            connection.send(value.isValid()
                                ? m.createReply(QVariant::fromValue(QDBusVariant(value)))
                                : m.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("No such property")));
            return true;
        }
        if (member == QLatin1String("GetAll") && args.size() == 1) {
            connection.send(m.createReply(
                args[0].toString() == ItemInterface ? item_.AllProperties() : QVariantMap{}));
            return true;
        }
        if (member == QLatin1String("Set")) {
            connection.send(m.createErrorReply(QDBusError::PropertyReadOnly,
                                               QStringLiteral("Read-only property")));
            return true;
        }
        return false;
    }
    // Here an empty interface counts as the item interface.
    if (!m.interface().isEmpty() && m.interface() != ItemInterface)
        return false;
    int x = 0;
    int y = 0;
    // Primary and secondary activation both become the double-click event; x and y only validate
    // the call.
    if (member == QLatin1String("Activate") || member == QLatin1String("SecondaryActivate")) {
        if (!TwoInts(m, x, y))
            return false;
        // Answer first: the handler may open a window, and the host must not wait for it.
        connection.send(m.createReply());
        item_.events_.TrayDblClick();
        return true;
    }
    if (member == QLatin1String("ContextMenu")) {
        if (!TwoInts(m, x, y))
            return false;
        connection.send(m.createReply());
        // The coordinates are passed on as the host sent them.
        item_.events_.TrayContextMenu(x, y);
        return true;
    }
    // Acknowledged and ignored, whatever their arguments.
    if (member == QLatin1String("Scroll") || member == QLatin1String("ProvideXdgActivationToken")) {
        connection.send(m.createReply());
        return true;
    }
    return false;
}

// ---- the item ----

TSniItem::TSniItem(ITrayIconEvents& events, std::function<void()> stateChanged)
    : events_(events), stateChanged_(std::move(stateChanged)),
      connection_(QStringLiteral("kelvane-none")) {
    // Registration comes before any pixmap or tool-tip is marshalled.
    RegisterDBusTrayTypes();
    static int counter = 0;
    // The process id plus a per-process counter gives each TSniItem its own name; the first item
    // of process 4242 gets the suffix -4242-1. A later Start after Stop reuses the same name.
    service_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(getpid()).arg(++counter);
    retry_.setSingleShot(true);
    // One shot per failure, each time running a fresh registration.
    retry_.setInterval(RetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { Register(); });
}

TSniItem::~TSniItem() {
    Stop();
}

bool TSniItem::SessionBusKnown() {
    // Without an address the bus library would try to start a bus of its own.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    // Without an address, the per-user socket XDG_RUNTIME_DIR/bus counts as a known bus; an empty
    // variable counts as unset.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime &&
           QFileInfo::exists(QString::fromLocal8Bit(runtime) + QStringLiteral("/bus"));
}

void TSniItem::Start(const QIcon& icon, const QString& tip) {
    // Icon and tip are stored even when the item cannot start. When already started, they are
    // replaced, but no NewIcon or NewToolTip signal goes out.
    icon_ = icon;
    pixmaps_ = SniPixmaps(icon_);
    tip_ = tip;
    if (started_ || !SessionBusKnown())
        return;
    connection_ = QDBusConnection::sessionBus();
    if (!connection_.isConnected())
        return;
    object_ = std::make_unique<TSniObject>(*this);
    // The object and the service name must both succeed. On either failure, the object is removed
    // and started_ stays false, so nothing stays registered.
    if (!connection_.registerVirtualObject(ItemPath, object_.get(), QDBusConnection::SingleNode) ||
        !connection_.registerService(service_)) {
        connection_.unregisterObject(ItemPath);
        object_.reset();
        return;
    }
    // Set before the hookups below, because each of their handlers returns early while it is
    // false.
    started_ = true;
    watcher_ = std::make_unique<QDBusServiceWatcher>(WatcherService, connection_,
                                                     QDBusServiceWatcher::WatchForOwnerChange);
    connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            &TSniItem::WatcherOwnerChanged);
    // A host coming or going only needs a fresh read of the watcher, while the item's own
    // unregistration needs a new registration.
    connection_.connect(WatcherService, WatcherPath, WatcherInterface,
                        QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(HostsChanged()));
    connection_.connect(WatcherService, WatcherPath, WatcherInterface,
                        QStringLiteral("StatusNotifierHostUnregistered"), this,
                        SLOT(HostsChanged()));
    connection_.connect(WatcherService, WatcherPath, WatcherInterface,
                        QStringLiteral("StatusNotifierItemUnregistered"), this,
                        SLOT(ItemUnregistered(QString)));
    Register();
}

void TSniItem::Stop() {
    if (!started_)
        return;
    started_ = false;
    // Makes every pending reply stale, so nothing changes the state after the stop.
    ++attempt_;
    retry_.stop();
    connection_.disconnect(WatcherService, WatcherPath, WatcherInterface,
                           QStringLiteral("StatusNotifierHostRegistered"), this,
                           SLOT(HostsChanged()));
    connection_.disconnect(WatcherService, WatcherPath, WatcherInterface,
                           QStringLiteral("StatusNotifierHostUnregistered"), this,
                           SLOT(HostsChanged()));
    connection_.disconnect(WatcherService, WatcherPath, WatcherInterface,
                           QStringLiteral("StatusNotifierItemUnregistered"), this,
                           SLOT(ItemUnregistered(QString)));
    watcher_.reset();
    // Giving up the name is what tells the watcher that the item is gone.
    connection_.unregisterService(service_);
    connection_.unregisterObject(ItemPath);
    object_.reset();
    // Reports the item as neither docked nor deciding.
    SetState(false, false);
}

void TSniItem::SetIcon(const QIcon& icon) {
    icon_ = icon;
    pixmaps_ = SniPixmaps(icon_);
    if (started_) {
        // The tool-tip carries the pixmaps too, so an icon change also announces a new tool-tip.
        EmitSignal("NewIcon");
        EmitSignal("NewToolTip");
    }
}

void TSniItem::SetTip(const QString& tip) {
    // Unlike SetIcon, an equal value returns early and sends nothing.
    if (tip == tip_)
        return;
    tip_ = tip;
    if (started_)
        EmitSignal("NewToolTip");
}

void TSniItem::SetMenuPath(const QString& path) {
    // No signal is sent, so hosts see the new path when they next read Menu.
    menuPath_ = path;
}

// Callers check started_ before sending, so signals only go out while the object is registered.
void TSniItem::EmitSignal(const char* name, const QVariantList& args) {
    QDBusMessage signal =
        QDBusMessage::createSignal(ItemPath, ItemInterface, QString::fromLatin1(name));
    signal.setArguments(args);
    connection_.send(signal);
}

// Unknown names give an invalid QVariant, which Get turns into an InvalidArgs error. Only
// IconPixmap, ToolTip and Menu read the item's own state.
QVariant TSniItem::Property(const QString& name) const {
    if (name == QLatin1String("Category"))
        return QStringLiteral("ApplicationStatus");
    if (name == QLatin1String("Id"))
        return QStringLiteral("kelvane");
    if (name == QLatin1String("Title")) {
        const QString title = QCoreApplication::applicationName();
        return title.isEmpty() ? QStringLiteral("Kelvane") : title;
    }
    if (name == QLatin1String("Status"))
        return QStringLiteral("Active");
    if (name == QLatin1String("WindowId"))
        return 0;
    if (name == QLatin1String("IconName") || name == QLatin1String("OverlayIconName") ||
        name == QLatin1String("AttentionIconName") || name == QLatin1String("AttentionMovieName") ||
        name == QLatin1String("IconThemePath"))
        return QString();
    if (name == QLatin1String("IconPixmap"))
        return QVariant::fromValue(pixmaps_);
    if (name == QLatin1String("OverlayIconPixmap") || name == QLatin1String("AttentionIconPixmap"))
        return QVariant::fromValue(TSniPixmaps{});
    // The tip goes in as the title, with no icon name and no longer text.
    if (name == QLatin1String("ToolTip"))
        return QVariant::fromValue(TSniToolTip{QString(), pixmaps_, tip_, QString()});
    if (name == QLatin1String("ItemIsMenu"))
        return false;
    // Without an exported menu, a placeholder path is sent, because an object path value cannot be
    // empty.
    if (name == QLatin1String("Menu"))
        return QVariant::fromValue(
            QDBusObjectPath(menuPath_.isEmpty() ? QStringLiteral("/NO_DBUSMENU") : menuPath_));
    return {};
}

// Built from Property, so Get and GetAll cannot disagree; this list must match Property and the
// introspection.
QVariantMap TSniItem::AllProperties() const {
    QVariantMap all;
    for (const char* name :
         {"Category", "Id", "Title", "Status", "WindowId", "IconName", "IconPixmap",
          "OverlayIconName", "OverlayIconPixmap", "AttentionIconName", "AttentionIconPixmap",
          "AttentionMovieName", "IconThemePath", "ToolTip", "ItemIsMenu", "Menu"})
        all.insert(QString::fromLatin1(name), Property(QString::fromLatin1(name)));
    return all;
}

// ---- registering with the watcher ----

void TSniItem::WatcherOwnerChanged(const QString&, const QString&, const QString& newOwner) {
    // Owner changes seen before Start or after Stop are ignored.
    if (!started_)
        return;
    if (newOwner.isEmpty()) {
        // The watcher went away, and the hosts' view of the item with it.
        ++attempt_;
        retry_.stop();
        SetState(false, false);
        return;
    }
    // A watcher started or restarted: it knows nothing of the item yet.
    Register();
}

// The registration still holds, so the watcher is only re-read to learn whether a host exists. The
// new attempt also supersedes a registration or read still waiting for its answer.
void TSniItem::HostsChanged() {
    if (started_)
        ReadWatcher(++attempt_);
}

void TSniItem::ItemUnregistered(const QString& item) {
    // Matches the forms ReadWatcher accepts except the bare unique name: the service name, or the
    // service name or unique bus name followed by a path.
    if (started_ && (item == service_ || item.startsWith(service_ + QLatin1Char('/')) ||
                     item.startsWith(connection_.baseService() + QLatin1Char('/'))))
        Register();
}

// Each call starts a new attempt and cancels a pending retry. An item already docked keeps that
// state while it registers again, so the reported state does not drop in between.
void TSniItem::Register() {
    if (!started_)
        return;
    const std::uint64_t attempt = ++attempt_;
    retry_.stop();
    // Until the first answer it is open whether a watcher takes the item.
    if (!docked_)
        SetState(false, true);
    QDBusMessage call =
        QDBusMessage::createMethodCall(WatcherService, WatcherPath, WatcherInterface,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << service_;
    // Parented to this, so the watcher object is deleted with the item even if no answer ever
    // comes. A call unanswered within CallTimeoutMs finishes with an error, which counts as a
    // failure to retry.
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, CallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, attempt] {
        pending->deleteLater();
        // A newer attempt, or Stop, has taken over, so this answer is dropped.
        if (attempt != attempt_)
            return;
        if (pending->isError()) {
            // No watcher at all: wait for one to appear. Any other failure (a watcher
            // that answers late, or with an error): try again later.
            const bool none = pending->error().type() == QDBusError::ServiceUnknown;
            // ServiceUnknown gives Failed(attempt, false), so there is no retry;
            // WatcherOwnerChanged starts the next registration once a watcher appears.
            Failed(attempt, !none);
            return;
        }
        ReadWatcher(attempt);
    });
}

// One GetAll reads both IsStatusNotifierHostRegistered and RegisteredStatusNotifierItems; any
// error counts as a failure to retry.
void TSniItem::ReadWatcher(std::uint64_t attempt) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        WatcherService, WatcherPath, PropertiesInterface, QStringLiteral("GetAll"));
    call << WatcherInterface;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, CallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, attempt] {
        pending->deleteLater();
        if (attempt != attempt_)
            return;
        const QDBusPendingReply<QVariantMap> reply = *pending;
        if (reply.isError()) {
            Failed(attempt, true);
            return;
        }
        const QVariantMap props = reply.value();
        const bool host = props.value(QStringLiteral("IsStatusNotifierHostRegistered")).toBool();
        const QStringList items =
            props.value(QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
        const QString unique = connection_.baseService();
        bool listed = false;
        // The watcher may record the item by service name, by unique bus name, or by either
        // followed by a path. With unique name :1.42, both ":1.42" and ":1.42/StatusNotifierItem"
        // count as listed.
        for (const QString& item : items)
            listed = listed || item == service_ || item.startsWith(service_ + QLatin1Char('/')) ||
                     item == unique || item.startsWith(unique + QLatin1Char('/'));
        if (!listed) {
            // A watcher that took the call but keeps no record of the item shows it nowhere.
            Failed(attempt, true);
            return;
        }
        // Listed but no host yet: docked once a host registers (HostsChanged).
        SetState(host, false);
    });
}

void TSniItem::Failed(std::uint64_t attempt, bool retry) {
    // A stale failure is ignored. Otherwise the item becomes undocked and settled, and with retry
    // the timer runs Register again after RetryMs.
    if (attempt != attempt_)
        return;
    SetState(false, false);
    if (retry)
        retry_.start();
}

void TSniItem::SetState(bool docked, bool deciding) {
    // stateChanged_ runs only when docked_ or deciding_ actually changes, so repeated failures
    // notify once.
    if (docked == docked_ && deciding == deciding_)
        return;
    docked_ = docked;
    deciding_ = deciding;
    if (stateChanged_)
        stateChanged_();
}

} // namespace kelvane::qt
