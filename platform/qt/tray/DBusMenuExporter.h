// A TPopupMenu exported on the session bus as a dbusmenu (com.canonical.dbusmenu), the
// way StatusNotifierItem hosts show an item's context menu.
//
// Item ids are the items' command numbers (the root is 0), so an event for an item
// that went away meanwhile finds nothing and does nothing. AboutToShow runs the menu's
// OnPopup (the items set their state); every change of the items bumps the layout's
// revision and announces it with LayoutUpdated. A click is answered at once and run
// from the event loop, so the host never waits for what it starts (a modal box, the
// program's end).
#pragma once

#include "platform/PopupMenu.h"
#include "platform/qt/tray/DBusTrayTypes.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

namespace kelvane::qt {

class TDBusMenuExporter : public QDBusVirtualObject, private IPopupMenuListener {
public:
    // Registers the object at path on connection; Registered() tells whether that worked.
    TDBusMenuExporter(TPopupMenu& menu, QDBusConnection connection, const QString& path);
    ~TDBusMenuExporter() override;

    bool Registered() const { return registered_; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void PopupMenuChanged(TPopupMenu& menu) override;
    void PopupMenuDestroyed(TPopupMenu& menu) override;
    // The layout changed: a new revision, told to the hosts.
    void Announce();

    // The item with that id, the root for 0; null when there is none (any more).
    TMenuItem* ItemById(int id) const;
    TDBusMenuLayout Layout(const TMenuItem& item, int depth) const;
    QVariantMap Properties(const TMenuItem& item) const;
    void Clicked(int id);

    TPopupMenu* menu_; // null once the menu is gone
    QDBusConnection connection_;
    QString path_;
    uint revision_ = 1;
    bool registered_ = false;
};

} // namespace kelvane::qt
