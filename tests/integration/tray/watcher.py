#!/usr/bin/python3
"""A StatusNotifierWatcher as panels run it, with the habits that differ
between them, on the session bus; a test drives it through a second
interface on the same object.

  watcher.py [--list unique|service] [--no-host] [--no-host-property]
             [--drop-after MS] [--answer-after MS]

  --list unique       RegisteredStatusNotifierItems names an item by its
                      sender's unique name and path (":1.42/StatusNotifierItem"),
                      as KDE's and GNOME's watchers do; "service" (the default)
                      as the item gave it
  --no-host           no host has registered (IsStatusNotifierHostRegistered false)
  --no-host-property  the watcher has no IsStatusNotifierHostRegistered at all
  --drop-after MS     forgets the first item it takes MS ms later, saying nothing
  --answer-after MS   answers no registration until MS ms after the first one
                      came (a panel busy at login), then each held one

The test's interface, io.github.dunmorra.halvorin.TestWatcher:
  Registrations() -> i   RegisterStatusNotifierItem calls taken so far
  Reads() -> i           reads of the watcher's properties so far
  Items() -> as          the list as the watcher holds it
  Forget(b say)          drops every item; with say, StatusNotifierItemUnregistered
  AnnounceHost()         a host registers (StatusNotifierHostRegistered)
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
PROPERTIES = "org.freedesktop.DBus.Properties"
TEST = "io.github.dunmorra.halvorin.TestWatcher"


class Watcher(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, PATH)
        self.options = options
        self.items = []
        self.host = not options["no_host"]
        self.registrations = 0
        self.reads = 0
        self.dropped_once = False
        self.first_registration = None

    def properties(self):
        props = {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "ProtocolVersion": dbus.Int32(0),
        }
        if not self.options["no_host_property"]:
            props["IsStatusNotifierHostRegistered"] = dbus.Boolean(self.host)
        return props

    @dbus.service.method(WATCHER, in_signature="s", out_signature="", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def RegisterStatusNotifierItem(self, service, sender=None, reply=None, error=None):
        delay = self.options["answer_after"]
        if delay is not None:
            now = GLib.get_monotonic_time() // 1000
            if self.first_registration is None:
                self.first_registration = now
            left = self.first_registration + delay - now
            if left > 0:
                GLib.timeout_add(left, self.answer, service, sender, reply)
                return
        self.answer(service, sender, reply)

    def answer(self, service, sender, reply):
        self.take(service, sender)
        reply()
        return False

    def take(self, service, sender):
        self.registrations += 1
        if service.startswith("/"):
            entry = sender + service
        elif self.options["list"] == "unique":
            entry = sender + "/StatusNotifierItem"
        else:
            entry = service
        if entry not in self.items:
            self.items.append(entry)
        self.StatusNotifierItemRegistered(entry)
        if self.options["drop_after"] is not None and not self.dropped_once:
            self.dropped_once = True
            GLib.timeout_add(self.options["drop_after"], self.forget_silently)

    def forget_silently(self):
        self.items = []
        return False

    @dbus.service.method(WATCHER, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        self.host = True
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostUnregistered(self):
        pass

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        self.reads += 1
        props = self.properties()
        if interface != WATCHER or name not in props:
            raise dbus.exceptions.DBusException("no property " + name,
                                                name="org.freedesktop.DBus.Error.UnknownProperty")
        return props[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        self.reads += 1
        return self.properties() if interface == WATCHER else {}

    @dbus.service.method(TEST, in_signature="", out_signature="i")
    def Registrations(self):
        return self.registrations

    @dbus.service.method(TEST, in_signature="", out_signature="i")
    def Reads(self):
        return self.reads

    @dbus.service.method(TEST, in_signature="", out_signature="as")
    def Items(self):
        return dbus.Array(self.items, signature="s")

    @dbus.service.method(TEST, in_signature="b", out_signature="")
    def Forget(self, say):
        gone, self.items = self.items, []
        if say:
            for entry in gone:
                self.StatusNotifierItemUnregistered(entry)

    @dbus.service.method(TEST, in_signature="", out_signature="")
    def AnnounceHost(self):
        self.host = True
        self.StatusNotifierHostRegistered()


def parse(argv):
    options = {"list": "service", "no_host": False, "no_host_property": False, "drop_after": None, "answer_after": None}
    args = iter(argv)
    for arg in args:
        if arg == "--list":
            options["list"] = next(args)
        elif arg == "--no-host":
            options["no_host"] = True
        elif arg == "--no-host-property":
            options["no_host_property"] = True
        elif arg == "--drop-after":
            options["drop_after"] = int(next(args))
        elif arg == "--answer-after":
            options["answer_after"] = int(next(args))
        else:
            raise SystemExit("unknown option " + arg + "\n" + __doc__)
    return options


def main(argv):
    options = parse(argv[1:])
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, options)
    # The object answers before the name is taken: an item that sees the
    # name appear can register at once.
    name = dbus.service.BusName(WATCHER, bus, do_not_queue=True)
    GLib.MainLoop().run()
    del watcher, name


if __name__ == "__main__":
    sys.exit(main(sys.argv))
