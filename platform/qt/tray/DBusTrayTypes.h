// The structured values that the tray's D-Bus objects send: the icon pictures and the
// tool-tip of a StatusNotifierItem, and the menu layout and item properties of a
// dbusmenu. Each is registered with Qt's D-Bus type system once, before first use.
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kelvane::qt {

// One picture of an icon: width, height and ARGB32 pixels in network byte order (iiay).
struct TSniPixmap {
    int Width = 0;
    int Height = 0;
    QByteArray Argb;
};
using TSniPixmaps = QList<TSniPixmap>;

// The item's tool-tip (s a(iiay) s s): icon name, pictures, title and a longer text.
struct TSniToolTip {
    QString IconName;
    TSniPixmaps Pixmaps;
    QString Title;
    QString Text;
};

// One menu item with its properties and, nested as variants, its children (ia{sv}av).
struct TDBusMenuLayout {
    int Id = 0;
    QVariantMap Properties;
    QList<TDBusMenuLayout> Children;
};

// One item's properties (ia{sv}), as GetGroupProperties and ItemsPropertiesUpdated
// send them.
struct TDBusMenuItemProperties {
    int Id = 0;
    QVariantMap Properties;
};
using TDBusMenuItemPropertiesList = QList<TDBusMenuItemProperties>;

// Properties an item no longer has (ias).
struct TDBusMenuRemovedProperties {
    int Id = 0;
    QStringList Names;
};
using TDBusMenuRemovedPropertiesList = QList<TDBusMenuRemovedProperties>;

// Registers every type above; safe to call more than once.
void RegisterDBusTrayTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const TSniPixmap& v);
const QDBusArgument& operator>>(const QDBusArgument& arg, TSniPixmap& v);
QDBusArgument& operator<<(QDBusArgument& arg, const TSniToolTip& v);
const QDBusArgument& operator>>(const QDBusArgument& arg, TSniToolTip& v);
QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuLayout& v);
const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuLayout& v);
QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuItemProperties& v);
const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuItemProperties& v);
QDBusArgument& operator<<(QDBusArgument& arg, const TDBusMenuRemovedProperties& v);
const QDBusArgument& operator>>(const QDBusArgument& arg, TDBusMenuRemovedProperties& v);

} // namespace kelvane::qt

Q_DECLARE_METATYPE(kelvane::qt::TSniPixmap)
Q_DECLARE_METATYPE(kelvane::qt::TSniToolTip)
Q_DECLARE_METATYPE(kelvane::qt::TDBusMenuLayout)
Q_DECLARE_METATYPE(kelvane::qt::TDBusMenuItemProperties)
Q_DECLARE_METATYPE(kelvane::qt::TDBusMenuRemovedProperties)
