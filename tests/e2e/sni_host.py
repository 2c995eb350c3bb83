#!/usr/bin/env python3
"""A test tray host for StatusNotifierItems on a (private) session bus.

Owns org.kde.StatusNotifierWatcher and acts as the one host that shows items. Every
item that registers is read and followed; what happens is reported on standard output,
one JSON object a line:
    {"ev": "ready"}
    {"ev": "read"}                                       (an item read the watcher's state)
    {"ev": "registered", "service": ..., "path": ...}
    {"ev": "tooltip", "title": ..., "service": ...}     (at registration and on NewToolTip)
    {"ev": "gone", "service": ...}                      (the item left the bus)
    {"ev": "menu", "items": [{"id", "label", "toggle", "state", "enabled", "visible"}]}
    {"ev": "reply", "cmd": ..., "ok": bool, "error": ...}
Commands arrive one a line on standard input:
    menu                 opens the first item's menu (AboutToShow, then GetLayout)
    click LABEL          sends "clicked" for the item with that label
    event ID             sends "clicked" for that id (which may not exist)
    activate X Y         calls Activate on the first item
    contextmenu X Y      calls ContextMenu on the first item
    quit
Modes (first argument): "normal"; "slow" answers a registration only after 8 seconds;
"forgetful" answers but never lists the item; "hostless" lists items but has no host.
"""
import json
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
PROPS = "org.freedesktop.DBus.Properties"


def say(**event):
    print(json.dumps(event), flush=True)


class Watcher(dbus.service.Object):
    def __init__(self, bus, mode):
        self.bus = bus
        self.mode = mode
        self.items = []  # [(service, path, key)]
        self.watches = {}
        super().__init__(bus, "/StatusNotifierWatcher")

    # ---- the watcher interface ----

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def RegisterStatusNotifierItem(self, name, sender=None, reply=None, error=None):
        if self.mode == "slow":
            def late():
                self.add_item(name, sender)
                reply()
                return False
            GLib.timeout_add(8000, late)
            return
        if self.mode != "forgetful":
            self.add_item(name, sender)
        reply()

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, name):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        say(ev="read")
        return {
            "RegisteredStatusNotifierItems": dbus.Array([key for _, _, key in self.items], signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(self.mode != "hostless"),
            "ProtocolVersion": dbus.Int32(0),
        }

    # ---- following the items ----

    def add_item(self, name, sender):
        if name.startswith("/"):
            service, path = sender, name
        else:
            service, path = name, "/StatusNotifierItem"
        key = service + path if name.startswith("/") else name
        self.items = [i for i in self.items if i[2] != key]
        self.items.append((service, path, key))
        say(ev="registered", service=service, path=path)
        self.StatusNotifierItemRegistered(key)
        if service not in self.watches:
            self.watches[service] = self.bus.watch_name_owner(
                service, lambda owner, s=service: owner == "" and self.drop(s))
        obj = self.bus.get_object(service, path)
        obj.connect_to_signal("NewToolTip", lambda s=service, p=path: self.read_tip(s, p), dbus_interface=ITEM)
        self.read_tip(service, path)

    def drop(self, service):
        before = len(self.items)
        gone = [i for i in self.items if i[0] == service]
        self.items = [i for i in self.items if i[0] != service]
        if len(self.items) != before:
            say(ev="gone", service=service)
            for _, _, key in gone:
                self.StatusNotifierItemUnregistered(key)

    def read_tip(self, service, path):
        def done(value):
            say(ev="tooltip", title=str(value[2]), text=str(value[3]), service=service)

        self.bus.get_object(service, path).Get(ITEM, "ToolTip", dbus_interface=PROPS, reply_handler=done,
                                               error_handler=lambda e: say(ev="error", what=str(e)))

    # ---- commands ----

    def first(self):
        if not self.items:
            raise RuntimeError("no item")
        service, path, _ = self.items[0]
        return service, self.bus.get_object(service, path)

    def menu_object(self):
        service, item = self.first()
        menu_path = item.Get(ITEM, "Menu", dbus_interface=PROPS)
        return self.bus.get_object(service, menu_path)

    def command(self, line):
        words = line.split(None, 1)
        if not words:
            return
        cmd, rest = words[0], (words[1] if len(words) > 1 else "")
        try:
            if cmd == "menu":
                menu = self.menu_object()
                menu.AboutToShow(0, dbus_interface=MENU)
                _, layout = menu.GetLayout(0, -1, [], dbus_interface=MENU)
                items = []
                for child in layout[2]:
                    props = child[1]
                    items.append({"id": int(child[0]), "label": str(props.get("label", "")),
                                  "toggle": str(props.get("toggle-type", "")),
                                  "state": int(props.get("toggle-state", -1)),
                                  "enabled": bool(props.get("enabled", True)),
                                  "visible": bool(props.get("visible", True)),
                                  "type": str(props.get("type", "standard"))})
                say(ev="menu", items=items)
            elif cmd in ("click", "event"):
                menu = self.menu_object()
                if cmd == "click":
                    _, layout = menu.GetLayout(0, -1, [], dbus_interface=MENU)
                    ids = [int(c[0]) for c in layout[2] if str(c[1].get("label", "")) == rest]
                    if not ids:
                        raise RuntimeError("no item labelled " + rest)
                    target = ids[0]
                else:
                    target = int(rest)
                menu.Event(target, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0), dbus_interface=MENU)
            elif cmd in ("activate", "contextmenu"):
                x, y = (int(v) for v in rest.split())
                _, item = self.first()
                method = "Activate" if cmd == "activate" else "ContextMenu"
                item.get_dbus_method(method, ITEM)(dbus.Int32(x), dbus.Int32(y))
            elif cmd == "quit":
                loop.quit()
                return
            say(ev="reply", cmd=cmd, ok=True)
        except Exception as e:  # every failure is reported, the host runs on
            say(ev="reply", cmd=cmd, ok=False, error=str(e))


def main():
    global loop
    mode = sys.argv[1] if len(sys.argv) > 1 else "normal"
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, mode)
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        watcher.command(line.strip())
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_input)
    say(ev="ready")
    watcher.StatusNotifierHostRegistered()
    loop.run()
    del name


if __name__ == "__main__":
    main()
