/*
 * Registers the tray's D-Bus structures with Qt and gives each type marshalling operators that
 * write and read its fields in the order of the signature given in the header. The layout
 * operators are recursive, because each child travels in a variant that holds another layout.
 * RegisterDBusTrayTypes must run before any of these types is sent or received; the menu exporter
 * and the notifier item both call it in their constructors.
 */
#include "platform/qt/tray/DBusTrayTypes.h"

#include <QDBusMetaType>
#include <QDBusVariant>

namespace kelvane::qt {

void RegisterDBusTrayTypes() {
    // A function-local static initialiser runs exactly once, even if the first calls run
    // concurrently; later calls only pass the check.
    static const bool done = [] {
        // The list aliases are registered on their own so that whole arrays can be replies or
        // property values, as IconPixmap and GetGroupProperties use them.
        qDBusRegisterMetaType<TSniPixmap>();
        qDBusRegisterMetaType<TSniPixmaps>();
        qDBusRegisterMetaType<TSniToolTip>();
        qDBusRegisterMetaType<TDBusMenuLayout>();
        qDBusRegisterMetaType<TDBusMenuItemProperties>();
        qDBusRegisterMetaType<TDBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<TDBusMenuRemovedProperties>();
        qDBusRegisterMetaType<TDBusMenuRemovedPropertiesList>();
        return true;
    }();
    (void)done;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TSniPixmap& v) {
    arg.beginStructure();
    // This order is the wire format: width, height, then the pixel bytes.
    arg << v.Width << v.Height << v.Argb;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TSniPixmap& v) {
    arg.beginStructure();
    arg >> v.Width >> v.Height >> v.Argb;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TSniToolTip& v) {
    arg.beginStructure();
    // Pixmaps is written through the TSniPixmap operator above, element by element.
    arg << v.IconName << v.Pixmaps << v.Title << v.Text;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TSniToolTip& v) {
    arg.beginStructure();
    arg >> v.IconName >> v.Pixmaps >> v.Title >> v.Text;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuLayout& v) {
    arg.beginStructure();
    arg << v.Id << v.Properties;
    // The children travel as variants, each holding a layout of the same shape.
    arg.beginArray(QMetaType::fromType<QDBusVariant>());
    // Each child goes through this same operator, so the tree is written depth first.
    for (const TDBusMenuLayout& child : v.Children)
        arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuLayout& v) {
    arg.beginStructure();
    arg >> v.Id >> v.Properties;
    // Cleared first, so a reused value does not keep old children.
    v.Children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        const QVariant value = child.variant();
        TDBusMenuLayout layout;
        // A child variant that holds no marshalled structure still adds a default layout (id 0, no
        // properties), so the child count is kept.
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> layout;
        v.Children.append(layout);
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuItemProperties& v) {
    arg.beginStructure();
    // Written as (ia{sv}), the element type of GetGroupProperties' reply.
    arg << v.Id << v.Properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuItemProperties& v) {
    arg.beginStructure();
    arg >> v.Id >> v.Properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuRemovedProperties& v) {
    arg.beginStructure();
    // Written as (ias), one item's removed property names.
    arg << v.Id << v.Names;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuRemovedProperties& v) {
    arg.beginStructure();
    arg >> v.Id >> v.Names;
    arg.endStructure();
    return arg;
}

} // namespace kelvane::qt
