/*
 * Serves a TPopupMenu over D-Bus as a virtual object, answering each incoming message by hand:
 * handleMessage dispatches on interface and member, finds items by id through ItemById, and builds
 * replies from Properties and the recursive Layout. The exporter listens to the menu, so each
 * change, and the menu's destruction, goes through Announce, which bumps revision_ and sends
 * LayoutUpdated. Clicks from Event and EventGroup are answered first and dispatched later from the
 * event loop by command number. Once the menu is destroyed, menu_ is null and every item lookup
 * fails.
 */
#include "platform/qt/tray/DBusMenuExporter.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

#include <climits>

namespace kelvane::qt {

namespace {

// Messages that name no interface are also treated as addressed to this one.
const QString MenuInterface = QStringLiteral("com.canonical.dbusmenu");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Returned as it stands by introspect; handleMessage answers the methods listed here, and the four
// listed properties come from the fixed map in its Properties branch.
const char* const MenuIntrospection = R"xml(  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
  </interface>
)xml";

// The dbusmenu id of an item: its command number, when it fits.
int IdOf(const TMenuItem& item) {
    // Commands above INT_MAX map to -1. Layout keeps only children with a positive id, so those
    // are dropped. A command of 0 would collide with the root's id and is dropped too. Example:
    // command 7 gives id 7.
    return item.Command() <= static_cast<std::uint32_t>(INT_MAX) ? static_cast<int>(item.Command())
                                                                 : -1;
}

// A list of integers from an "ai" argument, whichever way it arrived.
QList<int> IntList(const QVariant& v) {
    // An "ai" argument can reach the handler still marshalled as a QDBusArgument, which needs
    // qdbus_cast; otherwise the variant already holds a QList<int>.
    if (v.canConvert<QDBusArgument>())
        return qdbus_cast<QList<int>>(v.value<QDBusArgument>());
    return v.value<QList<int>>();
}

} // namespace

TDBusMenuExporter::TDBusMenuExporter(TPopupMenu& menu, QDBusConnection connection,
                                     const QString& path)
    : menu_(&menu), connection_(std::move(connection)), path_(path) {
    // Registration must come before any reply carries a TDBusMenuLayout or a property list.
    RegisterDBusTrayTypes();
    menu_->AddListener(this);
    // SingleNode serves only this path, not paths below it. The result decides whether the
    // destructor unregisters and whether Announce sends anything; the listener above is added
    // either way.
    registered_ = connection_.registerVirtualObject(path_, this, QDBusConnection::SingleNode);
}

TDBusMenuExporter::~TDBusMenuExporter() {
    // Only a registration that succeeded is undone. The listener is removed only while the menu
    // exists, because PopupMenuDestroyed has already cleared menu_.
    if (registered_)
        connection_.unregisterObject(path_);
    if (menu_)
        menu_->RemoveListener(this);
}

// Any change, whatever it is, is announced as a new layout of the whole menu.
void TDBusMenuExporter::PopupMenuChanged(TPopupMenu&) {
    Announce();
}

void TDBusMenuExporter::PopupMenuDestroyed(TPopupMenu&) {
    // Cleared before announcing, so hosts that re-read the layout get an error instead of touching
    // a destroyed menu.
    menu_ = nullptr;
    Announce();
}

void TDBusMenuExporter::Announce() {
    // Bumped even when unregistered, because AboutToShow detects changes made by DoPopup by
    // comparing revision_ before and after the call.
    ++revision_;
    if (!registered_)
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(path_, MenuInterface, QStringLiteral("LayoutUpdated"));
    // A parent of 0 tells hosts that everything from the root down may have changed.
    signal << revision_ << 0;
    connection_.send(signal);
}

TMenuItem* TDBusMenuExporter::ItemById(int id) const {
    // Negative ids and a destroyed menu give null. A positive id is looked up as a command number,
    // so an item removed since the host last saw it is not found.
    if (!menu_ || id < 0)
        return nullptr;
    if (id == 0)
        return &menu_->Items();
    return menu_->Items().Find(static_cast<std::uint32_t>(id));
}

// Precondition: menu_ is not null, which holds because callers only pass items that ItemById
// found. Separators carry only their type. The root gets no label, enabled or toggle properties,
// only children-display when it has items. A checkmark is sent for auto-check items and for any
// checked item, with toggle-state 1 or 0.
QVariantMap TDBusMenuExporter::Properties(const TMenuItem& item) const {
    QVariantMap p;
    if (item.IsSeparator()) {
        p.insert(QStringLiteral("type"), QStringLiteral("separator"));
        return p;
    }
    if (&item != &menu_->Items()) {
        p.insert(QStringLiteral("label"), QString::fromStdString(item.Caption()));
        p.insert(QStringLiteral("enabled"), item.Enabled());
        if (item.AutoCheck() || item.Checked()) {
            p.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            p.insert(QStringLiteral("toggle-state"), item.Checked() ? 1 : 0);
        }
    }
    if (item.Count() > 0)
        p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    return p;
}

// depth follows GetLayout's recursionDepth: 0 gives the item alone, a negative value gives the
// whole subtree, and n descends n levels. Example: depth 1 on the root lists its children, each
// built with depth 0 and therefore without grandchildren.
TDBusMenuLayout TDBusMenuExporter::Layout(const TMenuItem& item, int depth) const {
    TDBusMenuLayout layout;
    // The root is recognised by identity with the menu's item list, not by its command.
    layout.Id = &item == &menu_->Items() ? 0 : IdOf(item);
    layout.Properties = Properties(item);
    if (depth != 0)
        for (int i = 0; i < item.Count(); ++i)
            if (IdOf(*item.Items(i)) > 0)
                layout.Children.append(Layout(*item.Items(i), depth < 0 ? -1 : depth - 1));
    return layout;
}

void TDBusMenuExporter::Clicked(int id) {
    // Run later, by number: the item may be gone by then, and then nothing happens.
    if (!menu_ || id <= 0)
        return;
    const auto command = static_cast<std::uint32_t>(id);
    // Only the command number is captured, and menu_ is checked again because the menu may be
    // destroyed before the event loop gets here. With this as the context object, the call is
    // dropped if the exporter is destroyed first.
    QTimer::singleShot(0, this, [this, command] {
        if (menu_)
            menu_->DispatchCommand(command);
    });
}

// The same description for any path, since the object serves a single node.
QString TDBusMenuExporter::introspect(const QString&) const {
    return QString::fromLatin1(MenuIntrospection);
}

// Returns true for every message answered here, including error replies; false means the message
// was not handled.
bool TDBusMenuExporter::handleMessage(const QDBusMessage& m, const QDBusConnection& connection) {
    const QString& member = m.member();
    const QVariantList args = m.arguments();
    // Answered from a fixed map. GetAll for another interface gets an empty map. Get ignores its
    // interface argument and answers any name in the map. Unknown names, Set and other members
    // return false.
    if (m.interface() == PropertiesInterface) {
        QVariantMap all;
        all.insert(QStringLiteral("Version"), 3u);
        all.insert(QStringLiteral("TextDirection"), QStringLiteral("ltr"));
        all.insert(QStringLiteral("Status"), QStringLiteral("normal"));
        all.insert(QStringLiteral("IconThemePath"), QStringList());
        if (member == QLatin1String("GetAll") && args.size() == 1) {
            connection.send(
                m.createReply(args[0].toString() == MenuInterface ? all : QVariantMap{}));
            return true;
        }
        if (member == QLatin1String("Get") && args.size() == 2 &&
            all.contains(args[1].toString())) {
            connection.send(
                m.createReply(QVariant::fromValue(QDBusVariant(all.value(args[1].toString())))));
            return true;
        }
        return false;
    }
    // Here an empty interface counts as dbusmenu.
    if (!m.interface().isEmpty() && m.interface() != MenuInterface)
        return false;

    // The requested property names in the third argument are ignored, and every property is sent.
    // An unknown id, or a destroyed menu, gets InvalidArgs.
    if (member == QLatin1String("GetLayout") && args.size() == 3) {
        const TMenuItem* item = ItemById(args[0].toInt());
        if (!item || !menu_) {
            connection.send(
                m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such item")));
            return true;
        }
        QDBusMessage reply = m.createReply();
        // The reply carries the current revision, so the host can compare it with later
        // LayoutUpdated signals.
        reply << revision_ << QVariant::fromValue(Layout(*item, args[1].toInt()));
        connection.send(reply);
        return true;
    }
    if (member == QLatin1String("GetGroupProperties") && args.size() == 2) {
        TDBusMenuItemPropertiesList list;
        // Unknown ids are skipped rather than reported, and requested property names are ignored.
        for (int id : IntList(args[0]))
            if (const TMenuItem* item = ItemById(id))
                list.append({id, Properties(*item)});
        connection.send(m.createReply(QVariant::fromValue(list)));
        return true;
    }
    if (member == QLatin1String("GetProperty") && args.size() == 2) {
        const TMenuItem* item = ItemById(args[0].toInt());
        // An unknown item has no properties, so any name gets the error. So does a property the
        // item lacks, such as label on a separator.
        const QVariantMap props = item ? Properties(*item) : QVariantMap{};
        const QString name = args[1].toString();
        connection.send(
            props.contains(name)
                ? m.createReply(QVariant::fromValue(QDBusVariant(props.value(name))))
                : m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such property")));
        return true;
    }
    if (member == QLatin1String("Event") && args.size() == 4) {
        // The reply goes out before the click runs. Events other than clicked are acknowledged and
        // otherwise ignored.
        connection.send(m.createReply());
        if (args[1].toString() == QLatin1String("clicked"))
            Clicked(args[0].toInt());
        return true;
    }
    if (member == QLatin1String("EventGroup") && args.size() == 1) {
        QList<int> errors;
        // Each (isvu) entry is read field by field. Ids without an item become idErrors, and
        // clicks on the rest run only after the reply is sent. A click on the root (id 0) is
        // collected, but Clicked ignores it.
        const QDBusArgument events = args[0].value<QDBusArgument>();
        events.beginArray();
        QList<int> clicked;
        while (!events.atEnd()) {
            int id = 0;
            QString eventId;
            QDBusVariant data;
            uint timestamp = 0;
            events.beginStructure();
            events >> id >> eventId >> data >> timestamp;
            events.endStructure();
            if (!ItemById(id))
                errors.append(id);
            else if (eventId == QLatin1String("clicked"))
                clicked.append(id);
        }
        events.endArray();
        connection.send(m.createReply(QVariant::fromValue(errors)));
        for (int id : clicked)
            Clicked(id);
        return true;
    }
    if (member == QLatin1String("AboutToShow") && args.size() == 1) {
        // Only the root gets DoPopup. If the popup changes items and the menu reports it,
        // revision_ moves, and that difference is the needUpdate answer. Any other id, known or
        // not, answers false.
        const uint before = revision_;
        if (menu_ && args[0].toInt() == 0)
            menu_->DoPopup();
        connection.send(m.createReply(revision_ != before));
        return true;
    }
    if (member == QLatin1String("AboutToShowGroup") && args.size() == 1) {
        QList<int> updates;
        QList<int> errors;
        // Works like AboutToShow for each id. Example: ids [0, 999] with no item 999, and a popup
        // that changes the menu, gives updates [0] and errors [999].
        for (int id : IntList(args[0])) {
            if (!ItemById(id)) {
                errors.append(id);
            } else if (id == 0 && menu_) {
                const uint before = revision_;
                menu_->DoPopup();
                if (revision_ != before)
                    updates.append(id);
            }
        }
        QDBusMessage reply = m.createReply();
        reply << QVariant::fromValue(updates) << QVariant::fromValue(errors);
        connection.send(reply);
        return true;
    }
    // Any other member, or a known one with the wrong number of arguments, is not handled here.
    return false;
}

} // namespace kelvane::qt
